#include "html/striptags.h"

#include <algorithm>

namespace qv {

namespace {
QString trimSpaces(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

// Calls keep(from, to) for each stretch of text outside tags, in order.
template <typename Keep>
void forEachStretch(const QString &text, qsizetype firstLt, Keep keep) {
  const qsizetype size = text.size();
  // Past the last ">" no "<" can close, so the search for one is not repeated for each of them.
  const qsizetype lastGt = text.lastIndexOf(QLatin1Char('>'));
  qsizetype pos = 0;
  for (qsizetype lt = firstLt; lt >= 0; lt = pos < size ? text.indexOf(QLatin1Char('<'), pos) : -1) {
    keep(pos, lt);
    const qsizetype gt = lt < lastGt ? text.indexOf(QLatin1Char('>'), lt + 1) : -1;
    if (gt >= 0) {
      pos = gt + 1;
    } else {
      // The "<" goes with the one character after it, if there is one; a surrogate pair counts
      // as one character so that half of it is never left behind.
      pos = lt + 1;
      if (pos < size) pos += (text.at(pos).isHighSurrogate() && pos + 1 < size) ? 2 : 1;
    }
  }
  keep(pos, size);
}
}  // namespace

QString StripHTML(const QString &text) {
  const qsizetype lt = text.indexOf(QLatin1Char('<'));
  if (lt < 0) return text;
  // Measuring first lets the result be allocated once at its exact size: a large page does not
  // hold a buffer as big as itself for a result that may be much smaller.
  qsizetype kept = 0;
  forEachStretch(text, lt, [&](qsizetype from, qsizetype to) { kept += to - from; });
  QString out(kept, Qt::Uninitialized);
  QChar *dest = out.data();
  const QChar *src = text.constData();
  forEachStretch(text, lt, [&](qsizetype from, qsizetype to) {
    std::copy(src + from, src + to, dest);
    dest += to - from;
  });
  return out;
}

QString CleanUpCaption(const QString &text) {
  QString result = text;
  const qsizetype lt = text.indexOf(QLatin1Char('<'));
  // Only a ">" after the "<" closes it; one standing before it is plain text.
  const qsizetype gt = lt >= 0 ? text.indexOf(QLatin1Char('>'), lt + 1) : -1;
  if (gt >= 0) result = text.left(lt) + trimSpaces(text.mid(gt + 1));
  for (QChar &c : result)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return result;
}

}  // namespace qv
