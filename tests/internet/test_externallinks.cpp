#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "internet/externallinks.h"
#include "loopbackserver.h"

namespace {

using qv::ExternalLinkChecker;

// Upper bound in milliseconds for each wait on a signal or condition.
constexpr int kWait = 30000;

struct Verdict {
  QString text;
  bool broken;
};

class ExternalLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    bypassProxies();
    ASSERT_TRUE(server.listening());
  }

  // Checks the addresses and waits for the end; each address's verdict, and how often `checked` came.
  QHash<QString, Verdict> run(const QStringList &addresses, int *reports = nullptr) {
    QSignalSpy checked(&checker, &ExternalLinkChecker::checked);
    QSignalSpy finished(&checker, &ExternalLinkChecker::finished);
    checker.check(addresses);
    // Running must show right after check() returns and must be over once finished has come.
    EXPECT_TRUE(checker.isRunning());
    EXPECT_TRUE(finished.wait(kWait));
    EXPECT_FALSE(checker.isRunning());
    QHash<QString, Verdict> verdicts;
    // A repeated address overwrites its entry, which is why reports counts the signals themselves.
    for (const QList<QVariant> &args : checked)
      verdicts.insert(args.at(0).toString(), {args.at(1).toString(), args.at(2).toBool()});
    if (reports) *reports = int(checked.size());
    EXPECT_EQ(finished.size(), 1);
    return verdicts;
  }

  // The probe gets a port from the system and closes it when it is destroyed on return, so no one
  // listens there afterwards.
  static int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
  }

  LoopbackServer server{{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}};
  ExternalLinkChecker checker;
};

TEST_F(ExternalLinks, EachKindOfAnswerGetsItsVerdict) {
  struct Case {
    QString address;
    QString verdict;
    bool broken;
  };
  const QString ok = server.url("/ok");
  const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
  // /chain/5 takes five 307s to reach /chain/0, and the verdict names that last target. /chain/6
  // needs six, one more than is followed. For the uppercase HTTP case, the port is the part of
  // url("") after its last colon.
  const QList<Case> cases = {
      {ok, "OK.", false},
      {server.url("/moved"), "Moved (301) to " + ok, false},
      {server.url("/elsewhere"), "Moved (302) to " + server.url("/ok", 1), false},
      {server.url("/chain/5"), "Moved (307) to " + server.url("/chain/0"), false},
      {server.url("/chain/6"), "Too many redirects (more than 5).", true},
      {server.url("/loop"), "Too many redirects (more than 5).", true},
      {server.url("/moved-to-missing"), "Not found (404).", true},
      {server.url("/missing"), "Not found (404).", true},
      {server.url("/broken"), "Server error (500).", true},
      {server.url("/forbidden"), "Refused (403).", true},
      {server.url("/nohead"), "OK.", false},
      {server.url("/nohead-endless"), "OK.", false},
      {server.url("/closeonhead"), "OK.", false},
      {server.url("/silent"), "No answer.", true},
      {closed, "No answer.", true},
      {QStringLiteral("HTTP://127.0.0.1:%1/ok").arg(server.url("").section(':', -1)), "OK.", false},
      {QStringLiteral("http://"), "Not a valid address.", true},
      {QStringLiteral("mailto:someone@example.com"), "Not checked (not a web address).", false},
      {QStringLiteral("ftp://127.0.0.1/file.zip"), "Not checked (not a web address).", false},
      {QStringLiteral("pictures/logo.png"), "Not checked (not a web address).", false},
  };
  QStringList addresses;
  for (const Case &c : cases) addresses << c.address;
  // A short timeout so that /silent and the closed port end quickly in "No answer.".
  checker.setTimeout(500);

  const QHash<QString, Verdict> verdicts = run(addresses);

  for (const Case &c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    // Every address must get a verdict, even one that is not checked.
    ASSERT_TRUE(verdicts.contains(c.address));
    EXPECT_EQ(verdicts[c.address].text, c.verdict);
    EXPECT_EQ(verdicts[c.address].broken, c.broken);
  }
}

TEST_F(ExternalLinks, AsksWithHeadAndFallsBackToGetOnlyWhereHeadIsRefused) {
  run({server.url("/ok"), server.url("/nohead"), server.url("/closeonhead"), server.url("/missing")});

  const QStringList requests = server.requests();
  // /ok answers HEAD, so no GET follows. A 404 on HEAD is taken as the answer, not as HEAD being
  // refused.
  EXPECT_EQ(requests.count("HEAD /ok"), 1);
  EXPECT_EQ(requests.count("GET /ok"), 0);
  EXPECT_EQ(requests.count("GET /missing"), 0);
  // Qt itself may ask again once on a connection closed before any answer; the GET comes after all that.
  for (const QString path : {"/nohead", "/closeonhead"}) {
    // The leading space and the end anchor match only this exact path, whatever the method.
    const QStringList asked = requests.filter(QRegularExpression(" " + path + "$"));
    ASSERT_FALSE(asked.isEmpty()) << path.toStdString();
    EXPECT_EQ(asked.first(), "HEAD " + path);
    EXPECT_EQ(asked.last(), "GET " + path);
    EXPECT_EQ(asked.count("GET " + path), 1) << path.toStdString();
  }
}

TEST_F(ExternalLinks, ChecksAndReportsARepeatedAddressOnce) {
  const QString ok = server.url("/ok");
  const QString mail = QStringLiteral("mailto:someone@example.com");
  int reports = 0;
  run({ok, mail, ok, mail, ok}, &reports);
  // Five addresses but only two distinct ones: one report each, and /ok is asked once.
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(server.requests(), QStringList{"HEAD /ok"});
}

TEST_F(ExternalLinks, NamesItselfAndKeepsNoCookie) {
  // The cookie set on the way must not come back with the request it redirects to.
  EXPECT_EQ(run({server.url("/cookie")}).value(server.url("/cookie")).text,
            "Moved (302) to " + server.url("/ok"));
  // The redirect is followed once, to /ok, which answers 200.
  EXPECT_EQ(server.requests(), (QStringList{"HEAD /cookie", "HEAD /ok"}));
  EXPECT_TRUE(server.allHeaders().contains("User-Agent: Quorvel/"));
  // Lowercased, so the Cookie header matches however its name is spelled.
  EXPECT_FALSE(server.allHeaders().toLower().contains("cookie: visitor"));
}

// Six listeners: 127.0.0.1 twice on different ports, and four other loopback addresses. The limit per
// host goes by the host name alone, so both ports of 127.0.0.1 share it.
TEST(ExternalLinksLimits, NoMoreThanTwoAtOnceOnAHostAndEightInAll) {
  // This test has no fixture, so it clears the proxy variables itself.
  for (const char *name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
  LoopbackServer server({"127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"});
  ASSERT_TRUE(server.listening());
  ExternalLinkChecker checker;
  // Two minutes, so no held request times out while the test holds it.
  checker.setTimeout(120000);
  QStringList addresses;
  for (int listener = 0; listener < server.listeners(); ++listener)
    for (int i = 0; i < 3; ++i) addresses << server.url(QStringLiteral("/hold/%1").arg(i), listener);
  QSignalSpy checked(&checker, &ExternalLinkChecker::checked);
  QSignalSpy finished(&checker, &ExternalLinkChecker::finished);

  checker.check(addresses);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.held() >= 8; }, kWait));
  // Time for a request beyond the limits to show up, were one sent.
  QTest::qWait(300);
  // Still 8 after the pause, so no ninth request went out.
  EXPECT_EQ(server.held(), 8);
  // Each round answers all held requests with 200, then waits for the next ones to arrive or for
  // the check to finish.
  while (finished.isEmpty() && checked.size() < addresses.size()) {
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.held() > 0 || !finished.isEmpty(); }, kWait));
    QTest::qWait(100);
  }

  EXPECT_EQ(server.mostHeld(), 8);
  const QHash<QString, int> perAddress = server.mostHeldPerAddress();
  for (auto it = perAddress.begin(); it != perAddress.end(); ++it)
    EXPECT_LE(it.value(), 2) << it.key().toStdString();
  EXPECT_EQ(perAddress.value("127.0.0.1"), 2);
  EXPECT_EQ(checked.size(), addresses.size());
  for (const QList<QVariant> &args : checked) EXPECT_EQ(args.at(1).toString(), "OK.");
  EXPECT_EQ(finished.size(), 1);
}

TEST_F(ExternalLinks, CancelStopsEverythingAndFinishesOnce) {
  QSignalSpy checked(&checker, &ExternalLinkChecker::checked);
  QSignalSpy finished(&checker, &ExternalLinkChecker::finished);
  QStringList addresses{"mailto:someone@example.com"};
  for (int i = 0; i < 6; ++i) addresses << server.url(QStringLiteral("/hold/%1").arg(i));

  checker.check(addresses);
  // Six /hold requests go to one host; the per-host limit lets only two reach the server.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.held() == 2; }, kWait));
  // This count may already include the mailto report, which needs no request.
  const int reportedBefore = int(checked.size());
  checker.cancel();
  EXPECT_FALSE(checker.isRunning());
  EXPECT_EQ(finished.size(), 1);

  // Answers that arrive after all are ignored, and what was waiting is never asked for.
  server.releaseHeld();
  QTest::qWait(500);
  EXPECT_EQ(checked.size(), reportedBefore);
  EXPECT_EQ(finished.size(), 1);
  // Only the two held requests ever reached the server.
  EXPECT_EQ(server.requests().size(), 2);

  // Cancelled before it got going: nothing at all is reported or asked.
  checker.check({server.url("/ok"), "mailto:someone@example.com"});
  checker.cancel();
  QTest::qWait(300);
  EXPECT_EQ(checked.size(), reportedBefore);
  // finished still comes for the cancelled check, making two in all.
  EXPECT_EQ(finished.size(), 2);
  EXPECT_EQ(server.requests().size(), 2);

  // And it works again afterwards.
  EXPECT_EQ(run({server.url("/ok")}).value(server.url("/ok")).text, "OK.");
}

}  // namespace
