#pragma once
#include <Qsci/qsciscintilla.h>

namespace qv {

// QScintilla's widget with one answer of its own. An input method asks for the text around
// the caret, and QScintilla gives it the whole paragraph; a page without blank lines is one
// paragraph, so input methods that ask at every key (IBus does) would have the whole page
// copied for each. This widget gives the caret's line, at most kAround bytes either side,
// with the caret and the anchor counted in characters of that text.
class SourceWidget : public QsciScintilla {
 public:
  using QsciScintilla::QsciScintilla;

  static constexpr long kAround = 1024;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  // The piece of text an input method is shown, in the editor's positions.
  struct Surrounding {
    long start = 0;
    long end = 0;
  };
  Surrounding surrounding() const;
  // Characters from the piece's start to pos, or -1 when pos lies outside it.
  int charactersTo(const Surrounding &piece, long pos) const;
  QByteArray bytes(long start, long end) const;
};

}  // namespace qv
