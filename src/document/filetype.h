#pragma once
#include <QString>

namespace qv {

// A document's kind: its colouring scheme, and whether it is markup. The numbers are those the
// View menu's "Colorsheme" items stand for.
enum DocMode : int {
  modeHtml = 0,
  modeXml = 1,
  modeJava = 2,
  modeBasic = 3,
  modeCpp = 4,
  modePascal = 5,
  modeSql = 6,
  modeMarkupUncoloured = 7,  // markup without colouring (style sheets; "None" in the menu)
  modePlain = 8,             // no colouring, not markup
};

// What a file's extension decides about its window: the colouring scheme and the kind of
// help file that belongs to it.
struct FileType {
  DocMode mode = modePlain;  // kKeepMode leaves the current colouring as it is
  int helpType = 12;         // index into the help file kinds, 0 HTML to 12 text
};

inline constexpr DocMode kKeepMode = DocMode(-1);

// The type for an extension given without its dot; letter case does not matter.
FileType FileTypeOf(const QString &extension);

// The editor language of a colouring scheme: "HTML", "XML", "Java", "Basic", "C/C++", "Pascal",
// "SQL", or "" (no colouring) for 7, 8 and anything else.
QString ModeLanguage(DocMode mode);

// Markup documents follow links with Ctrl and click and show link tool tips.
inline bool IsMarkupMode(DocMode mode) { return mode == modeHtml || mode == modeMarkupUncoloured; }

}  // namespace qv
