// Feeds the message a later start sends to the running program random bytes: it must never
// crash, whatever it takes must be absolute paths that a message made from them carries back
// unchanged, and a whole message must never be cut short by the check that stops the reading.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/launch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<QStringList> files = qv::ParseOpenRequest(bytes);
  if (!files) return 0;
  if (!qv::OpenRequestComplete(bytes)) {
    std::fprintf(stderr, "fuzz_openrequest: a message the reader would wait after\n");
    std::abort();
  }
  for (const QString &file : *files)
    if (!file.startsWith(QLatin1Char('/'))) {
      std::fprintf(stderr, "fuzz_openrequest: took a relative path\n");
      std::abort();
    }
  if (qv::ParseOpenRequest(qv::OpenRequestMessage(*files)) != files) {
    std::fprintf(stderr, "fuzz_openrequest: the files do not come back through a message\n");
    std::abort();
  }
  return 0;
}
