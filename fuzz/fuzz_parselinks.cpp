// Link extraction and tag stripping on arbitrary page bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "html/cp1252.h"
#include "html/links.h"
#include "html/striptags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  // The low two bits of the control byte pick the marker passed to the link reader.
  static const char *const kMarkers[] = {"", "HREF", "SRC", "<A NAME"};
  const uint8_t control = data[0];
  const QString page = qv::DecodePageBytes(
      QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1)));
  int asked = 0;
  qv::LinkList links;
  // Answers alternate between bit 2 and bit 3 of the control byte: with 0b1000 the first question
  // gets false and the second true.
  qv::ParseLinks(links, QString(), page, QString::fromLatin1(kMarkers[control & 3]),
                 [&] { return ((control >> (2 + (asked++ & 1))) & 1) != 0; });
  // The reader may ask at most twice.
  if (asked > 2) std::abort();
  for (const qv::LinkRecord &link : links) {
    if (link.caption.isEmpty() && !link.address.isEmpty()) std::abort();
    if (link.type != qv::URLType(link.address)) std::abort();
  }
  const QString stripped = qv::StripHTML(page);
  // Stripping must leave no "<" and never lengthen the page.
  if (stripped.contains(QLatin1Char('<')) || stripped.size() > page.size()) std::abort();
  if (qv::CleanUpCaption(page).size() > page.size()) std::abort();
  return 0;
}
