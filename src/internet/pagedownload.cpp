#include "internet/pagedownload.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVersionNumber>

#include "core/version.h"

namespace qv {

namespace {

QString failureOf(QNetworkReply &reply) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 400) {
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return reason.isEmpty() ? QStringLiteral("The server answered %1.").arg(status)
                            : QStringLiteral("The server answered %1 (%2).").arg(status).arg(reason);
  }
  switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("The host was not found.");
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("The server refused the connection.");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      // A transfer timeout ends the reply as cancelled; the user's own cancel never gets here.
      return QStringLiteral("The server did not answer in time.");
    case QNetworkReply::TooManyRedirectsError:
      return QStringLiteral("Too many redirects.");
    default:
      return reply.errorString() + QLatin1Char('.');
  }
}

}  // namespace

PageDownload::PageDownload(QObject *parent) : QObject(parent) {
  // The desktop's proxy settings (and http_proxy and its kin) apply as a browser's would.
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

PageDownload::~PageDownload() {
  if (m_reply) {
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
  }
}

QString PageDownload::userAgent() {
  const QVersionNumber version = QVersionNumber::fromString(QLatin1String(kVersion));
  return QStringLiteral("Quorvel V. %1.%2.%3 [en]")
      .arg(version.majorVersion())
      .arg(version.minorVersion())
      .arg(version.microVersion());
}

void PageDownload::setTimeout(int milliseconds) {
  m_timeout = milliseconds > 0 ? milliseconds : kDefaultTimeout;
}

void PageDownload::start(const QUrl &address) {
  if (m_reply) cancel();
  m_outcome = Outcome::Running;
  m_bytes.clear();
  m_contentType.clear();
  m_failure.clear();
  m_address = address;
  m_final = address;
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
  // A reload: never an answer kept by a cache on the way, nor one kept here.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(m_timeout);
  m_reply = m_manager.get(request);
  connect(m_reply, &QNetworkReply::readyRead, this, &PageDownload::readBlocks);
  connect(m_reply, &QNetworkReply::finished, this, &PageDownload::onFinished);
}

void PageDownload::readBlocks() {
  if (!m_reply) return;
  // A body of an error page is no part of the page.
  if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
    m_reply->readAll();
    return;
  }
  const qint64 total = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
  while (m_reply->bytesAvailable() > 0) {
    const QByteArray block = m_reply->read(kBlock);
    if (block.isEmpty()) break;
    m_bytes += block;
    emit blockReceived(m_bytes.size(), total);
    // The window that shows the progress may have stopped the transfer.
    if (!m_reply || m_outcome != Outcome::Running) return;
  }
}

void PageDownload::onFinished() {
  if (!m_reply || m_outcome != Outcome::Running) return;
  readBlocks();
  if (!m_reply || m_outcome != Outcome::Running) return;
  m_final = m_reply->url();
  m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (m_reply->error() != QNetworkReply::NoError || status >= 400) {
    m_failure = failureOf(*m_reply);
    m_bytes.clear();
    finish(Outcome::Failed);
    return;
  }
  finish(Outcome::Complete);
}

void PageDownload::cancel() {
  if (!m_reply || m_outcome != Outcome::Running) return;
  m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  m_final = m_reply->url();
  // What has arrived already is part of what was received; nobody is told of it block by block,
  // since the one who asked is the one stopping it.
  if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400)
    m_bytes += m_reply->readAll();
  finish(Outcome::Cancelled);
}

void PageDownload::finish(Outcome outcome) {
  m_outcome = outcome;
  if (m_reply) {
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  emit finished();
}

}  // namespace qv
