/*
 * Supplies the fixed markup data of the menus and tool bars, and builds fragments from it. Most
 * lists come back as fresh QStringList values, while the text styles come back as a pointer into
 * one static array, with its length written through count. Most builders only join strings;
 * fileAddress passes the target through File2URL and then FileNameCase.
 */
#include "html/markupfragments.h"

#include <iterator>

#include "core/helpers.h"
#include "core/paths.h"

namespace qv {

namespace {
// The Windows line end used for every line break these fragments put into the text.
const QString kCrLf = QStringLiteral("\r\n");

// Array order is menu order. textStyles hands out this array itself, so its entries live for the
// whole program.
const TextStyle kTextStyles[] = {
    {"Address", "ADDRESS"}, {"Emphatic", "EM"},     {"Blockqoute", "BLOCKQUOTE"},
    {"Sample", "SAMP"},     {"Code", "CODE"},       {"Definition", "DFN"},
    {"Big", "BIG"},         {"Strong", "STRONG"},   {"Keyboard", "KBD"},
    {"Small", "SMALL"},     {"Comment", "COMMENT"}, {"Listing", "LISTING"},
    {"Typing", "TT"},       {"Textfile", "PRE"},    {"Variable", "VAR"},
    {"Cite", "CITE"},
};
}  // namespace

// count must not be null: it is written before anything is returned.
const TextStyle *textStyles(int *count) {
  *count = static_cast<int>(std::size(kTextStyles));
  return kTextStyles;
}

QStringList relativeFontSizes() {
  return {QStringLiteral("+4"), QStringLiteral("+3"), QStringLiteral("+2"),
          QStringLiteral("+1"), QStringLiteral("-1"), QStringLiteral("-2")};
}

QStringList absoluteFontSizes() {
  QStringList sizes;
  for (int size = 1; size <= 7; ++size) sizes << QString::number(size);
  return sizes;
}

QStringList fontLists() {
  return {QStringLiteral("arial"),
          QStringLiteral("arial, tahoma"),
          QStringLiteral("tahoma, arial"),
          QStringLiteral("courier new, courier, mono"),
          QStringLiteral("times new roman, times, serif"),
          QStringLiteral("arial, helvetica, sans-serief, veranda"),
          QStringLiteral("monospace")};
}

QStringList eventNames() {
  return {QStringLiteral("onLoad"),      QStringLiteral("onUnload"),    QStringLiteral("onClick"),
          QStringLiteral("onDBLClick"),  QStringLiteral("onMouseDown"), QStringLiteral("onMouseUp"),
          QStringLiteral("onMouseOver"), QStringLiteral("onMouseMove"), QStringLiteral("onMouseOut"),
          QStringLiteral("onFocus"),     QStringLiteral("onBlur"),      QStringLiteral("onKeyDown"),
          QStringLiteral("onKeyPress"),  QStringLiteral("onKeyUp"),     QStringLiteral("onSubmit"),
          QStringLiteral("onReset"),     QStringLiteral("onSelect"),    QStringLiteral("onChange")};
}

QStringList divEntries() {
  return {QStringLiteral("<>"),
          QStringLiteral("</>"),
          QStringLiteral("<></>"),
          QString(),
          QStringLiteral("<DIV class=\"\"></DIV>"),
          QStringLiteral("<DIV id=\"\"></DIV>"),
          QStringLiteral("<DIV id=\"\" class=\"\"></DIV>"),
          QString(),
          QStringLiteral("<DIV align=\"left\"></DIV>"),
          QStringLiteral("<DIV align=\"center\"></DIV>"),
          QStringLiteral("<DIV align=\"right\"></DIV>")};
}

MarkupPair elementPair(const QString &element) {
  return {QLatin1Char('<') + element + QLatin1Char('>'), QStringLiteral("</") + element + QLatin1Char('>')};
}

MarkupPair divEntryPair(const QString &entry, int index) {
  // For "<DIV id=\"\"></DIV>" at index 5, the first '>' is at 10 and the cut is 11, giving "<DIV
  // id=\"\">" and "</DIV>". For "<>" at index 0 the cut is 1, giving "<" and ">".
  const int bracket = static_cast<int>(entry.indexOf(QLatin1Char('>')));
  // An entry without '>', such as the empty entry of a dividing line, comes back whole as open,
  // with an empty close.
  if (bracket < 0) return {entry, QString()};
  // The index, not the text, picks the rule, so the caller must pass the entry's position in
  // divEntries.
  const int cut = index < 2 ? bracket : bracket + 1;
  return {entry.left(cut), entry.mid(cut)};
}

QString linebreakFragment(bool newLine) {
  return newLine ? QStringLiteral("<BR>") + kCrLf : QStringLiteral("<BR>");
}

MarkupPair ownLink(const QString &hrefStart, const QString &address, const QString &name, bool hasSelection) {
  QString open = QStringLiteral("<A href=\"") + hrefStart + address + QStringLiteral("\">");
  // With a selection, the open tag ends at ">" and the selected text sits between open and close
  // as the link text. hrefStart goes before address unchanged.
  if (!hasSelection) open += name;
  return {open, QStringLiteral("</A>")};
}

QString fileAddress(const QString &target, const QString &fromFile) {
  return FileNameCase(File2URL(target, fromFile, true));
}

MarkupPair linkPair(const QString &address) {
  return {QStringLiteral("<A href=\"") + address + QStringLiteral("\">"), QStringLiteral("</A>")};
}

QString styleSheetLink(const QString &address) {
  return QStringLiteral("<LINK rel=\"stylesheet\" href=\"") + address +
         QStringLiteral("\" type=\"text/css\">");
}

QString scriptFailureText(long number, const QString &description) {
  // For number 5 the result has three lines separated by CRLF, and the last two are indented four
  // blanks.
  return QStringLiteral("Can't insert this script.") + kCrLf + QStringLiteral("    Errornumber: ") +
         QString::number(number) + kCrLf + QStringLiteral("    Errordescription: ") + description;
}

}  // namespace qv
