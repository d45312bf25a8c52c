#pragma once
#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <optional>

#include "project/projectsettings.h"

namespace qv {

// What a project file is written from: the member paths in the order they joined and the
// settings record.
struct ProjectFileContent {
  QStringList files;
  ProjectSettings settings;
};

// The member paths of a project file as read. They stay in the file's bytes until one is asked
// for: a file of many short entries then costs four bytes an entry instead of a string each,
// and whoever reads them keeps only the ones it wants.
class ProjectFilePaths {
 public:
  qsizetype size() const { return m_starts.size(); }
  bool isEmpty() const { return m_starts.isEmpty(); }
  QString at(qsizetype index) const;
  QStringList toList() const;

 private:
  friend class ProjectFileReader;
  QByteArray m_bytes;
  QVector<qint32> m_starts;  // where each path's 16-bit length stands
};

// What a project file holds: its paths and the settings record (cleared for a file of the
// earlier layout, which has none).
struct ProjectFileRead {
  ProjectFilePaths files;
  ProjectSettings settings;
};

// The bytes of a project file. Texts are written as UTF-8, which keeps every path a Linux
// folder can hold; a text longer than its field is cut at a character boundary.
QByteArray WriteProjectFile(const ProjectFileContent &content);

// The content of a project file's bytes; nothing when they are not laid out as a project file
// (too short, a negative count, more entries than bytes, an entry running past the end). Texts
// that are not valid UTF-8 are read as Windows-1252, as files written on Windows hold them. An
// entry of no characters names no file and is passed over.
std::optional<ProjectFileRead> ReadProjectFile(const QByteArray &bytes);

}  // namespace qv
