// Feeds the project reader random bytes: it must never crash, must refuse what runs past the
// end instead of reading it, must hold no more than a few bytes per byte read, and a project it
// reads must read the same once written again.
#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "project/projectfile.h"

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "fuzz_projectfile: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const auto read = qv::ReadProjectFile(bytes);
  if (!read) return 0;
  // Every path kept takes its two length bytes and at least one more.
  if (read->files.size() > static_cast<qsizetype>(size / 3)) fail("more paths than the bytes can hold");

  // Every path is decoded; a large input is only read, so that what the run holds is the
  // reader's own and -malloc_limit_mb / -rss_limit_mb measure it.
  constexpr size_t kRoundTripLimit = 1 << 16;
  QStringList paths;
  bool writable = size <= kRoundTripLimit;
  for (qsizetype i = 0; i < read->files.size(); ++i) {
    const QString path = read->files.at(i);
    if (size > kRoundTripLimit) continue;
    // A path of bytes the writer would cut (Windows-1252 grown in UTF-8), or one that was only a
    // byte order mark, cannot come back the same.
    writable = writable && path.toUtf8().size() <= 0xFFFF;
    if (!path.isEmpty()) paths << path;
  }
  if (!writable || paths.isEmpty()) return 0;

  const qv::ProjectFileContent again{paths, read->settings};
  const auto reread = qv::ReadProjectFile(qv::WriteProjectFile(again));
  if (!reread) fail("a project written from a read one cannot be read");
  if (reread->files.toList() != paths) fail("the paths changed on their way through a file");
  const qv::ProjectSettings &a = read->settings, &b = reread->settings;
  if (a.replaceRoot != b.replaceRoot || a.lineDel != b.lineDel) fail("a number changed on its way");
  if (a.reserved1.size() == 260 && (a.reserved1 != b.reserved1 || a.reserved2 != b.reserved2))
    fail("the reserved fields changed on their way");
  return 0;
}
