// The BODY tag reader on arbitrary page text: it finds the tag, reads it, writes it back, and the
// page round the tag must come through the rewrite untouched.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "markupdialogs/bodytag.h"

namespace {

// One past the end of the BODY tag that starts at tagStart, worked out from the rule rather than
// from the reader's scan. The tag is a run of attributes (a name, and after "=" a value that is
// quoted when a quote is its first character, else bare), and the first ">" between them ends
// it. But when a quoted value meets "<", a line break or the end of the text before its closing
// quote, the page was never meant to be inside it, and the tag ends at the first ">" after its
// name instead (or with the text, when there is none).
qsizetype expectedTagEnd(const QString &page, qsizetype tagStart) {
  // Capture 1: the tag's ">"; 2: a quote that does not close in time. The blanks are the tag's
  // own five, not \s, which also takes a vertical tab.
  static const QRegularExpression attribute(
      QStringLiteral(R"([ \t\r\n\f/]*(?:(>)|\z|[^ \t\r\n\f=>/]*(?:[ \t\r\n\f]*=[ \t\r\n\f]*)"
                     R"((?:"[^"<\r\n]*"|'[^'<\r\n]*'|(["'])|[^ \t\r\n\f>]*))?))"));
  const qsizetype afterName = tagStart + 5;
  qsizetype i = afterName;
  while (true) {
    const QRegularExpressionMatch m = attribute.match(page, i, QRegularExpression::NormalMatch,
                                                      QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) std::abort();
    if (m.capturedLength(1) > 0) return m.capturedEnd(1);
    if (m.capturedLength(2) > 0) {
      const qsizetype firstClose = page.indexOf(u'>', afterName);
      return firstClose < 0 ? page.size() : firstClose + 1;
    }
    if (m.capturedEnd(0) >= page.size()) return page.size();
    // Every attribute takes a character at least; the guard only keeps the model from spinning.
    i = m.capturedEnd(0) > i ? m.capturedEnd(0) : i + 1;
  }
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
  // Each attribute is read from the tag as it stands; a quote that never closes is closed, and its
  // value runs to the tag's end but for the tag's own ">".
  for (const qv::TagAttribute &a : qv::readAttributes(tag)) {
    if (a.raw.isEmpty()) std::abort();
    const QString open = a.raw.chopped(1);
    if (!tag.contains(a.raw) && !tag.endsWith(open) && !tag.endsWith(open + QLatin1Char('>'))) std::abort();
  }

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
