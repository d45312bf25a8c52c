// Meta elements from arbitrary names and values: the proposal for a name and the element.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "markupdialogs/metatags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  // The first byte steers the run and the rest is text, so an empty input has nothing to steer
  // with.
  if (size == 0) return 0;
  const QString input = QString::fromUtf8(
      QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1)));
  // The first line break divides the name from the value; without one, everything is the name and
  // the value stays empty.
  const qsizetype cut = input.indexOf(QLatin1Char('\n'));
  const QString name = cut < 0 ? input : input.left(cut);
  const QString value = cut < 0 ? QString() : input.mid(cut + 1);
  const qv::MetaPersonal me{value, value, value};
  const qv::MetaProposal p = qv::metaProposal(name, me, QStringLiteral("Quorvel"), 2026);
  // A list proposal must carry a list file or entries, and any other proposal must carry neither.
  if (p.list && p.listFile.isEmpty() && p.entries.isEmpty()) std::abort();
  if (!p.list && (!p.entries.isEmpty() || !p.listFile.isEmpty())) std::abort();
  // Bit 0 picks lower-case output, bit 1 the name kind over http-equiv.
  const bool lower = (data[0] & 1) != 0;
  const qv::MetaKind kind = (data[0] & 2) ? qv::MetaKind::Name : qv::MetaKind::HttpEquiv;
  const QString element = qv::metaElement(kind, name, p.list ? p.value : value, lower);
  if (!element.startsWith(QLatin1String(lower ? "<meta " : "<META ")) || !element.endsWith(QLatin1Char('>')))
    std::abort();
  if (!qv::metaBlock({element}).startsWith(QLatin1String("\r\n"))) std::abort();
  return 0;
}
