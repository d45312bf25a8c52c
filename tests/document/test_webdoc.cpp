/*
 * A real page view, webDoc, is driven through loading, history, crashes, offline mode, local file
 * access, link hovering and printing. Each test waits on the view's signals for at most
 * kLoadTimeout. CountingServer answers on the loopback address so tests can see whether any
 * request left the view. PageView gives every test a temporary folder and a 400×300 webDoc, and
 * TearDown clears the class-wide printer chooser.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>

#include "document/webdoc.h"

namespace {

using qv::webDoc;

// Every wait below is bounded by this many milliseconds.
constexpr int kLoadTimeout = 30000;

// An HTTP server on 127.0.0.1 that answers every request with one small titled page and counts
// the connections made to it.
class CountingServer : public QObject {
 public:
  CountingServer() {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      // One newConnection signal can stand for several queued sockets, so the loop drains them all
      // and counts each one.
      while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++connections;
        // On incoming data the request is read and discarded. The same HTTP/1.0 page with
        // Content-Length and "Connection: close" is written back, and the socket is closed and
        // later deleted.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          socket->readAll();
          const QByteArray body = "<html><head><title>Served</title></head><body>hi</body></html>";
          socket->write(
              "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
              QByteArray::number(body.size()) + "\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    m_server.listen(QHostAddress::LocalHost);
  }
  QString address(const QString &path = "/") const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
  }
  bool listening() const { return m_server.isListening(); }
  int connections = 0;

 private:
  QTcpServer m_server;
};

class PageView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The size is set before any show, so the view gets a real area when it is first exposed.
    doc.resize(400, 300);
  }
  // The chooser is class-wide, and the print test's lambda refers to its own locals. It must not
  // outlive that test.
  void TearDown() override { webDoc::setPrinterChooser(nullptr); }

  QString writePage(const QString &name, const QByteArray &html) {
    QFile file(dir.filePath(name));
    // Truncate lets a second writePage of the same name replace the page, which the refresh test
    // relies on.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(html);
    return file.fileName();
  }
  static QByteArray titled(const QByteArray &title, const QByteArray &body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
  }
  // Waits until the page view reports a finished load whose address ends as given.
  bool completes(const std::function<void()> &action, const QString &addressEnd) {
    // The spy exists before the action runs, so a completion emitted during the action is caught.
    // Any recorded completion with the right address end counts, since other loads may finish
    // around it.
    QSignalSpy spy(&doc, &webDoc::DocumentComplete);
    action();
    return QTest::qWaitFor(
        [&] {
          for (const QList<QVariant> &args : spy)
            if (args.at(0).toString().endsWith(addressEnd)) return true;
          return false;
        },
        kLoadTimeout);
  }
  bool showPage(const QString &address, const QString &addressEnd) {
    // Only the first call shows the widget and waits for it to be exposed. Later calls just
    // navigate.
    if (!doc.isVisible()) {
      doc.show();
      if (!QTest::qWaitForWindowExposed(&doc)) return false;
    }
    return completes([&] { doc.Navigate(address); }, addressEnd);
  }

  QTemporaryDir dir;
  webDoc doc;
};

// Before the first show, Navigate only records the address, which LocationURL reports as a file
// URL. Refresh and GoBack do nothing, no web view exists yet, and printing fails.
TEST_F(PageView, NeverShownStartsNoBrowser) {
  const QString page = writePage("never.htm", titled("Never"));
  EXPECT_EQ(doc.LocationURL(), "about:blank");
  doc.Navigate(page);
  doc.Refresh();
  doc.GoBack();
  EXPECT_FALSE(doc.hasView());
  EXPECT_EQ(doc.view(), nullptr);
  EXPECT_TRUE(doc.findChildren<QWebEngineView *>().isEmpty());
  EXPECT_EQ(doc.LocationURL(), QUrl::fromLocalFile(page).toString());
  EXPECT_FALSE(doc.ExecWB(webDoc::ExecPrint, webDoc::PrintDirect)) << "nothing shown, nothing to print";

  // The first show makes the view and loads what was asked for meanwhile.
  QSignalSpy titles(&doc, &webDoc::TitleChange);
  // Showing creates the view and loads the address recorded before the show.
  EXPECT_TRUE(completes([&] { doc.show(); }, "never.htm"));
  EXPECT_TRUE(doc.hasView());
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "Never"; }, kLoadTimeout));
  EXPECT_EQ(titles.last().at(0).toString(), "Never");
}

TEST_F(PageView, AKilledPageProcessLeavesANoticeAndTryAgainBringsThePageBack) {
  const QString page = writePage("killed.htm", titled("Killed"));
  ASSERT_TRUE(showPage(page, "killed.htm"));
  QWebEnginePage *engine = qobject_cast<QWebEngineView *>(doc.view())->page();
  // The process id reads as 0 until the page's render process is running, so killing waits for a
  // positive id.
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine->renderProcessPid() > 0; }, kLoadTimeout));
  ASSERT_EQ(::kill(static_cast<pid_t>(engine->renderProcessPid()), SIGKILL), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.showsStoppedNotice(); }, kLoadTimeout));
  // The view is hidden and a notice with a "tryAgain" button takes its place. The button is found
  // by its object name.
  EXPECT_FALSE(doc.view()->isVisible());
  auto *again = doc.findChild<QPushButton *>(QStringLiteral("tryAgain"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());

  EXPECT_TRUE(completes([&] { again->click(); }, "killed.htm"));
  EXPECT_FALSE(doc.showsStoppedNotice());
  EXPECT_TRUE(doc.view()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "Killed"; }, kLoadTimeout));

  // The preview shown anew (F12 after editing) brings the page back as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine->renderProcessPid() > 0; }, kLoadTimeout));
  ASSERT_EQ(::kill(static_cast<pid_t>(engine->renderProcessPid()), SIGKILL), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.showsStoppedNotice(); }, kLoadTimeout));
  // Navigating after a crash brings the page back too, without the button.
  EXPECT_TRUE(completes([&] { doc.Navigate(page); }, "killed.htm"));
  EXPECT_FALSE(doc.showsStoppedNotice());
  EXPECT_TRUE(doc.view()->isVisible());
}

TEST_F(PageView, LoadsALocalFileNamedWithBlanks) {
  const QString page = writePage("my page.htm", titled("Blank name"));
  QString written = page;
  written.replace(' ', "%20");
  ASSERT_TRUE(showPage(written, "my%20page.htm"));
  EXPECT_EQ(doc.LocationURL(), "file://" + written);
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "Blank name"; }, kLoadTimeout));
}

TEST_F(PageView, RefreshReadsTheFileAgain) {
  const QString page = writePage("r.htm", titled("Before"));
  ASSERT_TRUE(showPage(page, "r.htm"));
  writePage("r.htm", titled("After"));
  // The spy starts after the first load, so its last title comes from the refresh.
  QSignalSpy titles(&doc, &webDoc::TitleChange);
  ASSERT_TRUE(completes([&] { doc.Refresh(); }, "r.htm"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "After"; }, kLoadTimeout));
  EXPECT_EQ(titles.last().at(0).toString(), "After");
}

TEST_F(PageView, HistoryMovesAndReportsForwardAndBack) {
  const QString first = writePage("one.htm", titled("One"));
  const QString second = writePage("two.htm", titled("Two"));
  QSignalSpy commands(&doc, &webDoc::CommandStateChange);
  ASSERT_TRUE(showPage(first, "one.htm"));
  ASSERT_TRUE(showPage(second, "two.htm"));
  EXPECT_TRUE(doc.canGoBack());
  EXPECT_FALSE(doc.canGoForward());
  ASSERT_FALSE(commands.isEmpty());
  // After the second page, the latest command state says Back is available.
  EXPECT_EQ(commands.last(), (QList<QVariant>{webDoc::CommandBack, true}));

  commands.clear();
  // Back and Forward states can arrive in any order, so contains is used instead of last.
  ASSERT_TRUE(completes([&] { doc.GoBack(); }, "one.htm"));
  EXPECT_TRUE(doc.LocationURL().endsWith("one.htm"));
  EXPECT_TRUE(commands.contains(QList<QVariant>{webDoc::CommandForward, true}));
  EXPECT_FALSE(doc.canGoBack());
  EXPECT_TRUE(commands.contains(QList<QVariant>{webDoc::CommandBack, false}));

  commands.clear();
  ASSERT_TRUE(completes([&] { doc.GoForward(); }, "two.htm"));
  EXPECT_TRUE(commands.contains(QList<QVariant>{webDoc::CommandForward, false}));
  EXPECT_TRUE(commands.contains(QList<QVariant>{webDoc::CommandBack, true}));
}

TEST_F(PageView, OfflineRefusesEveryRequestThatLeavesTheMachine) {
  CountingServer server;
  ASSERT_TRUE(server.listening());
  EXPECT_TRUE(doc.Offline()) << "a page view starts offline";

  // A page address, and a local page that pulls a picture and a script from the server.
  ASSERT_TRUE(showPage(server.address("/page.htm"), "page.htm"));
  // The server's page never arrives. A page titled "Offline" replaces it but keeps the address
  // that was asked for.
  EXPECT_NE(doc.title(), "Served");
  // The refused page is replaced by one that says why, under the address asked for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "Offline"; }, kLoadTimeout));
  EXPECT_EQ(doc.LocationURL(), server.address("/page.htm"));
  const QString local = writePage(
      "pulls.htm", titled("Local", "<img src='" + server.address("/p.png").toUtf8() + "'><script src='" +
                                       server.address("/s.js").toUtf8() + "'></script>"));
  ASSERT_TRUE(showPage(local, "pulls.htm"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "Local"; }, kLoadTimeout));
  // Zero connections covers both the refused page and the picture and script the local page asks
  // for.
  EXPECT_EQ(server.connections, 0);

  doc.setOffline(false);
  EXPECT_FALSE(doc.Offline());
  ASSERT_TRUE(showPage(server.address("/page.htm"), "page.htm"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc.title() == "Served"; }, kLoadTimeout));
  // At least one connection, since a browser may open more than one to the same server.
  EXPECT_GE(server.connections, 1);
}

TEST_F(PageView, APageFromTheWebCannotReadLocalFiles) {
  writePage("secret.txt", "secret");
  // The script tries a synchronous read of a file next to the page and reports the outcome in the
  // title: "read secret" or "refused".
  const QString page = writePage(
      "reader.htm", titled("Waiting", "<script>var x = new XMLHttpRequest();"
                                      "try { x.open('GET', 'secret.txt', false); x.send();"
                                      "  document.title = 'read ' + x.responseText; }"
                                      "catch (e) { document.title = 'refused'; }</script>"));
  // A page of the user's own may; one that came from the web may not.
  for (const bool access : {true, false}) {
    // Each pass uses a new view, so the access flag is set before its view exists and its first
    // page loads.
    webDoc view;
    view.resize(400, 300);
    view.setLocalFileAccess(access);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy done(&view, &webDoc::DocumentComplete);
    view.Navigate(page);
    ASSERT_TRUE(done.wait(kLoadTimeout));
    const QString wanted = access ? QStringLiteral("read secret") : QStringLiteral("refused");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.title() == wanted; }, kLoadTimeout))
        << "access " << access << ": " << view.title().toStdString();
  }
}

TEST_F(PageView, HoveringALinkReportsItsAddressAndThePointer) {
  const QString target = writePage("target.htm", titled("Target"));
  const QString page = writePage(
      "links.htm",
      titled("Links", "<a href='target.htm' style='display:block;width:400px;height:300px'>go</a>"));
  ASSERT_TRUE(showPage(page, "links.htm"));
  QSignalSpy status(&doc, &webDoc::StatusTextChange);
  QSignalSpy moves(&doc, &webDoc::PageMouseMove);
  // Mouse events go to the focus proxy of the view, the widget that renders the page.
  QWidget *render = doc.view()->focusProxy();
  ASSERT_NE(render, nullptr);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // x moves between 40 and 46, so consecutive moves go to different points until a status
        // text arrives.
        QTest::mouseMove(render, QPoint(40 + moves.count() % 7, 40));
        return !status.isEmpty();
      },
      kLoadTimeout));
  // The status text is the hovered link's address. It is compared as a URL with the target file.
  EXPECT_EQ(QUrl(status.last().at(0).toString()), QUrl::fromLocalFile(target));
  ASSERT_FALSE(moves.isEmpty());
  EXPECT_EQ(moves.first().at(0).toPoint().y(), 40);
}

TEST_F(PageView, PrintsThroughTheChosenPrinter) {
  ASSERT_TRUE(showPage(writePage("print.htm", titled("Print", "<h1>Printed page</h1>")), "print.htm"));
  const QString pdf = dir.filePath("out.pdf");
  std::vector<bool> asked;
  bool accept = false;
  // The chooser stands in for the print dialog. It records whether the user was to be asked, sends
  // output to a PDF in the temporary folder, and returns accept.
  webDoc::setPrinterChooser([&](QPrinter &printer, bool ask, QWidget *) {
    asked.push_back(ask);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(96);
    return accept;
  });

  // When asked and declined, ExecWB fails and no file appears.
  EXPECT_FALSE(doc.ExecWB(webDoc::ExecPrint, webDoc::PrintAskUser)) << "cancelled in the dialog";
  // Command 5 is not ExecPrint, so the chooser is not called and asked stays {true}.
  EXPECT_FALSE(doc.ExecWB(5, webDoc::PrintDirect)) << "not a print command";
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_FALSE(QFile::exists(pdf));

  accept = true;
  QSignalSpy finished(&doc, &webDoc::PrintFinished);
  ASSERT_TRUE(doc.ExecWB(webDoc::ExecPrint, webDoc::PrintDirect));
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  // While the first direct job is still running, another print is refused.
  EXPECT_FALSE(doc.ExecWB(webDoc::ExecPrint, webDoc::PrintDirect)) << "one job at a time";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, kLoadTimeout));
  // The first PrintFinished argument is true, and the output file starts with the PDF signature
  // "%PDF".
  EXPECT_TRUE(finished.first().at(0).toBool());
  QFile out(pdf);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(out.read(5).startsWith("%PDF"));

  // Once done, the next job may start.
  EXPECT_TRUE(doc.ExecWB(webDoc::ExecPrint, webDoc::PrintAskUser));
  EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 2; }, kLoadTimeout));
}

}  // namespace
