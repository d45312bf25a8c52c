// Feeds the recovery entry reader random files: it must never crash, and an entry it accepts
// must be written back to bytes that read as the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/recoveryfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QString problem;
  const std::optional<qv::RecoveryEntry> entry = qv::ReadRecoveryFile(bytes, &problem);
  const std::optional<qv::RecoveryEntry> header = qv::ReadRecoveryFile(bytes, nullptr, true);
  if (entry.has_value() != header.has_value()) {
    std::fprintf(stderr, "fuzz_recoveryfile: the header alone reads otherwise\n");
    std::abort();
  }
  if (!entry) {
    if (problem.isEmpty()) {
      std::fprintf(stderr, "fuzz_recoveryfile: refused without a reason\n");
      std::abort();
    }
    return 0;
  }
  const std::optional<qv::RecoveryEntry> again = qv::ReadRecoveryFile(qv::RecoveryFileBytes(*entry), nullptr);
  if (!again || again->name != entry->name || again->untitled != entry->untitled ||
      again->extension != entry->extension || again->encoding != entry->encoding ||
      again->time != entry->time || again->text != entry->text) {
    std::fprintf(stderr, "fuzz_recoveryfile: an accepted entry does not read back the same\n");
    std::abort();
  }
  return 0;
}
