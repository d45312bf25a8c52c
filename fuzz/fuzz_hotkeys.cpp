// "hotkeys.dat" and the key table inside it, from arbitrary bytes: no block larger than the
// input could hold, and a table that was read comes back the same through writing it again.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/macrofiles.h"
#include "heapwatch.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qvfuzz::installHeapWatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  // A binding takes at least six bytes ("1 2 3\n") and twelve in memory, a line a copy of itself.
  const std::size_t bound = 4096 + 8 * size;
  const std::optional<QByteArray> block = qvfuzz::watched(size, bound, [&] { return qv::readHotkeysFile(bytes); });
  if (block && block->size() > bytes.size()) std::abort();
  for (const QByteArray &table : {block.value_or(QByteArray()), bytes}) {
    const std::optional<qv::KeyTable> keys = qvfuzz::watched(size, bound, [&] { return qv::parseKeyTable(table); });
    if (!keys) continue;
    const std::optional<qv::KeyTable> again = qv::parseKeyTable(qv::keyTableBytes(*keys));
    if (!again || *again != *keys) {
      std::fprintf(stderr, "a table of %d keys read back otherwise\n", int(keys->size()));
      std::abort();
    }
  }
  return 0;
}
