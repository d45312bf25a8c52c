// The update information reader and the version comparison on arbitrary reply bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "internet/updateinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<qv::UpdateInfo> info = qv::ParseUpdateInfo(bytes);
  if (!info) return 0;
  // Line breaks never survive into a field.
  for (const QString &field : QStringList{info->version, info->downloadDe, info->downloadEn} + info->news)
    if (field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
        field.contains(QLatin1Char(';')))
      std::abort();
  const qv::UpdateVerdict against = qv::CompareUpdate(info->version, QStringLiteral("5.3.0"));
  const qv::UpdateVerdict itself = qv::CompareUpdate(info->version, info->version);
  // A version is never newer than itself, and a readable one is readable against any other.
  if (itself == qv::UpdateVerdict::Newer) std::abort();
  if ((itself == qv::UpdateVerdict::Unreadable) != (against == qv::UpdateVerdict::Unreadable)) std::abort();
  for (const QString &field : {info->downloadDe, info->downloadEn}) {
    const QUrl address = qv::DownloadAddress(field);
    if (!address.isEmpty() && address.scheme() != QLatin1String("http") &&
        address.scheme() != QLatin1String("https"))
      std::abort();
  }
  return 0;
}
