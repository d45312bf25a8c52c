#include "document/webaddress.h"

#include <QFileInfo>

namespace qv {

QUrl AddressToUrl(const QString &address) {
  const QString text = address.trimmed();
  if (text.isEmpty()) return QUrl(QStringLiteral("about:blank"));
  if (text.startsWith(QLatin1Char('/'))) {
    // Callers write blanks as "%20"; a file whose name really holds a "%" still opens as named.
    QString path = text;
    if (path.contains(QLatin1Char('%')) && !QFileInfo::exists(path))
      path = QUrl::fromPercentEncoding(path.toUtf8());
    return QUrl::fromLocalFile(path);
  }
  const QUrl url(text, QUrl::TolerantMode);
  if (url.isValid() && !url.scheme().isEmpty()) return url;
  return QUrl::fromUserInput(text);
}

QString UrlToLocation(const QUrl &url) { return url.toString(QUrl::EncodeSpaces); }

bool IsLocalRequest(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("file")) {
    // A file URL naming another host reaches across the network.
    const QString host = url.host().toLower();
    return host.isEmpty() || host == QLatin1String("localhost");
  }
  return scheme == QLatin1String("data") || scheme == QLatin1String("about") ||
         scheme == QLatin1String("blob");
}

}  // namespace qv
