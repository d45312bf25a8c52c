/*
 * Serves canned HTTP answers on loopback listeners for the internet tests. The constructor opens
 * one QTcpServer per address, and every accepted socket sends its readyRead to serve. serve
 * gathers bytes until the headers end, logs the request, then answers from a page set with setPage
 * or from a fixed path. answer writes a small HTML reply and closes the connection. /hold/
 * requests and pages sent in part stay open until releaseHeld or releasePages finishes them.
 * Between calls, each socket keeps its unfinished bytes and its method as Qt dynamic properties.
 */
#include "loopbackserver.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace {

// Codes not listed here go out with the phrase "Other".
QByteArray reason(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 307:
      return "Temporary Redirect";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 500:
      return "Internal Server Error";
  }
  return "Other";
}

}  // namespace

LoopbackServer::LoopbackServer(const QStringList &addresses) {
  for (const QString &address : addresses) {
    auto server = std::make_unique<QTcpServer>();
    // No port is given, so the system picks a free one for each listener. A failed listen ends the
    // loop: later addresses get no listener, and listeners() counts only the ones before.
    if (!server->listen(QHostAddress(address))) return;
    QTcpServer *raw = server.get();
    // raw stays valid while m_servers owns the server. With this as context, the connection is
    // dropped when the LoopbackServer is destroyed.
    connect(raw, &QTcpServer::newConnection, this, [this, raw] {
      // Takes every pending connection, since one newConnection signal can stand for several.
      while (QTcpSocket *socket = raw->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        // The handlers that keep socket pointers in m_held or m_heldBodies drop them on this same
        // signal, before the socket is deleted.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    m_servers.push_back(std::move(server));
  }
}

LoopbackServer::~LoopbackServer() = default;

// Returns false when there are no listeners at all, so a constructor that opened none fails the
// tests' check.
bool LoopbackServer::listening() const {
  for (const auto &server : m_servers)
    if (!server->isListening()) return false;
  return !m_servers.empty();
}

QString LoopbackServer::url(const QString &path, int listener) const {
  const QTcpServer &server = *m_servers.at(listener);
  return QStringLiteral("http://%1:%2%3")
      .arg(server.serverAddress().toString())
      .arg(server.serverPort())
      .arg(path);
}

void LoopbackServer::serve(QTcpSocket *socket) {
  // Requests come whole or in pieces; nothing is done before the blank line that ends the headers.
  const QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
  const int end = pending.indexOf("\r\n\r\n");
  if (end < 0) {
    socket->setProperty("pending", pending);
    return;
  }
  socket->setProperty("pending", QByteArray());
  // "HEAD /ok HTTP/1.1" gives method HEAD and path /ok. value() yields an empty array for a
  // missing part, so a garbled line falls through to 404.
  const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
  const QByteArray method = requestLine.value(0);
  const QByteArray path = requestLine.value(1);
  m_requests.append(QString::fromLatin1(method + ' ' + path));
  // Kept for releaseHeld, which answers later and must still leave out the body for a HEAD
  // request.
  socket->setProperty("method", method);
  // end + 4 keeps the closing CR LF CR LF, so a header searched as "name: value\r\n" matches even
  // when it is the last one.
  m_headers += pending.left(end + 4);

  if (m_pages.contains(path)) {
    const Page &page = m_pages.value(path);
    const bool head = method == "HEAD";
    // Content-Length gives the full body size, even for HEAD and for a body sent in part.
    socket->write("HTTP/1.1 " + QByteArray::number(page.code) + ' ' + reason(page.code) +
                  "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(page.body.size()) +
                  "\r\n" + page.headers + "\r\n");
    // HEAD ignores sendFirst. A sendFirst of 0 sends the headers alone and holds the whole body
    // back.
    if (!head && page.sendFirst >= 0) {
      socket->write(page.body.left(page.sendFirst));
      m_heldBodies.append({socket, page.body.mid(page.sendFirst)});
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_heldBodies.removeIf([socket](const auto &held) { return held.first == socket; });
      });
      return;
    }
    if (!head) socket->write(page.body);
    socket->disconnectFromHost();
  } else if (path == "/ok") {
    answer(socket, method, 200);
  } else if (path == "/moved") {
    answer(socket, method, 301, "Location: /ok\r\n");
  } else if (path == "/moved-to-missing") {
    answer(socket, method, 301, "Location: /missing\r\n");
  } else if (path == "/elsewhere" && m_servers.size() > 1) {
    answer(socket, method, 302, "Location: " + url(QStringLiteral("/ok"), 1).toLatin1() + "\r\n");
  } else if (path.startsWith("/chain/")) {
    // /chain/N takes N redirects to reach a page.
    const int left = path.mid(7).toInt();
    if (left > 0)
      answer(socket, method, 307, "Location: /chain/" + QByteArray::number(left - 1) + "\r\n");
    else
      answer(socket, method, 200);
  } else if (path == "/loop") {
    answer(socket, method, 302, "Location: /loop\r\n");
  } else if (path == "/cookie") {
    answer(socket, method, 302, "Set-Cookie: visitor=1; Path=/\r\nLocation: /ok\r\n");
  } else if (path == "/forbidden") {
    answer(socket, method, 403);
  } else if (path == "/broken") {
    answer(socket, method, 500);
  } else if (path == "/nohead") {
    answer(socket, method, method == "HEAD" ? 405 : 200);
  } else if (path == "/nohead-endless") {
    // A GET whose body never ends: the status line alone has to do.
    if (method == "HEAD")
      answer(socket, method, 405);
    else
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000000\r\n\r\n<html>");
  } else if (path == "/closeonhead") {
    if (method == "HEAD")
      socket->disconnectFromHost();
    else
      answer(socket, method, 200);
  } else if (path == "/silent") {
    // Keeps the connection open and never says a word.
  } else if (path.startsWith("/hold/")) {
    const QString address = socket->localAddress().toString();
    m_held.append(socket);
    m_mostHeld = qMax(m_mostHeld, int(m_held.size()));
    const int onAddress = ++m_heldPerAddress[address];
    m_mostHeldPerAddress[address] = qMax(m_mostHeldPerAddress.value(address), onAddress);
    // A client that gives up must not stay counted as waiting.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, address] {
      // removeOne fails once releaseHeld has taken the socket out, so the counts it cleared are
      // left alone.
      if (m_held.removeOne(socket)) --m_heldPerAddress[address];
    });
  } else {
    answer(socket, method, 404);
  }
}

void LoopbackServer::answer(QTcpSocket *socket, const QByteArray &method, int code,
                            const QByteArray &extraHeaders) {
  const QByteArray body = "<html><body>" + QByteArray::number(code) + "</body></html>";
  socket->write("HTTP/1.1 " + QByteArray::number(code) + ' ' + reason(code) +
                "\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" +
                (method == "HEAD" ? QByteArray() : body));
  socket->disconnectFromHost();
}

void LoopbackServer::releaseHeld() {
  // The list is swapped out first, so the disconnect handlers find nothing left to remove.
  const QList<QTcpSocket *> held = std::exchange(m_held, {});
  m_heldPerAddress.clear();
  for (QTcpSocket *socket : held) answer(socket, socket->property("method").toByteArray(), 200);
}

void LoopbackServer::setPage(const QByteArray &path, int code, const QByteArray &headers,
                             const QByteArray &body, qsizetype sendFirst) {
  m_pages.insert(path, {code, headers, body, sendFirst});
}

void LoopbackServer::releasePages() {
  // The list is taken out before writing, so disconnect handlers cannot change the list being
  // walked.
  const auto held = std::exchange(m_heldBodies, {});
  for (const auto &[socket, rest] : held) {
    socket->write(rest);
    socket->disconnectFromHost();
  }
}
