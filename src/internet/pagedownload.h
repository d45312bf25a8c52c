#pragma once
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace qv {

// Fetches one address, always from the server and never from a cache, through the system's
// proxy, and hands over the body a block at a time so a window can show it coming and the user
// can stop it. Redirects are followed; a server's error page is not taken for the page.
class PageDownload : public QObject {
  Q_OBJECT

 public:
  enum class Outcome { Running, Complete, Cancelled, Failed };
  static constexpr qint64 kBlock = 2048;
  static constexpr int kDefaultTimeout = 30000;
  static constexpr int kMaxRedirects = 10;

  explicit PageDownload(QObject *parent = nullptr);
  ~PageDownload() override;

  // The user agent sent with every request: "Quorvel V. " + version + " [en]".
  static QString userAgent();
  // Applies to the next start; zero or less restores the default. A transfer that stays silent
  // this long fails.
  void setTimeout(int milliseconds);

  void start(const QUrl &address);
  // Stops the transfer and keeps what came so far; `finished` follows before this returns.
  void cancel();

  Outcome outcome() const { return m_outcome; }
  const QByteArray &bytes() const { return m_bytes; }
  // The server's Content-Type header, for the charset.
  QByteArray contentType() const { return m_contentType; }
  // The address asked for, and where the redirects ended.
  QUrl address() const { return m_address; }
  QUrl finalAddress() const { return m_final; }
  // What failed, for the user: "The server answered 404 (Not Found).".
  QString failure() const { return m_failure; }

 signals:
  // A block of the body came; received counts every byte so far.
  void blockReceived(qint64 received, qint64 total);
  void finished();

 private:
  void readBlocks();
  void onFinished();
  void finish(Outcome outcome);

  QNetworkAccessManager m_manager;
  QPointer<QNetworkReply> m_reply;
  int m_timeout = kDefaultTimeout;
  Outcome m_outcome = Outcome::Complete;
  QByteArray m_bytes;
  QByteArray m_contentType;
  QUrl m_address;
  QUrl m_final;
  QString m_failure;
};

}  // namespace qv
