#pragma once
#include <Qsci/qscilexer.h>

namespace qv {

// Colouring for Basic sources through Scintilla's own VB lexer, which QScintilla ships
// without a wrapper class.
class LexerBasic : public QsciLexer {
  Q_OBJECT
 public:
  // Style numbers of the VB lexer.
  enum {
    Default = 0,
    Comment = 1,
    Number = 2,
    Keyword = 3,
    String = 4,
    Preprocessor = 5,
    Operator = 6,
    Identifier = 7,
    Date = 8,
    UnclosedString = 9,
    Keyword2 = 10,
    Keyword3 = 11,
    Keyword4 = 12,
    Constant = 13,
    Asm = 14,
    Label = 15,
    Error = 16,
    HexNumber = 17,
    BinNumber = 18
  };

  explicit LexerBasic(QObject *parent = nullptr);

  const char *language() const override { return "Basic"; }
  const char *lexer() const override { return "vb"; }
  bool caseSensitive() const override { return false; }
  const char *keywords(int set) const override;
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
};

}  // namespace qv
