#pragma once
#include <QString>

namespace qv {

// A template as it opens as a new document: its text without the caret trailer, and the caret
// position the trailer gives (line and column from 0; 0, 0 without a trailer).
struct TemplateText {
  bool read = false;  // false when the file could not be read
  QString text;       // every line followed by CR LF
  int line = 0;
  int column = 0;
};

// Reads a template file. The first line holding "SelCol" (in any case) ends the text: the number
// one character after the word is the caret column, and the next line's number one character
// after "SelLine" the caret line.
TemplateText ReadTemplate(const QString &path);

}  // namespace qv
