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

// True when the file's extension is one of the picture extensions (Allg/GraphExt, written
// ".jpg.gif.bmp.png.dib"), compared without regard to case. A file without an extension is
// no picture.
bool IsGraphicsFile(const QString &path, const QString &graphExt);

}  // namespace qv
