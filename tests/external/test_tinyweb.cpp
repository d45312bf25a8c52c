/*
 * Tests cTinyWeb, which runs a python3 web server on a folder, and TinyWebCall, which builds that
 * command line. The fixture installs a Qt process runner for each test and restores the previous
 * one in TearDown. It writes a page under site/sub, a file beside site, and a symbolic link inside
 * site that points at that file, then picks a port that was free a moment earlier. fetch speaks
 * raw HTTP/1.0 so any Host header can be sent, which lets the tests see which hosts get 403 and
 * which paths get 404.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/processrunner.h"
#include "external/tinyweb.h"

namespace {

using qv::cTinyWeb;
using qv::TinyWebSettings;

// Status 0 with an empty body means no answer or an unreadable one, because fetch returns {} in
// those cases and no expected status is 0.
struct Reply {
  int status = 0;
  QByteArray body;
};

// One request to the server, with the Host header given, read until it hangs up.
Reply fetch(quint16 port, const QByteArray &path, const QByteArray &host) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(10000)) return {};
  socket.write("GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\n\r\n");
  QByteArray bytes;
  // With HTTP/1.0 the server ends a reply by closing, so reading stops at the hang-up or after 10
  // s without data; the readAll below takes bytes that arrived together with the close.
  while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
    bytes += socket.readAll();
  bytes += socket.readAll();
  Reply reply;
  const qsizetype end = bytes.indexOf("\r\n\r\n");
  // "HTTP/1.0 403 Forbidden" splits into three words, and word 1 gives the status 403.
  const QList<QByteArray> statusLine = bytes.left(bytes.indexOf("\r\n")).split(' ');
  if (end < 0 || statusLine.size() < 2) return {};
  reply.status = statusLine.at(1).toInt();
  reply.body = bytes.mid(end + 4);
  return reply;
}

// Port 0 lets the system choose a port; the probe closes on return, so the port is free again, and
// 0 comes back only if listening failed, which SetUp rejects.
quint16 freePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool portIsFree(quint16 port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, port);
}

class TinyWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    // setProcessRunner returns the runner it replaces, which TearDown puts back.
    m_previous = qv::setProcessRunner(&m_runner);
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("site/sub"))));
    QFile page(m_dir.filePath(QStringLiteral("site/sub/page.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(m_page);
    page.close();
    QFile secret(m_dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    // A link inside the served folder that leads out of it.
    QFile::link(m_dir.filePath(QStringLiteral("secret.txt")),
                m_dir.filePath(QStringLiteral("site/leak.txt")));
    m_port = freePort();
    ASSERT_NE(m_port, 0);
    // A loaded machine can take seconds to start the interpreter; the test waits for the
    // server's own answer, never for the clock.
    m_server.setStartWait(60000);
  }
  void TearDown() override { qv::setProcessRunner(m_previous); }

  // The first field is the folder holding tinyweb/tiny.py (see the TinyWebCall test), the IP is
  // left empty, and the log folder is where the first test looks for tinyweb.log.
  TinyWebSettings settings(const QString &root) const {
    return TinyWebSettings{QStringLiteral(QV_SOURCE_DIR "data/"), root, QString::number(m_port), QString(),
                           m_dir.filePath(QStringLiteral("log"))};
  }

  QTemporaryDir m_dir;
  qv::QtProcessRunner m_runner;
  qv::ProcessRunner *m_previous = nullptr;
  // Non-ASCII bytes and CRLF, so comparing the body byte for byte shows the file is sent
  // unchanged.
  const QByteArray m_page = "<P>served \xC3\xA4</P>\r\n";
  quint16 m_port = 0;
  cTinyWeb m_server;
};

TEST_F(TinyWeb, ServesItsFolderToThisMachineOnlyAndStoppingFreesThePort) {
  const QString root = m_dir.filePath(QStringLiteral("site"));
  // Made before the start so that it records both the start and the stop; the test expects exactly
  // two signals, the second false.
  QSignalSpy running(&m_server, &cTinyWeb::runningChanged);
  ASSERT_TRUE(m_server.StartTiny(settings(root))) << m_server.lastMessage().toStdString();
  EXPECT_TRUE(m_server.TinyRunning());
  // One server per object.
  EXPECT_FALSE(m_server.StartTiny(settings(root)));

  const QByteArray port = QByteArray::number(m_port);
  const Reply page = fetch(m_port, "/sub/page.htm", "127.0.0.1:" + port);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.body, m_page);
  EXPECT_EQ(fetch(m_port, "/sub/page.htm", "localhost:" + port).status, 200);
  // A page of another site whose name was pointed at this machine gets nothing.
  for (const QByteArray &foreign : {QByteArray("evil.example:") + port, QByteArray("evil.example"),
                                    QByteArray("localhost:1"), QByteArray("")})
    EXPECT_EQ(fetch(m_port, "/sub/page.htm", foreign).status, 403) << foreign.constData();
  // leak.txt is the link leading out of site and /../ climbs above the root; the Host is valid, so
  // the 404 comes from the path check, not the host check.
  for (const QByteArray &outside : {QByteArray("/leak.txt"), QByteArray("/../secret.txt")})
    EXPECT_EQ(fetch(m_port, outside, "localhost:" + port).status, 404) << outside.constData();
  EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("log/tinyweb.log"))));

  int exitCode = -1;
  // A clean stop reports exit code 0, and a second stop fails because nothing is running.
  EXPECT_TRUE(m_server.StopTiny(exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(m_server.TinyRunning());
  EXPECT_TRUE(portIsFree(m_port));
  EXPECT_FALSE(m_server.StopTiny(exitCode));
  ASSERT_EQ(running.size(), 2);
  EXPECT_FALSE(running.at(1).at(0).toBool());
}

// The same object is reused for every case, so each rejected start must also leave it not running.
TEST_F(TinyWeb, NothingToServeIsNotLaunched) {
  QFile file(m_dir.filePath(QStringLiteral("file.htm")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  struct Case {
    const char *what;
    QString root;
    QString port;
  };
  const Case cases[] = {
      {"no folder", QString(), QStringLiteral("8080")},
      {"a folder that is not there", m_dir.filePath(QStringLiteral("gone")), QStringLiteral("8080")},
      {"a file", file.fileName(), QStringLiteral("8080")},
      {"a port that is no number", m_dir.filePath(QStringLiteral("site")), QStringLiteral("80; rm -rf /")},
      {"a port out of range", m_dir.filePath(QStringLiteral("site")), QStringLiteral("70000")},
  };
  for (const Case &c : cases) {
    TinyWebSettings s = settings(c.root);
    s.port = c.port;
    EXPECT_FALSE(m_server.StartTiny(s)) << c.what;
    EXPECT_FALSE(m_server.TinyRunning()) << c.what;
  }
}

// The port is already held, so the server answers that it cannot listen; no runningChanged may be
// sent, because the state never changed.
TEST_F(TinyWeb, AServerThatCannotListenIsNotReportedAsLaunched) {
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, m_port));
  QSignalSpy running(&m_server, &cTinyWeb::runningChanged);
  EXPECT_FALSE(m_server.StartTiny(settings(m_dir.filePath(QStringLiteral("site")))));
  EXPECT_FALSE(m_server.TinyRunning());
  EXPECT_TRUE(m_server.lastMessage().contains(QStringLiteral("cannot listen")))
      << m_server.lastMessage().toStdString();
  EXPECT_EQ(running.size(), 0);
}

// The settings become separate arguments to python3 with no shell, so the root's blank, ';' and
// '$(x)' stay in one argument. Trailing empty settings are dropped, but an empty port before a
// given IP stays as an empty argument so the IP keeps its position.
TEST(TinyWebCall, EachSettingIsAnArgumentOfItsOwn) {
  QTemporaryDir dir;
  const QString root = dir.filePath(QStringLiteral("my site; $(x)"));
  ASSERT_TRUE(QDir().mkpath(root));
  const TinyWebSettings base{QStringLiteral("/opt/qv/"), root, QString(), QString(), QString()};
  const QString launcher = QStringLiteral("/opt/qv/tinyweb/tiny.py");
  struct Case {
    QString port;
    QString ip;
    QStringList arguments;
  };
  const Case cases[] = {
      {QString(), QString(), {launcher, root}},
      {QStringLiteral("8080"), QString(), {launcher, root, QStringLiteral("8080")}},
      {QString(), QStringLiteral("192.168.1.5"), {launcher, root, QString(), QStringLiteral("192.168.1.5")}},
  };
  for (const Case &c : cases) {
    TinyWebSettings s = base;
    s.port = c.port;
    s.ip = c.ip;
    const qv::ProgramCall call = qv::TinyWebCall(s);
    EXPECT_EQ(call.program, QStringLiteral("python3"));
    EXPECT_EQ(call.arguments, c.arguments);
  }
}

}  // namespace
