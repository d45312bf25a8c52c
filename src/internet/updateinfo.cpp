/*
 * Reads the update information file and judges it: ParseUpdateInfo splits it into fields,
 * VersionParts and CompareUpdate decide whether the offered version is newer, and DownloadAddress
 * accepts only web addresses with a host.
 */
#include "internet/updateinfo.h"

#include "html/cp1252.h"

namespace qv {

std::optional<UpdateInfo> ParseUpdateInfo(const QByteArray &bytes) {
  QByteArray joined = bytes;
  // Line breaks go before decoding, so a field may span lines: "5.3\r\n.0;" yields the version
  // "5.3.0".
  joined.replace('\n', QByteArray()).replace('\r', QByteArray());
  const QStringList fields = DecodePageBytes(joined).split(QLatin1Char(';'));
  if (fields.size() < 3) return std::nullopt;
  UpdateInfo info;
  info.version = fields.at(0);
  info.downloadDe = fields.at(1);
  info.downloadEn = fields.at(2);
  info.news = fields.mid(3);
  while (!info.news.isEmpty() && info.news.last().trimmed().isEmpty()) info.news.removeLast();
  return info;
}

std::optional<QVector<quint32>> VersionParts(const QString &text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  // Five or more parts fail before any digit is checked.
  if (parts.size() > 4) return std::nullopt;
  QVector<quint32> numbers;
  for (const QString &part : parts) {
    // Nine digits at most, so every number fits; no signs, blanks or letters inside.
    if (part.isEmpty() || part.size() > 9) return std::nullopt;
    for (const QChar c : part)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    numbers.append(part.toUInt());
  }
  return numbers;
}

UpdateVerdict CompareUpdate(const QString &offered, const QString &running) {
  const std::optional<QVector<quint32>> site = VersionParts(offered);
  const std::optional<QVector<quint32>> own = VersionParts(running);
  if (!site || !own) return UpdateVerdict::Unreadable;
  // The shorter version reads 0 for missing parts: "5.3" against "5.3.0" is equal, so NotNewer;
  // "5.10" against "5.9" finds 10 > 9, so Newer.
  for (int i = 0; i < qMax(site->size(), own->size()); ++i) {
    const quint32 a = site->value(i, 0);
    const quint32 b = own->value(i, 0);
    if (a != b) return a > b ? UpdateVerdict::Newer : UpdateVerdict::NotNewer;
  }
  return UpdateVerdict::NotNewer;
}

QUrl DownloadAddress(const QString &field) {
  // Trimmed first, so blanks around a field still give an address; StrictMode makes a malformed
  // one invalid.
  const QUrl url(field.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  return url;
}

}  // namespace qv
