/*
 * Gives QScintilla a QsciLexer for Scintilla's VB lexer. It supplies the keyword list, plus a
 * name, colour and font for the style numbers declared in the header. Anything not covered here
 * falls back to QsciLexer's defaults.
 */
#include "document/lexerbasic.h"

#include <QColor>
#include <QFont>

namespace qv {

LexerBasic::LexerBasic(QObject *parent) : QsciLexer(parent) {}

// Set 1 is a single space-separated word list. Every other set returns null, so the Keyword2 to
// Keyword4 styles get no words from this class.
const char *LexerBasic::keywords(int set) const {
  // The VB lexer compares lower-case words.
  if (set == 1)
    return "addressof alias and as attribute base begin binary boolean byref byte byval call case cdbl "
           "cint clng compare const csng cstr currency date decimal declare defbool defbyte defcur "
           "defdate defdbl defdec defint deflng defobj defsng defstr defvar dim do double each else "
           "elseif empty end enum eqv erase error event exit explicit false for friend function get "
           "global gosub goto if imp implements in input integer is len let lib like load lock long "
           "loop lset me mid midb mod new next not nothing null object on option optional or paramarray "
           "preserve print private property public raiseevent randomize redim rem resume return rset "
           "seek select set single static step stop string sub then to true type typeof unload until "
           "variant wend while with withevents xor";
  return nullptr;
}

// Names the styles shown to the user. Any number outside the header's enum gets an empty string.
QString LexerBasic::description(int style) const {
  switch (style) {
    case Default:
      return tr("Default");
    case Comment:
      return tr("Comment");
    case Number:
      return tr("Number");
    case Keyword:
      return tr("Keyword");
    case String:
      return tr("String");
    case Preprocessor:
      return tr("Preprocessor");
    case Operator:
      return tr("Operator");
    case Identifier:
      return tr("Identifier");
    case Date:
      return tr("Date");
    case UnclosedString:
      return tr("Unclosed string");
    case Keyword2:
      return tr("Keyword set 2");
    case Keyword3:
      return tr("Keyword set 3");
    case Keyword4:
      return tr("Keyword set 4");
    case Constant:
      return tr("Constant");
    case Asm:
      return tr("Inline assembler");
    case Label:
      return tr("Label");
    case Error:
      return tr("Error");
    case HexNumber:
      return tr("Hexadecimal number");
    case BinNumber:
      return tr("Binary number");
    default:
      return QString();
  }
}

// Numbers, hexadecimal and binary numbers, and dates share one colour. Closed and unclosed strings
// share another. Operators, identifiers and the remaining styles take QsciLexer's default.
QColor LexerBasic::defaultColor(int style) const {
  switch (style) {
    case Comment:
      return QColor(0x00, 0x80, 0x00);
    case Number:
    case HexNumber:
    case BinNumber:
    case Date:
      return QColor(0x00, 0x80, 0x80);
    case Keyword:
      return QColor(0x00, 0x00, 0xff);
    case String:
    case UnclosedString:
      return QColor(0x80, 0x00, 0x00);
    case Preprocessor:
      return QColor(0x80, 0x00, 0x80);
    default:
      return QsciLexer::defaultColor(style);
  }
}

// Only keywords are bold; every other style keeps the base font unchanged.
QFont LexerBasic::defaultFont(int style) const {
  QFont font = QsciLexer::defaultFont(style);
  if (style == Keyword) font.setBold(true);
  return font;
}

}  // namespace qv
