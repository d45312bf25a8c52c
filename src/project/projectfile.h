#pragma once
#include <QByteArray>
#include <QStringList>
#include <optional>

#include "project/projectsettings.h"

namespace qv {

// What a project file holds: the member paths in the order they joined and the settings
// record (cleared for a file of the earlier layout, which has none).
struct ProjectFileContent {
  QStringList files;
  ProjectSettings settings;
};

// The bytes of a project file. Texts are written as UTF-8, which keeps every path a Linux
// folder can hold; a text field longer than its width is cut at a character boundary.
QByteArray WriteProjectFile(const ProjectFileContent &content);

// The content of a project file's bytes; nothing when they are not laid out as a project file
// (too short, a negative count, an entry running past the end). Texts that are not valid
// UTF-8 are read as Windows-1252, as files written on Windows hold them.
std::optional<ProjectFileContent> ReadProjectFile(const QByteArray &bytes);

}  // namespace qv
