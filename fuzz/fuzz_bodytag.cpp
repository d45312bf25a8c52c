// The BODY tag reader on arbitrary page text: it finds the tag, reads it, writes it back, and the
// page round the tag must come through the rewrite untouched.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "markupdialogs/bodytag.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// A quote at i opens a value only when the last character before it, blanks aside, is "=".
bool opensValue(const QString &page, qsizetype tagStart, qsizetype i) {
  qsizetype back = i - 1;
  while (back > tagStart && isBlank(page.at(back))) --back;
  return back > tagStart && page.at(back) == u'=';
}

// One past the end of the BODY tag that starts at tagStart, worked out from the rule itself rather
// than from the reader's scan: the first ">" outside a quoted value ends the tag; but as soon as a
// quoted value meets "<", a line break or the end of the text before its closing quote, the page
// was never meant to be inside it, and the tag ends at the first ">" after its name instead (or
// with the text, when there is no ">" at all).
qsizetype expectedTagEnd(const QString &page, qsizetype tagStart) {
  const qsizetype afterName = tagStart + 5;
  const qsizetype firstClose = page.indexOf(u'>', afterName);
  const qsizetype plainEnd = firstClose < 0 ? page.size() : firstClose + 1;
  qsizetype i = afterName;
  while (i < page.size()) {
    const QChar c = page.at(i);
    if (c == u'>') return i + 1;
    if ((c == u'"' || c == u'\'') && opensValue(page, tagStart, i)) {
      const qsizetype close = page.indexOf(c, i + 1);
      if (close < 0) return plainEnd;
      for (qsizetype j = i + 1; j < close; ++j)
        if (page.at(j) == u'<' || page.at(j) == u'\r' || page.at(j) == u'\n') return plainEnd;
      i = close + 1;
      continue;
    }
    ++i;
  }
  return page.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QString page =
      QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
  const qv::TagSpan span = qv::findStartTag(page, QStringLiteral("body"));
  if (!span.found) return 0;
  if (span.start < 0 || span.end <= span.start || span.end > page.size()) std::abort();
  if (page.mid(span.start, 5).compare(QLatin1String("<body"), Qt::CaseInsensitive) != 0) std::abort();
  if (span.end != expectedTagEnd(page, span.start)) std::abort();
  const QString tag = page.mid(span.start, span.end - span.start);
  // Each attribute is read from the tag as it stands (a quote that never closes is closed).
  for (const qv::TagAttribute &a : qv::readAttributes(tag))
    if (a.raw.isEmpty() || !(tag.contains(a.raw) || tag.endsWith(a.raw.chopped(1)))) std::abort();

  const QString written = qv::buildBodyTag(qv::readBodyTag(tag));
  if (!written.startsWith(QLatin1String("<BODY")) || !written.endsWith(QLatin1Char('>'))) std::abort();
  if (written.contains(QLatin1Char('\r')) || written.contains(QLatin1Char('\n'))) std::abort();
  // What the dialog writes reads back as the same fields: OK twice changes nothing more.
  const QString again = qv::buildBodyTag(qv::readBodyTag(written));
  if (qv::buildBodyTag(qv::readBodyTag(again)) != again) std::abort();

  // OK in the dialog puts the new tag in place of the old one. With the tag's end fixed above, the
  // page after it must come through as it was: the new tag is found again exactly where it was
  // written, not one character shorter or longer, so the next OK neither folds page text into the
  // tag nor leaves part of the tag behind as page text; and what follows it is the old page's
  // text from the old tag's end on, character for character.
  const QString rewritten = page.left(span.start) + written + page.mid(span.end);
  const qv::TagSpan found = qv::findStartTag(rewritten, QStringLiteral("body"));
  if (!found.found || found.start != span.start || found.end != span.start + written.size()) std::abort();
  if (QStringView(rewritten).mid(found.end) != QStringView(page).mid(span.end)) std::abort();
  return 0;
}
