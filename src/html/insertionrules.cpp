/*
 * Carries out the insertion engine's text rules as free functions that share no state: each takes
 * strings or a TextSpot and returns a new value, except LowerCaseMarkup, which edits both its
 * arguments in place. SplitTagEntry, SortTagEntries and FindTagByTyping work on the entries of a
 * tag list, and TagListFile finds the file those entries come from.
 */
#include "html/insertionrules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/apppaths.h"
#include "core/helpers.h"

namespace qv {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Only blanks are stripped: a tab belongs to the entry.
QString stripBlanks(const QString &text) {
  // first and last bound the kept range: for "  <b>  " they stop at 2 and 5, giving "<b>".
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
  while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
  return text.mid(first, last - first);
}
}  // namespace

QString IndentLineBreaks(const QString &text, int indent, int *count) {
  int replaced = 0;
  // A negative indent is clamped to no spaces. With indent 2, "a\r\nb" becomes "a\r\n  b" and
  // count is 1.
  const QString result =
      ReplaceEx(text, kCrLf, kCrLf + QString(qMax(0, indent), QLatin1Char(' ')), true, false, &replaced);
  if (count) *count = replaced;
  return result;
}

void LowerCaseMarkup(QString &open, QString &close) {
  if (!open.startsWith(QLatin1Char('<'))) return;
  const qsizetype blank = open.indexOf(QLatin1Char(' '));
  // For "<A HREF=x>" the scan stops at the blank, index 2, so only "A" becomes "a".
  const qsizetype nameEnd = blank < 0 ? open.size() : blank;
  // Only the names of the elements: text between them (an inline script, say) is the user's.
  bool inName = false;
  for (qsizetype i = 0; i < nameEnd; ++i) {
    const QChar c = open.at(i);
    if (c == QLatin1Char('<')) {
      // A name starts only when a letter or '/' follows '<', so "<!" opens none. It ends at the
      // first character that is neither a letter, a digit nor '/'.
      inName = i + 1 < nameEnd && (open.at(i + 1).isLetter() || open.at(i + 1) == QLatin1Char('/'));
    } else if (inName && c != QLatin1Char('/') && !c.isLetterOrNumber()) {
      inName = false;
    } else if (inName) {
      open[i] = c.toLower();
    }
  }
  close = close.toLower();
}

TextSpot EndOfInsertedText(const QString &text, TextSpot start) {
  TextSpot end = start;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // CR LF is one line end; the LF is skipped so it is not counted again.
      if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) ++i;
      ++end.line;
      end.column = 0;
    } else {
      ++end.column;
    }
  }
  return end;
}

TagEntry SplitTagEntry(const QString &entry) {
  TagEntry result;
  const qsizetype run = entry.indexOf(QStringLiteral("    "));
  if (run < 0) {
    result.open = entry;
    return result;
  }
  result.pair = true;
  result.open = stripBlanks(entry.left(run));
  result.close = stripBlanks(entry.mid(run));
  return result;
}

int FindTagByTyping(const QStringList &entries, QChar typed) {
  // The "<" form is tried first, so typing "b" picks "<B>" over an earlier "Bold".
  const int markup = FindComboItem(entries, QLatin1Char('<') + typed);
  return markup >= 0 ? markup : FindComboItem(entries, QString(typed));
}

QStringList SortTagEntries(QStringList entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return entries;
}

QString TagListFile(const QString &name) {
  const QString folder = appPaths().programDir + QStringLiteral("config/");
  // When the listing finds several spellings, the first one listed wins.
  if (QFileInfo::exists(folder + name)) return folder + name;
  // Name filters of a folder listing match without regard to case.
  const QStringList found = QDir(folder).entryList(QStringList{name}, QDir::Files);
  return folder + (found.isEmpty() ? name : found.constFirst());
}

}  // namespace qv
