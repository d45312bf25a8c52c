/*
 * Maps language names to QScintilla lexers, and maps the eleven token classes of the font-style
 * items to each lexer's style numbers. A name is first made canonical by a case-insensitive match
 * against kLanguages. createLexer and stylesOf then choose by that exact spelling. HTML and XML
 * share one style table, as do Java and C/C++. tokenClassOfColorItem turns a colour item into the
 * class index that tokenClassStyles takes, so one colour setting can reach every lexer style of
 * its class.
 */
#include "document/lexerstyles.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>

#include <initializer_list>

#include "document/htmtext.h"
#include "document/lexerbasic.h"

namespace qv {

namespace {

// These spellings are what canonicalLanguage returns, and createLexer and stylesOf compare against
// exactly these, so a language added here needs a branch in both.
const char *const kLanguages[] = {"HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL"};

// Lexer styles per token class, in the order of the font-style items 0 to 10.
struct ClassStyles {
  // The array index is the token class. An empty list means the language has no style for that
  // class, and tokenClassStyles then returns an empty vector.
  std::initializer_list<int> styles[11];
};

// HTML and XML share the hypertext lexer's numbers; script blocks inside a page count
// with the page's classes so a changed keyword colour reaches embedded JavaScript too.
const ClassStyles kMarkup = {{
    {QsciLexerHTML::Default, QsciLexerHTML::JavaScriptDefault},
    {QsciLexerHTML::HTMLNumber, QsciLexerHTML::JavaScriptNumber},
    {QsciLexerHTML::JavaScriptKeyword},
    {QsciLexerHTML::JavaScriptSymbol},
    {QsciLexerHTML::XMLStart, QsciLexerHTML::XMLEnd, QsciLexerHTML::ASPStart, QsciLexerHTML::ASPAtStart,
     QsciLexerHTML::PHPStart},
    {QsciLexerHTML::HTMLComment, QsciLexerHTML::JavaScriptComment, QsciLexerHTML::JavaScriptCommentLine,
     QsciLexerHTML::JavaScriptCommentDoc, QsciLexerHTML::SGMLComment},
    {QsciLexerHTML::HTMLDoubleQuotedString, QsciLexerHTML::HTMLSingleQuotedString, QsciLexerHTML::HTMLValue,
     QsciLexerHTML::CDATA, QsciLexerHTML::JavaScriptDoubleQuotedString,
     QsciLexerHTML::JavaScriptSingleQuotedString},
    {QsciLexerHTML::OtherInTag, QsciLexerHTML::XMLTagEnd},
    {QsciLexerHTML::Entity},
    {QsciLexerHTML::Tag, QsciLexerHTML::UnknownTag},
    {QsciLexerHTML::Attribute, QsciLexerHTML::UnknownAttribute},
}};

// Serves Java as well as C/C++, since the Java lexer uses the C++ lexer's style numbers. The last
// four classes are left empty.
const ClassStyles kCLike = {{
    {QsciLexerCPP::Default, QsciLexerCPP::Identifier},
    {QsciLexerCPP::Number, QsciLexerCPP::UUID},
    {QsciLexerCPP::Keyword},
    {QsciLexerCPP::Operator},
    {QsciLexerCPP::KeywordSet2, QsciLexerCPP::PreProcessor, QsciLexerCPP::GlobalClass},
    {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc, QsciLexerCPP::CommentLineDoc,
     QsciLexerCPP::CommentDocKeyword, QsciLexerCPP::CommentDocKeywordError},
    {QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString, QsciLexerCPP::UnclosedString,
     QsciLexerCPP::VerbatimString, QsciLexerCPP::RawString, QsciLexerCPP::Regex},
    {},
    {},
    {},
    {},
}};

// Uses LexerBasic's own numbers; labels are coloured as plain text.
const ClassStyles kBasic = {{
    {LexerBasic::Default, LexerBasic::Identifier, LexerBasic::Label},
    {LexerBasic::Number, LexerBasic::HexNumber, LexerBasic::BinNumber, LexerBasic::Date},
    {LexerBasic::Keyword},
    {LexerBasic::Operator},
    {LexerBasic::Keyword2, LexerBasic::Preprocessor},
    {LexerBasic::Comment},
    {LexerBasic::String, LexerBasic::UnclosedString},
    {},
    {},
    {},
    {},
}};

// Pascal groups inline assembler with the preprocessor class, and character literals with strings.
const ClassStyles kPascal = {{
    {QsciLexerPascal::Default, QsciLexerPascal::Identifier},
    {QsciLexerPascal::Number, QsciLexerPascal::HexNumber},
    {QsciLexerPascal::Keyword},
    {QsciLexerPascal::Operator},
    {QsciLexerPascal::PreProcessor, QsciLexerPascal::PreProcessorParenthesis, QsciLexerPascal::Asm},
    {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis, QsciLexerPascal::CommentLine},
    {QsciLexerPascal::SingleQuotedString, QsciLexerPascal::UnclosedString, QsciLexerPascal::Character},
    {},
    {},
    {},
    {},
}};

// SQL puts quoted identifiers with strings, and the extra keyword sets with the second keyword
// class.
const ClassStyles kSql = {{
    {QsciLexerSQL::Default, QsciLexerSQL::Identifier},
    {QsciLexerSQL::Number},
    {QsciLexerSQL::Keyword},
    {QsciLexerSQL::Operator, QsciLexerSQL::QuotedOperator},
    {QsciLexerSQL::PlusKeyword, QsciLexerSQL::KeywordSet5, QsciLexerSQL::KeywordSet6},
    {QsciLexerSQL::Comment, QsciLexerSQL::CommentLine, QsciLexerSQL::CommentDoc, QsciLexerSQL::PlusComment,
     QsciLexerSQL::CommentLineHash, QsciLexerSQL::CommentDocKeyword},
    {QsciLexerSQL::DoubleQuotedString, QsciLexerSQL::SingleQuotedString, QsciLexerSQL::QuotedIdentifier},
    {},
    {},
    {},
    {},
}};

// Expects a canonical name; any other spelling, "" included, gives null.
const ClassStyles *stylesOf(const QString &language) {
  if (language == QLatin1String("HTML") || language == QLatin1String("XML")) return &kMarkup;
  if (language == QLatin1String("Java") || language == QLatin1String("C/C++")) return &kCLike;
  if (language == QLatin1String("Basic")) return &kBasic;
  if (language == QLatin1String("Pascal")) return &kPascal;
  if (language == QLatin1String("SQL")) return &kSql;
  return nullptr;
}

}  // namespace

// Returns the listed spelling, so "html" and "Html" both give "HTML". No match gives an empty
// string.
QString canonicalLanguage(const QString &language) {
  for (const char *name : kLanguages)
    if (language.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QLatin1String(name);
  return QString();
}

// Each call allocates a new lexer with the given parent as its QObject owner. An unknown or empty
// name returns null and allocates nothing.
QsciLexer *createLexer(const QString &language, QObject *parent) {
  const QString name = canonicalLanguage(language);
  if (name == QLatin1String("HTML")) return new QsciLexerHTML(parent);
  if (name == QLatin1String("XML")) return new QsciLexerXML(parent);
  if (name == QLatin1String("Java")) return new QsciLexerJava(parent);
  if (name == QLatin1String("Basic")) return new LexerBasic(parent);
  if (name == QLatin1String("C/C++")) return new QsciLexerCPP(parent);
  if (name == QLatin1String("Pascal")) return new QsciLexerPascal(parent);
  if (name == QLatin1String("SQL")) return new QsciLexerSQL(parent);
  return nullptr;
}

// An unknown language, or a class outside 0 to 10, gives an empty vector.
QVector<int> tokenClassStyles(const QString &language, int tokenClass) {
  const ClassStyles *table = stylesOf(canonicalLanguage(language));
  if (!table || tokenClass < 0 || tokenClass >= 11) return {};
  return QVector<int>(table->styles[tokenClass].begin(), table->styles[tokenClass].end());
}

// Colour items come in pairs, two per class starting at clrText: clrText and clrText+1 give class
// 0, and clrText+5 gives (5)/2 = 2, the keyword class.
int tokenClassOfColorItem(int item) {
  if (item < clrText || item > clrTagAttributeNameBk) return -1;
  return (item - clrText) / 2;
}

}  // namespace qv
