/*
 * Expands each tab to a fixed run of spaces in a single pass.
 */
#include "core/tabspaces.h"

#include <QtGlobal>

namespace qv {

QString ReplaceTabsWithSpaces(const QString &text, int tabSize) {
  const qsizetype tabs = text.count(QLatin1Char('\t'));
  // Text without tabs is returned as it is.
  if (tabs == 0) return text;
  const qsizetype width = qMax(1, tabSize);
  const QString spaces(width, QLatin1Char(' '));
  QString result;
  // Each tab adds width-1 characters: "a\tb" with width 4 needs 3 + 3 = 6.
  result.reserve(text.size() + tabs * (width - 1));
  for (const QChar c : text) {
    if (c == QLatin1Char('\t'))
      result.append(spaces);
    else
      result.append(c);
  }
  return result;
}

}  // namespace qv
