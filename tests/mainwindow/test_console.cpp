// Find in files from the menu command to a hit opened at its line, with the real tool, and the
// output pane's pages as programs write into them.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include "core/processrunner.h"
#include "core/settingkeys.h"
#include "external/ffpaths.h"
#include "external/frmfindinfiles.h"
#include "external/stdshell.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/console/consolecommands.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/lifecyclefixture.h"
#include "support/dialoganswerer.h"
#include "support/recordedprocesses.h"

namespace {

using qv::OutputPage;

class ConsoleTest : public qvtest::LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    // runReading(true) is set in SetUp, so it is in place before any test body calls start() and
    // the frame starts its programs.
    processes.runReading(true);
    QDir(m_dir.path()).mkpath(QStringLiteral("site"));
    write(QStringLiteral("site/a.htm"), "<p>nothing here</p>\r\n");
    write(QStringLiteral("site/b.htm"), "<p>one</p>\r\n<p>a needle</p>\r\n<p>three</p>\r\n");
  }
  // The real tool in the program folder.
  void installTrawl() {
    // QFile::link fails when the name is already taken. A test that wrote a script under this name
    // first has to remove it before calling this.
    ASSERT_TRUE(QFile::link(QStringLiteral(QV_PROGRAM_DIR "trawl"), path(QStringLiteral("trawl"))));
  }
  // A tool of that name that only waits, or one that cannot be run.
  void installScript(const QByteArray &script, bool executable) {
    // When executable is false, the file keeps the permissions it was written with and is not
    // marked as runnable.
    write(QStringLiteral("trawl"), script);
    // Owner read and execute only. This is set after write() because write() is what creates the
    // file.
    if (executable) QFile(path(QStringLiteral("trawl"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  }
  // The result of of() is dereferenced without a check, so this is only called after start() has
  // built the frame.
  qv::ConsoleCommands &console() { return *qv::ConsoleCommands::of(*frame); }
  // Extras > "Find in files...", answered by the given steps and "Find".
  void findInFiles(const std::function<void(qv::frmFindInFiles &)> &fill) {
    // The answerer is held until this method returns, so it is still alive while trigger() shows
    // the modal dialog. fill runs on the open dialog first, and then the OK button is clicked.
    const auto answerer = qvtest::answerModal<qv::frmFindInFiles>([&](qv::frmFindInFiles &dialog) {
      fill(dialog);
      QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // ASSERT_TRUE stops the test if the registry reports that the command did not run.
    ASSERT_TRUE(frame->commands()->trigger(QStringLiteral("extras.findInFiles")));
  }
  void waitForSearch() {
    // Polls while events are processed, for up to 20000 ms, so the program's output reaches the
    // page before the test reads it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !console().searchRunning(); }, 20000));
  }
  // Double-clicks the first line of the page that holds the text.
  void doubleClickLine(OutputPage page, const QString &text) {
    // The page is shown first so its editor is laid out; otherwise cursorRect below would not give
    // a point inside the viewport.
    frame->output().showPage(page);
    QPlainTextEdit *edit = frame->outputPane()->pageText(page);
    frame->output().text(page);
    // Walks the page's blocks from the top, and only the first block that contains the text is
    // clicked.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
      if (!block.text().contains(text)) continue;
      QTextCursor at(block);
      edit->setTextCursor(at);
      // Scrolls the block into view, so the click point computed next lies inside the visible
      // viewport.
      edit->ensureCursorVisible();
      // The double click lands at the centre of the cursor rectangle at the start of the block,
      // which is on that line.
      QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
      return;
    }
    ADD_FAILURE() << "no line with " << text.toStdString();
  }
  QString statusText() const {
    // The Browser panel is where the tests read the search and check status messages.
    return frame->statusPanels()->panelText(qv::StatusPanels::keyOf(qv::StatusPanel::Browser));
  }

  qvtest::RecordedProcesses processes;
};

TEST_F(ConsoleTest, FindsInTheTickedFoldersAndOpensAHitAtItsLine) {
  installTrawl();
  start();
  frame->show();
  dialogs.planFolder(path(QStringLiteral("site")));
  findInFiles([&](qv::frmFindInFiles &dialog) {
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("chkProject"))->isEnabled());
    dialog.findChild<QLineEdit *>(QStringLiteral("txtFindWhat"))->setText(QStringLiteral("needle"));
    dialog.toolButton(QStringLiteral("New"))->trigger();
  });
  // Read before waitForSearch, so it shows the status while the tool is still running.
  EXPECT_EQ(statusText(), QStringLiteral("Searching in files..."));
  EXPECT_EQ(frame->outputPane()->currentPage(), OutputPage::SearchResults);
  waitForSearch();
  EXPECT_EQ(statusText(), QString());

  const QString profile = qv::appPaths().profileDir;
  // Exactly one program start is recorded: the tool found next to the program directory, given -cf
  // and the path of the config file in the profile.
  ASSERT_EQ(processes.starts().size(), 1u);
  EXPECT_EQ(processes.starts()[0].program, path(QStringLiteral("trawl")));
  EXPECT_EQ(processes.starts()[0].arguments,
            (QStringList{QStringLiteral("-cf"), profile + QStringLiteral("ff.cfg")}));
  // The config written for the tool lists the ticked folder, quoted, under [dirs], followed by
  // count=1, with CRLF line ends.
  EXPECT_TRUE(read(profile + QStringLiteral("ff.cfg"))
                  .contains("[dirs]\r\n1=\"" + path(QStringLiteral("site")).toUtf8() + "\"\r\ncount=1\r\n"));
  // The folder chosen through "New" is saved to the folder list with its tick set to true.
  EXPECT_EQ(qv::ReadSearchFolders(profile + QStringLiteral("ffpaths.dat")).folders,
            (QVector<qv::SearchFolder>{{path(QStringLiteral("site")), true}}));
  EXPECT_EQ(stored(QStringLiteral("FindInFiles"), QStringLiteral("FindWhat")), QStringLiteral("needle"));

  const QString hit = path(QStringLiteral("site/b.htm")) + QStringLiteral(": (2, 6): <p>a needle</p>");
  EXPECT_TRUE(frame->output().text(OutputPage::SearchResults).contains(hit + QLatin1Char('\n')));
  EXPECT_FALSE(frame->output().text(OutputPage::SearchResults).contains(QStringLiteral("a.htm:")));

  doubleClickLine(OutputPage::SearchResults, hit);
  // Double-clicking the hit opens b.htm and selects its whole second line.
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(active()->Filename(), path(QStringLiteral("site/b.htm")));
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("<p>a needle</p>"));

  // Lines that name no file that exists leave the document and its selection alone.
  frame->output().append(OutputPage::SearchResults,
                         QStringLiteral("/no/such/file.htm: (1, 1): x\r\nSearch is Casesensitive.\r\n"));
  doubleClickLine(OutputPage::SearchResults, QStringLiteral("/no/such/file.htm"));
  doubleClickLine(OutputPage::SearchResults, QStringLiteral("Search is Casesensitive."));
  // Only b.htm is open: the lines that do not name an existing file open nothing and raise no
  // prompt.
  EXPECT_EQ(captions().size(), 1);
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("<p>a needle</p>"));
  EXPECT_EQ(prompts.texts(), QStringList());

  // From the keyboard: the arrows move a caret in the page and Return opens the line it is in.
  active()->editor()->SetSel(qv::htmRange{});
  QPlainTextEdit *results = frame->outputPane()->searchResults();
  results->setFocus();
  QTest::keyClick(results, Qt::Key_Home, Qt::ControlModifier);
  // Moves down from the top until the caret's block holds the hit. The atEnd check stops the loop
  // if the hit is never found.
  while (!results->textCursor().block().text().contains(hit) && !results->textCursor().atEnd())
    QTest::keyClick(results, Qt::Key_Down);
  QTest::keyClick(results, Qt::Key_Return);
  // Return selects the whole result line in the page and opens it in the document, as the double
  // click did.
  EXPECT_EQ(results->textCursor().selectedText(), hit);
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("<p>a needle</p>"));
}

TEST_F(ConsoleTest, ASecondSearchWaitsAndStopEndsTheFirst) {
  // The script waits on a background sleep of 60 seconds, so the search stays running until it is
  // stopped.
  installScript("#!/bin/sh\nsleep 60 &\nwait\n", true);
  start();
  // The dialog is accepted with its defaults unchanged.
  findInFiles([](qv::frmFindInFiles &) {});
  ASSERT_TRUE(console().searchRunning());
  EXPECT_TRUE(frame->outputPane()->stopButton()->isEnabled());

  // The second trigger shows a prompt; Ok is planned for it so the test can continue.
  prompts.plan(qv::PromptAnswer::Ok);
  frame->commands()->trigger(QStringLiteral("extras.findInFiles"));
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral(
                "This Program still searches in files.\r\nWait until it's finished and try it again.")});
  // The refusal leaves the first search running.
  EXPECT_TRUE(console().FindShell()->running());

  QTest::mouseClick(frame->outputPane()->stopButton(), Qt::LeftButton);
  waitForSearch();
  // Stopping adds "Stopped." on a line of its own at the end of the results, disables the Stop
  // button and clears the status.
  EXPECT_TRUE(frame->output().text(OutputPage::SearchResults).endsWith(QStringLiteral("\nStopped.")));
  EXPECT_FALSE(frame->outputPane()->stopButton()->isEnabled());
  EXPECT_EQ(statusText(), QString());
}

TEST_F(ConsoleTest, AToolThatCannotRunIsSaidAndBlocksNoLaterSearch) {
  // No tool has been installed yet, so the command reports the missing file with its full path.
  start();
  prompts.plan(qv::PromptAnswer::Ok);
  frame->commands()->trigger(QStringLiteral("extras.findInFiles"));
  EXPECT_EQ(
      prompts.texts(),
      QStringList{QStringLiteral("The file '%1' doesn't exist.\r\nThis file is necessary to search in files.")
                      .arg(path(QStringLiteral("trawl")))});

  // A file that exists but cannot be run gets a different message, which starts with "could not be
  // started".
  installScript("not a program", false);
  prompts.plan(qv::PromptAnswer::Ok);
  findInFiles([](qv::frmFindInFiles &) {});
  ASSERT_EQ(prompts.texts().size(), 2);
  EXPECT_TRUE(prompts.texts()[1].startsWith(
      QStringLiteral("The program '%1' could not be started.").arg(path(QStringLiteral("trawl")))));
  // After the failed start no search counts as running, so the next search is not refused.
  EXPECT_FALSE(console().searchRunning());
  EXPECT_EQ(statusText(), QString());

  // Removed before installTrawl, because QFile::link will not replace an existing name.
  QFile::remove(path(QStringLiteral("trawl")));
  installTrawl();
  findInFiles([](qv::frmFindInFiles &) {});
  waitForSearch();
  // Only a prefix of the tool's report is checked.
  EXPECT_TRUE(frame->output().text(OutputPage::SearchResults).contains(QStringLiteral("No f")));
}

TEST_F(ConsoleTest, ADamagedFolderListStartsEmptyAndCancelWritesNothing) {
  installTrawl();
  const QString list = qv::appPaths().profileDir + QStringLiteral("ffpaths.dat");
  QFile damaged(list);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // Six fixed bytes are written in place of the folder list before start(). The test expects them
  // to be refused with a prompt naming ffpaths.dat and an empty list in the dialog.
  damaged.write(QByteArray("\xff\xff\xff\x7f\x01\x00", 6));
  damaged.close();
  start();
  prompts.plan(qv::PromptAnswer::Ok);
  const auto answerer = qvtest::answerModal<qv::frmFindInFiles>([](qv::frmFindInFiles &dialog) {
    EXPECT_EQ(dialog.lstPaths()->count(), 0);
    // Rejecting the dialog acts as Cancel: no config file is written and no program is started.
    dialog.reject();
  });
  frame->commands()->trigger(QStringLiteral("extras.findInFiles"));
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts()[0].contains(QStringLiteral("ffpaths.dat")));
  EXPECT_FALSE(QFile::exists(qv::appPaths().profileDir + QStringLiteral("ff.cfg")));
  EXPECT_TRUE(processes.starts().empty());
}

TEST_F(ConsoleTest, ToolsEndWithTheirExitCodeOrStoppedAndPagesKeepTheirLastLines) {
  start();
  frame->show();
  qv::StdShell &tool = console().ShellClass();
  // The running flag is set before Execute. The wait below relies on the end of the run clearing
  // it again.
  console().setToolRunning(true);
  ASSERT_TRUE(
      tool.Execute(QStringLiteral("sh"),
                   {QStringLiteral("-c"), QStringLiteral("echo made; sleep 0.2; echo bad >&2; exit 3")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !console().toolRunning(); }, 10000));
  EXPECT_EQ(frame->output().text(OutputPage::Console), QStringLiteral("made\nbad\n\nExitcode: 3"));

  frame->output().clear(OutputPage::Console);
  console().setToolRunning(true);
  ASSERT_TRUE(tool.Execute(QStringLiteral("sleep"), {QStringLiteral("60")}));
  frame->outputPane()->selectPage(OutputPage::Console);
  // With the Console page selected, extras.stop ends the sleeping tool. The page was cleared
  // first, so only "\nStopped." remains.
  frame->commands()->trigger(QStringLiteral("extras.stop"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !console().toolRunning(); }, 10000));
  EXPECT_EQ(frame->output().text(OutputPage::Console), QStringLiteral("\nStopped."));

  // With the rule "Line %l", a console line with a line number selects that line of the page
  // in front.
  open(path(QStringLiteral("site/b.htm")));
  console().setOutputRule(QStringLiteral("Line %l"));
  frame->output().append(OutputPage::Console, QStringLiteral("\r\nerror in line 3: bad\r\n"));
  doubleClickLine(OutputPage::Console, QStringLiteral("error in line 3"));
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("<p>three</p>"));

  // A program that never stops writing: the page keeps its last lines.
  QString many;
  // Writes 100050 lines, 50 more than the 100000 blocks the page is checked against. The first
  // lines must therefore be dropped while the last is kept.
  for (int i = 1; i <= 100050; ++i) many += QStringLiteral("line %1\r\n").arg(i);
  frame->output().append(OutputPage::Check, many);
  const QString kept = frame->output().text(OutputPage::Check);
  EXPECT_LE(frame->outputPane()->checkMessages()->document()->blockCount(), 100000);
  EXPECT_TRUE(kept.endsWith(QStringLiteral("line 100050\n")));
  EXPECT_FALSE(kept.startsWith(QStringLiteral("line 1\n")));

  // Shift+Del empties the page that has the keyboard, and no other.
  frame->outputPane()->checkMessages()->setFocus();
  // Shift+Del is sent to the Check page, which has the focus; the Console page keeps its text.
  QTest::keyClick(frame->outputPane()->checkMessages(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_FALSE(frame->outputPane()->hasText(OutputPage::Check));
  EXPECT_TRUE(frame->outputPane()->hasText(OutputPage::Console));
}

}  // namespace

// Extras > "Check HTML": the library's messages in the Check page, a double click taking the
// caret to the place, the counts in the status bar, the options read on each run, and the
// document left as it was.
TEST_F(ConsoleTest, CheckHtmlListsMessagesAndTakesTheCaretToTheirPlace) {
  const QByteArray page =
      "<!DOCTYPE html>\r\n"
      "<html lang=\"en\"><head><meta charset=\"utf-8\"><title>t</title></head>\r\n"
      "<body>\r\n"
      "<div>y</span></div>\r\n"
      "<p><blorp>x</blorp></p>\r\n"
      "<img src=\"a.png\">\r\n"
      "</body></html>\r\n";
  write(QStringLiteral("site/c.htm"), page);
  start();
  frame->show();
  open(path(QStringLiteral("site/c.htm")));
  ASSERT_NE(active(), nullptr);
  const QString text = active()->editor()->Text();
  // Stale text is put in the Check page to show that the command clears the page before listing.
  frame->output().append(OutputPage::Check, QStringLiteral("from before\r\n"));
  // The Console page is put in front, so the switch to Check seen below is made by the command.
  frame->output().showPage(OutputPage::Console);

  ASSERT_TRUE(frame->commands()->trigger(QStringLiteral("extras.checkHtml")));
  EXPECT_EQ(frame->outputPane()->currentPage(), OutputPage::Check);
  const QString listed = frame->output().text(OutputPage::Check);
  EXPECT_FALSE(listed.contains(QStringLiteral("from before")));
  EXPECT_TRUE(listed.contains(QStringLiteral("line 4, column 7: Warning: discarding unexpected </span>")))
      << listed.toStdString();
  EXPECT_TRUE(listed.contains(QStringLiteral("line 5, column 4: Error: <blorp> is not recognized!")));
  EXPECT_TRUE(listed.contains(QStringLiteral("line 6, column 1: Warning: <img> lacks \"alt\" attribute")));
  EXPECT_FALSE(listed.contains(QStringLiteral("Accessibility:")));
  EXPECT_EQ(statusText(), QStringLiteral("Check HTML: 1 error, 4 warnings."));

  doubleClickLine(OutputPage::Check, QStringLiteral("line 5, column 4:"));
  EXPECT_EQ(active()->editor()->GetSel(), (qv::htmRange{4, 3, 4, 3}));

  // The options are read as the check runs.
  ASSERT_TRUE(qv::keys::CheckHtmlWarnings.write(QStringLiteral("0")));
  ASSERT_TRUE(qv::keys::CheckHtmlAccessibility.write(QStringLiteral("-1")));
  frame->commands()->trigger(QStringLiteral("extras.checkHtml"));
  const QString checked = frame->output().text(OutputPage::Check);
  EXPECT_FALSE(checked.contains(QStringLiteral("Warning:")));
  EXPECT_TRUE(checked.contains(QStringLiteral("line 5, column 4: Error:")));
  EXPECT_TRUE(checked.contains(QStringLiteral("line 6, column 18: Accessibility: [1.1.1.1]: <img> missing 'alt' text.")))
      << checked.toStdString();
  EXPECT_TRUE(statusText().startsWith(QStringLiteral("Check HTML: 1 error, 0 warnings, "))) << statusText().toStdString();

  // The check changes neither the editor text, the modified flag nor the file on disk.
  EXPECT_EQ(active()->editor()->Text(), text);
  EXPECT_FALSE(active()->editor()->Modified());
  EXPECT_EQ(read(path(QStringLiteral("site/c.htm"))), page);
  EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(ConsoleTest, CheckHtmlOnACleanPageSaysSo) {
  // A page with LF line ends and no problems leaves the Check page empty.
  write(QStringLiteral("site/d.htm"),
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>t</title></head>\n"
        "<body><p>fine</p></body></html>\n");
  start();
  open(path(QStringLiteral("site/d.htm")));
  frame->commands()->trigger(QStringLiteral("extras.checkHtml"));
  EXPECT_EQ(frame->output().text(OutputPage::Check).trimmed(), QString());
  EXPECT_EQ(statusText(), QStringLiteral("Check HTML: no problems found."));
}
