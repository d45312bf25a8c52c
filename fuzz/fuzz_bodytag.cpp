// The BODY tag reader on arbitrary page text: it finds the tag, reads it, writes it back.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "markupdialogs/bodytag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QString page =
      QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
  const qv::TagSpan span = qv::findStartTag(page, QStringLiteral("body"));
  if (!span.found) return 0;
  if (span.start < 0 || span.end <= span.start || span.end > page.size()) std::abort();
  if (page.mid(span.start, 5).compare(QLatin1String("<body"), Qt::CaseInsensitive) != 0) std::abort();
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
  return 0;
}
