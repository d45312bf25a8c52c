// File > URL... and Extras > Look for Updates in a real frame, against a web server of the test's
// own on 127.0.0.1.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/version.h"
#include "document/webdoc.h"
#include "internet/frmcancelurl.h"
#include "internet/frmenterurl.h"
#include "internet/frmupdate.h"
#include "internet/pagedownload.h"
#include "loopbackserver.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/windowbar.h"
#include "mainwindow/lifecycle/internetcommands.h"
#include "mainwindow/lifecyclefixture.h"
#include "support/recordeddesktop.h"

namespace {

using qv::PromptAnswer;

// Answers the first modal dialog of type T from a timer of the dialog's own event loop, not from a
// wait of its own: the command shows its windows one after the other, and a wait for a later one
// would hold the earlier one's loop open. The answer must close the dialog.
template <class T>
class WhenShown {
 public:
  // The poll runs on a timer, so it also fires inside the nested event loop of any modal dialog
  // the command opens. The object must therefore exist before the command runs and live until the
  // command returns.
  explicit WhenShown(std::function<void(T &)> answer) : m_answer(std::move(answer)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      // If the modal widget is of another type, or there is none, the poll keeps running. Only the
      // first dialog of type T gets the answer.
      if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
        // The timer stops before the answer runs, so the answer runs once, and a later dialog of
        // the same type is not answered.
        m_poll.stop();
        m_seen = true;
        m_answer(*dialog);
        // Rejecting a dialog that the answer left open lets its exec return, so the test fails
        // here instead of hanging in that loop.
        if (dialog->isVisible()) {
          ADD_FAILURE() << "the dialog stayed open after its answer";
          dialog->done(QDialog::Rejected);
        }
      }
    });
    m_poll.start(20);
  }
  // This check runs at the end of the enclosing scope, after the command has returned. A dialog
  // that never appeared fails the test here.
  ~WhenShown() { EXPECT_TRUE(m_seen) << "the dialog to answer never showed"; }

 private:
  std::function<void(T &)> m_answer;
  QTimer m_poll;
  // This flag is set only when a dialog of type T was found and answered, and only the destructor
  // reads it.
  bool m_seen = false;
};

class InternetTest : public qvtest::LifecycleTest {
 protected:
  // The base fixture is set up first. The listening check comes last, so a server that could not
  // bind stops the test before any frame is started.
  void SetUp() override {
    LifecycleTest::SetUp();
    bypassProxies();
    ASSERT_TRUE(server.listening());
  }
  // The update address given through the environment is removed before the base teardown, so a
  // test that set it does not pass it on to the next test.
  void TearDown() override {
    qunsetenv("QUORVEL_UPDATE_ADDRESS");
    LifecycleTest::TearDown();
  }

  // The command is looked up by its registry id and triggered at once, so any dialog it opens runs
  // inside this call. A WhenShown for that dialog has to be built before it.
  void run(const char *id) { frame->commands()->action(QLatin1String(id))->trigger(); }

  // File > URL... with the address (and file name) typed into the dialog and "Open" clicked.
  void openUrl(const QString &address, const QString &saveAs = QString()) {
    // With the address field still empty, Open starts disabled. A typed save name is expected to
    // tick chkSave on its own, and an empty name, which keyClicks types as nothing, leaves it
    // clear.
    const WhenShown<qv::frmEnterURL> answer([&](qv::frmEnterURL &dialog) {
      EXPECT_FALSE(dialog.cmdOpen()->isEnabled());
      QTest::keyClicks(dialog.txtAddress(), address);
      QTest::keyClicks(dialog.txtSaveAs(), saveAs);
      EXPECT_EQ(dialog.chkSave()->isChecked(), !saveAs.isEmpty());
      dialog.cmdOpen()->click();
    });
    run("file.open.url");
  }

  // This reads the status panel keyed "Browser". It is empty after a full download and holds the
  // partial-page notice after a cancel.
  QString browserPanel() const { return frame->statusPanels()->panelText(QStringLiteral("Browser")); }

  LoopbackServer server;
};

// The page names its code page only in its META tag. The Content-Type the server sends below has
// no charset, so the decoding must come from the page itself.
const QByteArray kLatinPage =
    "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></HEAD>\r\n"
    "<BODY>Gr\xFC\xDF\x65 \x96 \x80 5</BODY></HTML>\r\n";

TEST_F(InternetTest, APageOpensAsANewDocumentAndItsSavedCopyHoldsTheBytesThatCame) {
  start();
  server.setPage("/latin.htm", 200, "Content-Type: text/html\r\n", kLatinPage);
  const QString target = path(QStringLiteral("site/latin.htm"));
  // Typing a save name makes the download be written to target as well as opened.
  openUrl(server.url(QStringLiteral("/latin.htm")), target);
  ASSERT_TRUE(active());
  EXPECT_EQ(active()->editor()->Text(),
            QStringLiteral("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=windows-1252\"></HEAD>\r\n<BODY>Grüße – € 5</BODY></HTML>\r\n"));
  // The file holds the bytes as they came, not the editor's text written back in another encoding.
  EXPECT_EQ(read(target), kLatinPage);
  // The page is an ordinary file document now, under its name in the window bar and project.
  EXPECT_EQ(active()->Filename(), target);
  EXPECT_EQ(frame->windowBar()->keys(), QStringList{target});
  EXPECT_EQ(frame->project()->ProjectFiles(), QStringList{target});
  // Even with a file name, a downloaded page gets no local file access in its page view.
  EXPECT_FALSE(active()->pageView()->localFileAccess());
  EXPECT_TRUE(browserPanel().isEmpty());

  // Without a name the page stays new; Save as writes the same bytes, and a changed text in
  // the page's own code page.
  openUrl(server.url(QStringLiteral("/latin.htm")));
  EXPECT_TRUE(active()->Filename().isEmpty());
  const QString copy = path(QStringLiteral("site/copy.htm"));
  // The planned name answers the file dialog that FileSaveAs opens.
  dialogs.planFile(copy);
  ASSERT_TRUE(life->FileSaveAs());
  EXPECT_EQ(read(copy), kLatinPage);
  active()->editor()->setText(active()->editor()->Text() + QStringLiteral("ä"));
  active()->SaveFile(copy, 0);
  // The added character comes out as one more byte after the original bytes, so the page's own
  // code page is used for the save, not UTF-8.
  EXPECT_EQ(read(copy), kLatinPage + "\xE4");
}

TEST_F(InternetTest, AFailedDownloadSaysWhatFailedAndOpensNothing) {
  start();
  // No page is set for this path, so the loopback server answers 404.
  const QString missing = server.url(QStringLiteral("/missing.htm"));
  prompts.plan(PromptAnswer::Ok);
  openUrl(missing);
  EXPECT_EQ(prompts.texts(), QStringList{"Can't open this Site.\r\n\r\n" + missing +
                                         "\r\nThe server answered 404 (Not Found)."});
  EXPECT_TRUE(life->documents().isEmpty());
}

TEST_F(InternetTest, ACancelledDownloadOpensThePartThatCameAndSaysSo) {
  start();
  QByteArray body;
  // The loop appends numbered paragraphs until the body holds at least 10000 bytes, far more than
  // the 2 * kBlock that are sent before delivery stops.
  for (int i = 0; body.size() < 10000; ++i) body += "<P>line " + QByteArray::number(i) + "</P>\r\n";
  // The last argument cuts delivery off after 2 * kBlock bytes. The rest waits for releasePages,
  // so the download is still running when Cancel is clicked.
  server.setPage("/slow.htm", 200, "Content-Type: text/html; charset=utf-8\r\n", body,
                 2 * qv::PageDownload::kBlock);
  const QString address = server.url(QStringLiteral("/slow.htm"));
  const WhenShown<qv::frmCancelURL> cancel([](qv::frmCancelURL &window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Open URL"));
    // The test waits until the progress bar shows exactly 2 * kBlock, so the cancel comes after
    // every sent byte has arrived and the partial text is known to the byte.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.progress()->value() == 2 * qv::PageDownload::kBlock; }));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  });
  openUrl(address);
  // The held part is released only after the command has returned.
  server.releasePages();
  ASSERT_TRUE(active());
  // The body is plain ASCII, so fromLatin1 of its first 2 * kBlock bytes is exactly the text the
  // editor should hold.
  EXPECT_EQ(active()->editor()->Text(), QString::fromLatin1(body.left(2 * qv::PageDownload::kBlock)));
  // The 4096 in the notice equals 2 * kBlock, the bytes that came before the cancel.
  EXPECT_EQ(browserPanel(),
            "Partial page: the download from " + address + " was cancelled after 4096 bytes.");
}

TEST_F(InternetTest, ATypedFileNameMustBeWholeAndReplacesAFileOnlyWhenTheUserSaysSo) {
  start();
  const QString existing = write(QStringLiteral("site/old.htm"), "old");
  // The dialog is built directly, without the command, so each click on Open runs only its own
  // checks. Cancel() tells whether the dialog would stop at that click.
  qv::frmEnterURL dialog(frame.get(), &frame->insertion(), [](const QString &) { return false; });
  dialog.txtAddress()->setText(QStringLiteral("http://127.0.0.1/"));
  dialog.txtSaveAs()->setText(QStringLiteral("page.htm"));
  // "page.htm" has no path. The Ok answers the prompt that asks for a full path, and the dialog
  // stays cancelled.
  prompts.plan(PromptAnswer::Ok);
  dialog.cmdOpen()->click();
  EXPECT_TRUE(dialog.Cancel());
  dialog.txtSaveAs()->setText(existing);
  prompts.plan(PromptAnswer::No);
  dialog.cmdOpen()->click();
  EXPECT_TRUE(dialog.Cancel());
  prompts.plan(PromptAnswer::Yes);
  // The replace question is asked again on this click, and Yes lets the click through. That is why
  // three prompts are counted below.
  dialog.cmdOpen()->click();
  EXPECT_FALSE(dialog.Cancel());
  ASSERT_EQ(prompts.texts().size(), 3);
  EXPECT_TRUE(prompts.texts()[0].startsWith(QStringLiteral("Please give the file name with its full path")));
  EXPECT_EQ(prompts.texts()[1], "The file '" + existing + "' already exists.\r\nDo you want to replace it?");
  // Emptied, the name no longer asks for a save.
  dialog.txtSaveAs()->clear();
  EXPECT_FALSE(dialog.chkSave()->isChecked());
}

TEST_F(InternetTest, ABookmarkFileListsItsLinksAndAFragmentPointsIntoItself) {
  start();
  // The first link is absolute. The second is only a fragment and has to be resolved against the
  // bookmark file itself.
  const QString bookmarks = write(QStringLiteral("site/bookmarks.htm"),
                                  "<DL><DT><A HREF=\"https://example.org/\">Example</A>\r\n"
                                  "<DT><A HREF=\"#top\">Top</A></DL>\r\n");
  const QString shortcut =
      write(QStringLiteral("site/link.url"), "[InternetShortcut]\r\nURL=https://example.net/a\r\n");
  qv::frmEnterURL dialog(frame.get(), &frame->insertion(), [](const QString &) { return false; });
  EXPECT_FALSE(dialog.bookmarkFrame()->isVisibleTo(&dialog));
  // The saved height shows that making the bookmark frame visible also makes the dialog taller.
  const int small = dialog.height();
  dialog.readShortcutFile(shortcut);
  EXPECT_EQ(dialog.address(), QStringLiteral("https://example.net/a"));
  dialog.readBookmarkFile(bookmarks);
  EXPECT_TRUE(dialog.bookmarkFrame()->isVisibleTo(&dialog));
  EXPECT_GT(dialog.height(), small);
  EXPECT_EQ(dialog.lblFileName()->text(), bookmarks);
  ASSERT_EQ(dialog.lstNSBookmark()->count(), 2);
  EXPECT_EQ(dialog.lstNSBookmark()->item(0)->text(), QStringLiteral("Example"));
  dialog.lstNSBookmark()->setCurrentRow(0);
  EXPECT_EQ(dialog.address(), QStringLiteral("https://example.org/"));
  dialog.lstNSBookmark()->setCurrentRow(1);
  EXPECT_EQ(dialog.address(), QStringLiteral("file:///") + bookmarks.mid(1) + QStringLiteral("#top"));
}

TEST_F(InternetTest, TheUpdateCheckOffersOnlyANewerVersion) {
  // A build with its own update address would not look at the environment, so the loopback server
  // could not be reached and the test is skipped.
  if (qstrlen(qv::kUpdateAddress) != 0) GTEST_SKIP() << "this build checks its own update address";
  start();
  qputenv("QUORVEL_UPDATE_ADDRESS", server.url(QStringLiteral("/lfupdate.txt")).toUtf8());
  // The cases fix how versions compare: 0.1.0 and the two-part 0.1 both count as equal to the
  // running version, so a missing third part compares as zero.
  struct Case {
    const char *what;
    QByteArray file;
    QString said;  // empty: "Update found" shows
  } cases[] = {
      {"equal", "0.1.0;https://q.example/de.zip;https://q.example/en.zip",
       "No Updates found, you are using the newest version."},
      {"older", "0.0.9;https://q.example/de.zip;https://q.example/en.zip;Old news",
       "No Updates found, you are using the newest version."},
      {"two-part equal", "0.1;https://q.example/de.zip;https://q.example/en.zip",
       "No Updates found, you are using the newest version."},
      {"malformed", "zero.two;https://q.example/de.zip;https://q.example/en.zip",
       "The update information could not be read: its version \"zero.two\" is not a version number."},
      {"too short", "0.2.0;https://q.example/de.zip",
       "Can't open this Site.\r\n\r\n" + server.url(QStringLiteral("/lfupdate.txt")) +
           "\r\nThe reply holds no update information."},
  };
  for (const Case &c : cases) {
    server.setPage("/lfupdate.txt", 200, "Content-Type: text/plain\r\n", c.file);
    prompts.plan(PromptAnswer::Ok);
    run("extras.update");
    ASSERT_FALSE(prompts.texts().isEmpty()) << c.what;
    EXPECT_EQ(prompts.texts().last(), c.said) << c.what;
  }
  // There is exactly one prompt per case, so no file led to a second message or to none.
  EXPECT_EQ(prompts.texts().size(), int(std::size(cases)));
}

TEST_F(InternetTest, UpdateFoundShowsTheLinksAndTheNewsOnce) {
  if (qstrlen(qv::kUpdateAddress) != 0) GTEST_SKIP() << "this build checks its own update address";
  start();
  qputenv("QUORVEL_UPDATE_ADDRESS", server.url(QStringLiteral("/lfupdate.txt")).toUtf8());
  // Fields are split at semicolons: the version, the German link, the English link, then the news.
  // The line breaks before "https" and "Tables" sit at the start of a field.
  server.setPage("/lfupdate.txt", 200, "Content-Type: text/plain\r\n",
                 "0.10.0;file:///usr/bin/xterm;\r\nhttps://q.example/en.zip;Faster start;\r\nTables; now "
                 "with captions\r\n");
  qvtest::RecordedDesktop desktop;
  const WhenShown<qv::frmUpdate> answer([&](qv::frmUpdate &window) {
    EXPECT_EQ(window.lblMessage()->text(),
              QStringLiteral("A newer version is for download available as currently in use.\r\n"
                             "Click on one of the Links bellow to download the current version.\r\n"
                             "Current Version is 0.10.0"));
    EXPECT_EQ(window.newsFrame()->title(), QStringLiteral("News in Version 0.10.0:"));
    // The news frame stays hidden until cmdNews is clicked. The click also disables the button, so
    // the news can be shown only once.
    EXPECT_FALSE(window.newsFrame()->isVisible());
    const int small = window.height();
    window.cmdNews()->click();
    EXPECT_TRUE(window.newsFrame()->isVisible());
    EXPECT_GT(window.height(), small);
    EXPECT_FALSE(window.cmdNews()->isEnabled());
    // Each field after the English link becomes one news line ending in \n. The leading line break
    // of "\r\nTables" is dropped, the blank before "now" is kept, the last \r\n turns into \n, and
    // the semicolon splits the news into two lines.
    EXPECT_EQ(window.txtNews()->toPlainText(), QStringLiteral("Faster start\nTables\n now with captions\n"));
    // The English link opens in the browser; the German field is no web address and opens nothing.
    emit window.lblEN()->linkActivated(QStringLiteral("https://q.example/en.zip"));
    // A file URL in a link field is not handed to the desktop, and the label shows it as plain
    // text.
    emit window.lblDE()->linkActivated(QStringLiteral("file:///usr/bin/xterm"));
    EXPECT_EQ(window.lblDE()->text(), QStringLiteral("file:///usr/bin/xterm"));
    EXPECT_TRUE(window.isVisible());
    window.accept();
  });
  run("extras.update");
  EXPECT_EQ(desktop.requests(), QStringList{"address https://q.example/en.zip"});
}

TEST_F(InternetTest, ACancelledUpdateCheckEndsQuietly) {
  if (qstrlen(qv::kUpdateAddress) != 0) GTEST_SKIP() << "this build checks its own update address";
  start();
  qputenv("QUORVEL_UPDATE_ADDRESS", server.url(QStringLiteral("/lfupdate.txt")).toUtf8());
  // Cut off after its first block, the version would read "9".
  QByteArray file = "9" + QByteArray(qv::PageDownload::kBlock - 1, ' ');
  file += ".0;https://q.example/de.zip;https://q.example/en.zip";
  server.setPage("/lfupdate.txt", 200, "Content-Type: text/plain\r\n", file, qv::PageDownload::kBlock);
  const WhenShown<qv::frmCancelURL> cancel([](qv::frmCancelURL &window) {
    // Waiting for the full first block makes the cancel come only after the part that would read
    // as version "9" has arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.progress()->value() == qv::PageDownload::kBlock; }));
    window.close();  // the close box cancels too
  });
  run("extras.update");
  server.releasePages();
  // A cancelled check shows no message at all: no "no update" note and no read error about the cut
  // version.
  EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(InternetTest, WithoutAnUpdateAddressTheCheckSaysSo) {
  if (qstrlen(qv::kUpdateAddress) != 0) GTEST_SKIP() << "this build checks its own update address";
  start();
  prompts.plan(PromptAnswer::Ok);
  run("extras.update");
  EXPECT_EQ(prompts.texts(),
            QStringList{
                "No update address is configured in this build of Quorvel, so it cannot look for updates."});
}

}  // namespace
