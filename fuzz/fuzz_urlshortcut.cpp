// The Internet shortcut reader on arbitrary ".url" file bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "markupdialogs/linkmarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const QString url = qv::internetShortcutUrl(bytes);
  // The address is one trimmed line of the file.
  if (url.contains(QLatin1Char('\n')) || url != url.trimmed()) std::abort();
  if (!url.isEmpty() && !QString::fromUtf8(bytes).contains(url)) std::abort();
  return 0;
}
