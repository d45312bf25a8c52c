/*
 * Names the keys of the shared Editor settings with their defaults, and converts their values
 * between text and numbers. The parsers throw QvError with errTypeMismatch or errOverflow instead
 * of returning a flag, so a caller reading a settings file must catch. Booleans are written as
 * "-1" and "0".
 */
#include "document/editorkeys.h"

#include <QLocale>

#include <climits>

#include "core/errorreport.h"

namespace qv {

const char kEditorSection[] = "Editor";

// Defaults are held as the stored text, so booleans use "-1" and "0", as editorBoolText writes
// them.
const EditorPropertyKey kEditorPropertyKeys[21] = {
    {"FontName", "Courier New"}, {"FontSize", "10"},   {"AutoIndent", "2"},      {"TabWidth", "2"},
    {"ExpandTab", "-1"},         {"RepPresCase", "0"}, {"LineNumb", "-1"},       {"LineNumbStyle", "10"},
    {"LineNumbStart", "1"},      {"LeftMargin", "-1"}, {"LineToolTips", "0"},    {"EnDragNDrop", "-1"},
    {"EnColSel", "-1"},          {"HSplitter", "-1"},  {"VSplitter", "-1"},      {"SmoothScroll", "0"},
    {"UndoLimit", "-1"},         {"SelBounds", "0"},   {"HScrollVisible", "-1"}, {"VScrollVisible", "-1"},
    {"Highlight", "-1"},
};

const EditorItemKey kEditorItemKeys[43] = {
    {"ColBackBook", false, 3},         {"ColForeBook", false, 2},        {"ColBackComment", false, 15},
    {"ColForeComment", false, 14},     {"FntStyleComment", true, 5},     {"ColForeHorzDivLine", false, 28},
    {"ColForeVertDivLine", false, 29}, {"ColBackHighlLine", false, 30},  {"ColBackKeyw", false, 9},
    {"ColForeKeyw", false, 8},         {"FntStyleKeyw", true, 2},        {"ColBackLeftMargin", false, 1},
    {"ColBackLineNumb", false, 27},    {"ColForeLineNumb", false, 26},   {"FntStyleLineNumb", true, 11},
    {"ColBackNumb", false, 7},         {"ColForeNumb", false, 6},        {"FntStyleNumb", true, 1},
    {"ColBackOperator", false, 11},    {"ColForeOperator", false, 10},   {"FntStyleOperator", true, 3},
    {"ColBackScopeK", false, 13},      {"ColForeScopeK", false, 12},     {"FntStyleScopeK", true, 4},
    {"ColBackString", false, 17},      {"ColForeString", false, 16},     {"FntStyleString", true, 6},
    {"ColBackTagElName", false, 23},   {"ColForeTagElName", false, 22},  {"FntStyleTagElName", true, 9},
    {"ColBackTagEnt", false, 21},      {"ColForeTagEnt", false, 20},     {"FntStyleTagEnt", true, 8},
    {"ColBackTagAttName", false, 25},  {"ColForeTagAttName", false, 24}, {"FntStyleTagAttName", true, 10},
    {"ColBackTagText", false, 19},     {"ColForeTagText", false, 18},    {"FntStyleTagText", true, 7},
    {"ColBackText", false, 5},         {"ColForeText", false, 4},        {"FntStyleText", true, 0},
    {"ColWindow", false, 0},
};

namespace {

qint64 wholeNumber(const QString &text) {
  bool ok = false;
  // Parsed as base 10 after trimming: " 42 " reads 42, while "0x10" and "1.5" throw.
  const qint64 value = text.trimmed().toLongLong(&ok);
  // "Type mismatch", the number a failed conversion has always carried.
  if (!ok) throw QvError(QStringLiteral("Type mismatch: '%1' is not a number").arg(text), errTypeMismatch);
  return value;
}

}  // namespace

// "-1" and "5" are true, "0" is false, and "yes" throws.
bool editorBool(const QString &text) { return wholeNumber(text) != 0; }

QString editorBoolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

int editorInt(const QString &text) {
  const qint64 value = wholeNumber(text);
  // Checked before narrowing, so "3000000000" throws rather than wrapping.
  if (value < INT_MIN || value > INT_MAX)
    throw QvError(QStringLiteral("Overflow: '%1'").arg(text), errOverflow);
  return int(value);
}

long editorLong(const QString &text) {
  const qint64 value = wholeNumber(text);
  // Accepts INT_MIN through UINT_MAX and wraps the top half: "4294967295" reads -1 and
  // "2147483648" reads INT_MIN.
  if (value < INT_MIN || value > qint64(UINT_MAX))
    throw QvError(QStringLiteral("Overflow: '%1'").arg(text), errOverflow);
  return long(qint32(quint32(value)));
}

double editorDecimal(const QString &text) {
  bool ok = false;
  // The user's notation is tried first and the C notation only when that fails, so text in either
  // form reads back.
  double value = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok) throw QvError(QStringLiteral("Type mismatch: '%1' is not a number").arg(text), errTypeMismatch);
  return value;
}

QString editorDecimalText(double value) {
  QLocale locale;
  // Without group separators, 12345.5 is written as "12345.5"; 'g' with 15 significant digits
  // writes 0.1 as "0.1".
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

}  // namespace qv
