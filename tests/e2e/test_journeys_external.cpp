// Journeys of the outside programs: the local web server started and stopped from the Extras
// menu, and a command typed into Run... and run again from its history.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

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

  // Previews may now go through the server's address; the choice outlives the run.
  j.menu({QStringLiteral("Extras"), QStringLiteral("Use Serveraddress")});
  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  j.waitForFileContaining(j.programPath(settingsFile()), "Replace=1");
}

// A program that writes the arguments it was given, one a line, into a file beside itself.
QString recorder(qve2e::Journey &j, const QString &name) {
  const QString script =
      j.page(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return script;
}

TEST_F(Journeys, TheViewMenusProgramsGetThePageAsOneArgumentEach) {
  const QString page = j.page(QStringLiteral("my page.htm"), "<P>page</P>\r\n");
  const QString browser = recorder(j, QStringLiteral("browser"));
  const QString upload = recorder(j, QStringLiteral("upload"));
  j.programFile(settingsFile(), "[Browser]\r\nName_0=Recorder\r\nPfad_0=" + browser.toUtf8() +
                                    " --new-tab\r\n[FTP_Prog]\r\nName_0=Upload\r\nPfad_0=" + upload.toUtf8() +
                                    " --put %1\r\n");
  j.start({page});
  // The browser sees the text as it is now, not as it was saved.
  j.type(QStringLiteral("x"));
  j.menu({QStringLiteral("View"), QStringLiteral("Recorder")});
  const QString copy = j.pathOf(QStringLiteral("~qv_my page.htm"));
  j.waitForFile(browser + QStringLiteral(".args"),
                "--new-tab\n" + QUrl::fromLocalFile(copy).toEncoded() + "\n");
  j.waitForFile(copy, "x<P>page</P>\r\n");

  j.menu({QStringLiteral("View"), QStringLiteral("Upload")});
  j.waitForFile(upload + QStringLiteral(".args"), "--put\n" + page.toUtf8() + "\n");
  // The page keeps the keyboard and its own file.
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<P>page</P>\r\n");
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
