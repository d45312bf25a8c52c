/*
 * Collects the fragment targets a page defines, using a light scan of its tags. targetNames walks
 * the text from one '<' to the next and skips comments and the bodies of script and style
 * elements. It hands each tag to readTag, which appends the tag's id values and, on an "a"
 * element, its name values. hasTarget checks a name against that list.
 */
#include "html/pagetargets.h"

namespace qv {

namespace {

bool isSpace(QChar c) { return c.isSpace(); }

// Reads one tag from its "<" on, adding the targets it names; gives the position after it.
qsizetype readTag(const QString &page, qsizetype pos, QString &element, QStringList &names) {
  const qsizetype n = page.size();
  qsizetype p = pos + 1;
  const qsizetype nameStart = p;
  while (p < n && !isSpace(page[p]) && page[p] != QLatin1Char('>') && page[p] != QLatin1Char('/')) ++p;
  element = page.mid(nameStart, p - nameStart).toLower();
  const bool anchor = element == QLatin1String("a");
  QStringList own;
  while (p < n) {
    while (p < n && (isSpace(page[p]) || page[p] == QLatin1Char('/'))) ++p;
    if (p >= n) break;
    if (page[p] == QLatin1Char('>')) {
      ++p;
      break;
    }
    const qsizetype attrStart = p;
    while (p < n && !isSpace(page[p]) && page[p] != QLatin1Char('=') && page[p] != QLatin1Char('>') &&
           page[p] != QLatin1Char('/'))
      ++p;
    // Without this step, a character such as '"' or '=' in a name's place would leave p unmoved
    // and the loop would never end.
    if (p == attrStart) {
      ++p;  // a stray character where a name belongs
      continue;
    }
    const QString attribute = page.mid(attrStart, p - attrStart).toLower();
    qsizetype q = p;
    while (q < n && isSpace(page[q])) ++q;
    // An attribute without '=' has no value. p stays after its name, so the next text is read as a
    // new name.
    if (q >= n || page[q] != QLatin1Char('=')) continue;
    p = q + 1;
    while (p < n && isSpace(page[p])) ++p;
    QString value;
    if (p < n && (page[p] == QLatin1Char('"') || page[p] == QLatin1Char('\''))) {
      // An unclosed quote takes the rest of the page as the value, and the scan ends there.
      const qsizetype close = page.indexOf(page[p], p + 1);
      const qsizetype end = close < 0 ? n : close;
      value = page.mid(p + 1, end - p - 1);
      p = close < 0 ? n : close + 1;
    } else {
      const qsizetype valueStart = p;
      while (p < n && !isSpace(page[p]) && page[p] != QLatin1Char('>')) ++p;
      value = page.mid(valueStart, p - valueStart);
    }
    value = value.trimmed();
    if (value.isEmpty()) continue;
    // <a name="x" id="x"> is one target, written twice for older browsers.
    if ((attribute == QLatin1String("id") || (anchor && attribute == QLatin1String("name"))) &&
        !own.contains(value))
      own << value;
  }
  names << own;
  return p;
}

}  // namespace

QStringList targetNames(const QString &page) {
  QStringList names;
  qsizetype pos = 0;
  for (;;) {
    pos = page.indexOf(QLatin1Char('<'), pos);
    // A '<' as the last character cannot start a tag.
    if (pos < 0 || pos + 1 >= page.size()) break;
    if (page.mid(pos, 4) == QLatin1String("<!--")) {
      const qsizetype end = page.indexOf(QLatin1String("-->"), pos + 4);
      if (end < 0) break;
      pos = end + 3;
      continue;
    }
    // Only '<' followed by a letter opens a tag. "</" and "< " are passed one character at a time.
    if (!page[pos + 1].isLetter()) {
      ++pos;
      continue;
    }
    QString element;
    pos = readTag(page, pos, element, names);
    if (element == QLatin1String("script") || element == QLatin1String("style")) {
      // The scan resumes at the closing tag, so ids inside the body are never collected. When
      // there is no closing tag, nothing after the element is collected either.
      pos = page.indexOf(QLatin1String("</") + element, pos, Qt::CaseInsensitive);
      if (pos < 0) break;
    }
  }
  return names;
}

bool hasTarget(const QString &pageText, const QString &name) {
  return hasTarget(targetNames(pageText), name);
}

bool hasTarget(const QStringList &targets, const QString &name) {
  // Browsers match a fragment to its target letter for letter: "#Top" does not reach "top".
  return !name.isEmpty() && targets.contains(name);
}

}  // namespace qv
