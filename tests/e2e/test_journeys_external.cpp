// Journeys of the outside programs: the local web server started and stopped from the Extras
// menu, and a command typed into Run... and run again from its history.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

#include "journeys.h"

namespace {

using qve2e::Journeys;
using qve2e::kQuestion;

// The program keeps each user's settings in a folder of the login name.
QString settingsFile() {
  const passwd *user = getpwuid(geteuid());
  return QStringLiteral("profiles/") + QString::fromLocal8Bit(user ? user->pw_name : "nouser") +
         QStringLiteral("/qvop.ini");
}

quint16 freePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The body of a page as the server on 127.0.0.1 gives it; empty while nothing answers.
QByteArray fetch(quint16 port, const QByteArray &path) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(2000)) return {};
  socket.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
  QByteArray bytes;
  while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
    bytes += socket.readAll();
  bytes += socket.readAll();
  if (!bytes.startsWith("HTTP/1.0 200")) return {};
  return bytes.mid(bytes.indexOf("\r\n\r\n") + 4);
}

TEST_F(Journeys, TinyWebFromTheExtrasMenuServesTheRootFolderUntilItIsStopped) {
  const QByteArray served = "<P>Served by TinyWeb \xE2\x9C\x93</P>\r\n";
  QDir().mkpath(j.pathOf(QStringLiteral("site")));
  j.page(QStringLiteral("site/index.htm"), served);
  const QString page = j.page(QStringLiteral("edit.htm"), "<P>edit</P>\r\n");
  const quint16 port = freePort();
  ASSERT_NE(port, 0);
  j.programFile(settingsFile(), "[Server]\r\nRoot=" + j.pathOf(QStringLiteral("site")).toUtf8() +
                                    "\r\nPort=" + QByteArray::number(port) +
                                    "\r\nLogDir=" + j.pathOf(QStringLiteral("log")).toUtf8() + "\r\n");
  j.start({page});

  j.menu({QStringLiteral("Extras"), QStringLiteral("Start TinyWeb")});
  // "TinyWeb was launched successfully."
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  QByteArray body;
  for (QDeadlineTimer deadline(30000); body.isEmpty() && !deadline.hasExpired(); QThread::msleep(100))
    body = fetch(port, "/index.htm");
  EXPECT_EQ(body, served);
  j.waitForFileToExist(j.pathOf(QStringLiteral("log/tinyweb.log")));

  // Running, the item offers to stop it.
  j.menu({QStringLiteral("Extras"), QStringLiteral("Stop TinyWeb")});
  // "TinyWeb was terminated successfully."
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, port)) << "the port stays taken";
  probe.close();

  // The page has the keyboard again.
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<P>edit</P>\r\n");
}

TEST_F(Journeys, RunStartsTheTypedCommandAndOffersItAgainFromItsHistory) {
  const QString page = j.page(QStringLiteral("run.htm"), "<P>run</P>\r\n");
  const QString made = j.pathOf(QStringLiteral("made"));
  j.start({page});

  j.menu({QStringLiteral("Extras"), QStringLiteral("Run...")});
  j.waitForWindow(QStringLiteral("Run"));
  j.type(QStringLiteral("touch ") + made);
  j.key(QStringLiteral("Return"));
  j.waitForFileToExist(made);
  j.waitForFrame();

  ASSERT_TRUE(QFile::remove(made));
  j.menu({QStringLiteral("Extras"), QStringLiteral("Run...")});
  j.waitForWindow(QStringLiteral("Run"));
  // The line typed before is the first of the history.
  j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Return"));
  j.waitForFileToExist(made);
  j.waitForFrame();

  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<P>run</P>\r\n");
}

}  // namespace
