// "macros.dat" and the macro steps inside it, from arbitrary bytes: the input is read as the
// file and, whole, as one slot's block. No block may be larger than the input could hold, and
// whatever was read comes back the same through writing and reading again.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/macrofiles.h"
#include "heapwatch.h"

namespace {

// A step takes at least four bytes of its block and is a few dozen bytes in memory; a vector
// may hold twice what it uses.
std::size_t bound(std::size_t size) { return 4096 + 64 * size; }

void checkBlock(const QByteArray &block) {
  const std::optional<qv::Macro> macro =
      qvfuzz::watched(std::size_t(block.size()), bound(std::size_t(block.size())), [&] { return qv::parseMacro(block); });
  if (!macro) return;
  const QByteArray again = qv::macroBytes(*macro);
  const std::optional<qv::Macro> reread = qv::parseMacro(again);
  if (!reread || *reread != *macro) {
    std::fprintf(stderr, "a macro of %d steps read back otherwise\n", int(macro->size()));
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qvfuzz::installHeapWatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const qv::MacrosFileRead read = qvfuzz::watched(size, 4096 + 2 * size, [&] { return qv::readMacrosFile(bytes); });
  qsizetype total = 0;
  for (const QByteArray &block : read.blocks) total += block.size();
  if (total > bytes.size()) std::abort();
  if (!read.damaged && qv::readMacrosFile(qv::macrosFileBytes(read.blocks)).blocks != read.blocks) std::abort();
  for (const QByteArray &block : read.blocks) checkBlock(block);
  checkBlock(bytes);
  return 0;
}
