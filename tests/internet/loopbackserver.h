#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// A small HTTP server listening on loopback addresses only, one port per address given, whose paths
// answer the ways real servers do (redirects, errors, no HEAD, silence) and which can hold requests
// open to show how many arrive at once on each address.
class LoopbackServer : public QObject {
 public:
  explicit LoopbackServer(const QStringList &addresses = {QStringLiteral("127.0.0.1")});
  ~LoopbackServer() override;

  bool listening() const;
  int listeners() const { return int(m_servers.size()); }
  // The address of a path on the listener with that index, as "http://127.0.0.x:port/path".
  QString url(const QString &path, int listener = 0) const;
  // What was asked, as "HEAD /ok", in order of arrival.
  QStringList requests() const { return m_requests; }
  // Every request's headers in one text, for looking for one in all of them.
  QByteArray allHeaders() const { return m_headers; }

  int held() const { return int(m_held.size()); }
  int mostHeld() const { return m_mostHeld; }
  // The most requests held at once on one address (not port), by address.
  QHash<QString, int> mostHeldPerAddress() const { return m_mostHeldPerAddress; }
  // Answers every held request with 200.
  void releaseHeld();

 private:
  void serve(QTcpSocket *socket);
  void answer(QTcpSocket *socket, const QByteArray &method, int code, const QByteArray &extraHeaders = {});

  std::vector<std::unique_ptr<QTcpServer>> m_servers;
  QStringList m_requests;
  QByteArray m_headers;
  QList<QTcpSocket *> m_held;
  QHash<QString, int> m_heldPerAddress;
  QHash<QString, int> m_mostHeldPerAddress;
  int m_mostHeld = 0;
};
