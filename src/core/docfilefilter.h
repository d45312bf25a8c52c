#pragma once
#include <QString>

namespace qv {

// The file types the Open and Save as dialogs offer, as "description|patterns|..." text.
QString DocumentFilter();
// Only the first entry, the project files.
QString ProjectFilter();

// The entry (from 1) preselected for a file's extension. Project files have an entry of their
// own only when opening; otherwise they fall to "All Files".
int FilterIndexForExtension(const QString &extension, bool forOpen);

// The entry numbers a caller acts on.
inline constexpr int kProjectFilterIndex = 1;
inline constexpr int kTextFilterIndex = 13;

// True when "." + the file's extension occurs anywhere in the picture extensions (Allg/GraphExt,
// written ".jpg.gif.bmp.png.dib"), compared without regard to case. So a file without an
// extension, or with a piece of a listed one ("g"), counts as a picture too: users rely on the
// Open dialog putting such files into the project.
bool IsGraphicsFile(const QString &path, const QString &graphExt);

}  // namespace qv
