#pragma once
#include <QString>

namespace qv {

// What a file's extension decides about its window: the colouring scheme and the kind of
// help file that belongs to it.
struct FileType {
  int mode = 8;       // 0 to 8; kKeepMode leaves the current colouring as it is
  int helpType = 12;  // index into the help file kinds, 0 HTML to 12 text
};

inline constexpr int kKeepMode = -1;

// The type for an extension given without its dot; letter case does not matter.
FileType FileTypeOf(const QString &extension);

// The editor language of a colouring scheme: "HTML", "XML", "Java", "Basic", "C/C++", "Pascal",
// "SQL", or "" (no colouring) for 7, 8 and anything else.
QString ModeLanguage(int mode);

// Markup documents follow links with Ctrl and click and show link tool tips.
inline bool IsMarkupMode(int mode) { return mode == 0 || mode == 7; }

}  // namespace qv
