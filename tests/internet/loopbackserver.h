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

// Clears the proxy variables of the environment, so a client that follows the system's proxy
// settings reaches the loopback server itself, never a proxy named by the machine.
inline void bypassProxies() {
  for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
    qunsetenv(name);
}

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

  // Serves path with this status, extra header lines (each ending in CR LF) and body, in place of
  // what the path answers otherwise. With sendFirst at 0 or more only that many bytes of the
  // body go out at once; the rest waits for releasePage, the connection open meanwhile.
  void setPage(const QByteArray &path, int code, const QByteArray &headers, const QByteArray &body,
               qsizetype sendFirst = -1);
  // Sends the rest of the bodies held back and closes their connections.
  void releasePages();

 private:
  void serve(QTcpSocket *socket);
  void answer(QTcpSocket *socket, const QByteArray &method, int code, const QByteArray &extraHeaders = {});

  struct Page {
    int code;
    QByteArray headers, body;
    qsizetype sendFirst;
  };

  std::vector<std::unique_ptr<QTcpServer>> m_servers;
  QHash<QByteArray, Page> m_pages;
  QList<QPair<QTcpSocket *, QByteArray>> m_heldBodies;
  QStringList m_requests;
  QByteArray m_headers;
  QList<QTcpSocket *> m_held;
  QHash<QString, int> m_heldPerAddress;
  QHash<QString, int> m_mostHeldPerAddress;
  int m_mostHeld = 0;
};
