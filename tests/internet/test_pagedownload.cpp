/*
 * Runs PageDownload against a one-listener loopback server. fetch() starts a download and waits
 * for finished, which must come exactly once; each test then reads outcome, bytes, failure or
 * finalAddress. Pages set with setPage supply exact bytes and headers. A page sent only in part
 * lets a cancel land in the middle of a download.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>

#include "internet/pagedownload.h"
#include "internet/pagetext.h"
#include "loopbackserver.h"

namespace {

using qv::PageDownload;
using Outcome = qv::PageDownload::Outcome;

constexpr int kWait = 30000;

class Download : public ::testing::Test {
 protected:
  void SetUp() override {
    bypassProxies();
    ASSERT_TRUE(server.listening());
  }

  // ASSERT here ends only fetch, so after a timeout the caller goes on and its own checks fail.
  void fetch(const QString &address) {
    QSignalSpy finished(&download, &PageDownload::finished);
    download.start(QUrl(address));
    ASSERT_TRUE(finished.wait(kWait)) << address.toStdString();
    EXPECT_EQ(finished.size(), 1);
  }

  // The probe's port is closed again when the probe is destroyed on return.
  static int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
  }

  LoopbackServer server;
  PageDownload download;
};

TEST_F(Download, PagesComeAsTheirBytesAndReadInTheirCharset) {
  // One page names its charset only in a meta element, the other only in Content-Type. Both bodies
  // must decode to the same characters.
  const QByteArray latin =
      "<html><head><meta charset=\"windows-1252\"></head><body>Gr\xFC\xDF\x65 \x80 5</body></html>\r\n";
  const QByteArray utf8 = "<html><body>Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC 5</body></html>\n";
  server.setPage("/latin.htm", 200, "Content-Type: text/html\r\n", latin);
  server.setPage("/utf8.htm", 200, "Content-Type: text/html; charset=utf-8\r\n", utf8);
  struct Case {
    const char *path;
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"/latin.htm", latin,
       "<html><head><meta charset=\"windows-1252\"></head><body>Grüße € 5</body></html>\r\n"},
      {"/utf8.htm", utf8, "<html><body>Grüße € 5</body></html>\n"},
  };
  for (const Case &c : cases) {
    fetch(server.url(QLatin1String(c.path)));
    EXPECT_EQ(download.outcome(), Outcome::Complete) << c.path;
    // bytes() holds the page exactly as it was sent; decoding is a separate step.
    EXPECT_EQ(download.bytes(), c.bytes) << c.path;
    EXPECT_EQ(qv::DecodePageText(download.bytes(), download.contentType()).text, c.text) << c.path;
  }
}

TEST_F(Download, EveryRequestIsAFreshOneWithTheProgramsName) {
  fetch(server.url(QStringLiteral("/ok")));
  fetch(server.url(QStringLiteral("/ok")));
  // Two GETs reaching the server show the second was not served from a cache.
  EXPECT_EQ(server.requests(), (QStringList{"GET /ok", "GET /ok"}));
  const QByteArray headers = server.allHeaders().toLower();
  // Compared in lowercase: each request carries the program's User-Agent and no-cache exactly
  // once.
  EXPECT_EQ(headers.count("user-agent: quorvel v. 0.1.0 [en]\r\n"), 2) << headers.constData();
  EXPECT_EQ(headers.count("cache-control: no-cache\r\n"), 2);
}

TEST_F(Download, FailuresSayWhatFailedAndKeepNoErrorPage) {
  struct Case {
    QString address;
    QString failure;
  } cases[] = {
      {server.url(QStringLiteral("/missing")), "The server answered 404 (Not Found)."},
      {server.url(QStringLiteral("/broken")), "The server answered 500 (Internal Server Error)."},
      {QStringLiteral("http://127.0.0.1:%1/page.htm").arg(closedPort()),
       "The server refused the connection."},
      {QStringLiteral("http://no-such-host.invalid/"), "The host was not found."},
  };
  // The 404 and 500 texts use the reason phrase the server sends, and a .invalid host never
  // resolves. No error body may be kept in bytes().
  for (const Case &c : cases) {
    fetch(c.address);
    EXPECT_EQ(download.outcome(), Outcome::Failed) << c.address.toStdString();
    EXPECT_EQ(download.failure(), c.failure) << c.address.toStdString();
    EXPECT_TRUE(download.bytes().isEmpty()) << c.address.toStdString();
  }
}

TEST_F(Download, ASilentServerRunsOutOfTime) {
  // 300 ms against /silent, which never writes a byte.
  download.setTimeout(300);
  fetch(server.url(QStringLiteral("/silent")));
  EXPECT_EQ(download.outcome(), Outcome::Failed);
  EXPECT_EQ(download.failure(), QStringLiteral("The server did not answer in time."));
}

TEST_F(Download, RedirectsAreFollowedToThePage) {
  fetch(server.url(QStringLiteral("/moved")));
  EXPECT_EQ(download.outcome(), Outcome::Complete);
  // The body /ok answers with, not the 301's body.
  EXPECT_EQ(download.bytes(), QByteArray("<html><body>200</body></html>"));
  EXPECT_EQ(download.finalAddress(), QUrl(server.url(QStringLiteral("/ok"))));
}

TEST_F(Download, ACancelledDownloadKeepsTheBlocksThatCame) {
  QByteArray body;
  for (int i = 0; body.size() < 10000; ++i) body += "<p>line " + QByteArray::number(i) + "</p>\n";
  // The headers announce the full body of over 10000 bytes, but only two blocks go out; the rest
  // waits for releasePages.
  server.setPage("/slow.htm", 200, "Content-Type: text/html\r\n", body, 2 * PageDownload::kBlock);
  QList<qint64> received;
  // bytes is the running total received so far; total is the announced Content-Length.
  QObject::connect(&download, &PageDownload::blockReceived, [&](qint64 bytes, qint64 total) {
    received << bytes;
    EXPECT_EQ(total, body.size());
    // Two blocks came and the rest is held back: the user stops it here.
    if (bytes == 2 * PageDownload::kBlock) download.cancel();
  });
  fetch(server.url(QStringLiteral("/slow.htm")));
  EXPECT_EQ(download.outcome(), Outcome::Cancelled);
  EXPECT_EQ(download.bytes(), body.left(2 * PageDownload::kBlock));
  EXPECT_EQ(received.last(), 2 * PageDownload::kBlock);
  // The running total grows by at most one block per report.
  for (int i = 1; i < received.size(); ++i) EXPECT_LE(received[i] - received[i - 1], PageDownload::kBlock);
  // Lets go of the held rest; after the cancel, the connection may already be gone.
  server.releasePages();
}

}  // namespace
