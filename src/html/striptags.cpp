#include "html/striptags.h"

namespace qv {

namespace {
QString trimSpaces(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}
}  // namespace

QString StripHTML(const QString &text) {
  const qsizetype size = text.size();
  qsizetype lt = text.indexOf(QLatin1Char('<'));
  if (lt < 0) return text;
  // Past the last ">" no "<" can close, so the search for one is not repeated for each of them.
  const qsizetype lastGt = text.lastIndexOf(QLatin1Char('>'));
  QString out;
  out.reserve(size);
  qsizetype pos = 0;
  while (lt >= 0) {
    out.append(QStringView(text).mid(pos, lt - pos));
    const qsizetype gt = lt < lastGt ? text.indexOf(QLatin1Char('>'), lt + 1) : -1;
    if (gt >= 0) {
      pos = gt + 1;
    } else {
      // The "<" goes with the one character after it, if there is one; a surrogate pair counts
      // as one character so that half of it is never left behind.
      pos = lt + 1;
      if (pos < size) pos += (text.at(pos).isHighSurrogate() && pos + 1 < size) ? 2 : 1;
    }
    lt = pos < size ? text.indexOf(QLatin1Char('<'), pos) : -1;
  }
  out.append(QStringView(text).mid(pos));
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
