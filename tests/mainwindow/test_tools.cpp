// The user's tools from the Tools menu: the menu made from the file, the dialog that edits
// them, and running one on the active document through the process runner.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "core/apppaths.h"
#include "core/fileio.h"
#include "core/processrunner.h"
#include "external/frmtools.h"
#include "external/toolwait.h"
#include "external/usertools.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/console/consolecommands.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/lifecyclefixture.h"
#include "support/dialoganswerer.h"
#include "support/recordedprocesses.h"

namespace {

using qv::OutputPage;
using qv::UserTool;

// Builds on the lifecycle fixture with a page in a folder whose name holds blanks and parentheses,
// so each test checks that the document path reaches a tool as one argument.
class ToolsTest : public qvtest::LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    processes.runReading(true);
    QDir(m_dir.path()).mkpath(QStringLiteral("site/my (1) pages"));
    page = write(QStringLiteral("site/my (1) pages/a b.htm"), "<p>one</p>\n<p>two</p>\n<p>three</p>\n");
  }
  static UserTool tool(const QString &name, const QString &command) {
    UserTool t;
    t.name = name;
    t.command = command;
    return t;
  }
  void setTools(const QVector<UserTool> &tools) {
    qv::FileError error;
    // The write must succeed; an ASSERT failure here only returns from this void helper.
    ASSERT_TRUE(qv::WriteUserTools(qv::UserToolsFile(), tools, &error));
  }
  qv::ConsoleCommands &console() { return *qv::ConsoleCommands::of(*frame); }
  // Tool actions are numbered from 1 in the order of the tools file, so tool 3 is the third
  // written even when an earlier one is hidden.
  QAction *item(int number) { return frame->commands()->action(QStringLiteral("tools.tool.%1").arg(number)); }
  // The Tools menu as it opens.
  QStringList menuItems() {
    QMenu *menu = frame->commands()->menu(QStringLiteral("Tools"));
    // Emitting aboutToShow lets the menu's show handlers run as a real opening would. Only
    // visible, non-separator items are counted, so a tool without a name is not listed.
    emit menu->aboutToShow();
    QStringList shown;
    for (QAction *a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) shown << a->text();
    emit menu->aboutToHide();
    return shown;
  }
  void run(int number) { ASSERT_TRUE(frame->commands()->trigger(QStringLiteral("tools.tool.%1").arg(number))); }
  // The tool runs asynchronously; qWaitFor turns the event loop for up to ten seconds until the
  // console reports it finished.
  void waitForTool() { ASSERT_TRUE(QTest::qWaitFor([&] { return !console().toolRunning(); }, 10000)); }
  QString consoleText() const { return frame->output().text(OutputPage::Console); }
  QString statusText() const {
    // Tool progress is shown in the browser panel of the status bar.
    return frame->statusPanels()->panelText(qv::StatusPanels::keyOf(qv::StatusPanel::Browser));
  }

  qvtest::RecordedProcesses processes;
  QString page;
};

TEST_F(ToolsTest, AConsoleToolGetsTheDocumentAsOneArgumentAndItsLineJumpsToTheDocument) {
  const QString before = QDir::currentPath();
  UserTool lint = tool(QStringLiteral("Lint"), QStringLiteral("sh -c 'echo \"$1\"; pwd; echo line 3: boom; exit 3' Sh %1"));
  lint.console = true;
  // With this rule the console output can lead back to a line of the document, which the
  // double-click below relies on.
  lint.outputRule = QStringLiteral("line%l");
  setTools({lint, tool(QString(), QStringLiteral("hidden")), tool(QStringLiteral("Third"), QStringLiteral("x"))});
  start();
  frame->show();
  EXPECT_EQ(menuItems(), (QStringList{QStringLiteral("Lint"), QStringLiteral("Third"), QStringLiteral("Customize...")}));
  open(page);

  run(1);
  // Starting a console tool switches the output pane to its Console page and shows "Running
  // Program..." until the tool ends.
  EXPECT_EQ(frame->outputPane()->currentPage(), OutputPage::Console);
  EXPECT_EQ(statusText(), QStringLiteral("Running Program..."));
  waitForTool();
  ASSERT_EQ(processes.starts().size(), 1u);
  EXPECT_EQ(processes.starts()[0].program, QStringLiteral("sh"));
  EXPECT_EQ(processes.starts()[0].arguments.last(), page);
  const QString folder = QFileInfo(page).absolutePath();
  EXPECT_EQ(processes.starts()[0].workingFolder, folder);
  // The console holds the tool's output, an empty line, then the exit code; the status text is
  // cleared afterwards.
  EXPECT_EQ(consoleText(), page + QLatin1Char('\n') + folder + QStringLiteral("\nline 3: boom\n\nExitcode: 3"));
  EXPECT_EQ(statusText(), QString());
  // The editor's own folder never moves for a tool.
  EXPECT_EQ(QDir::currentPath(), before);

  QPlainTextEdit *edit = frame->outputPane()->pageText(OutputPage::Console);
  const QTextBlock line = edit->document()->findBlockByNumber(2);
  QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(QTextCursor(line)).center());
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("<p>three</p>"));
  EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(ToolsTest, AToolThatCannotStartIsSaidAndARunningOneBlocksTheNextUntilStopped) {
  UserTool missing = tool(QStringLiteral("Missing"), QStringLiteral("/no/such/program %1"));
  missing.console = true;
  UserTool slow = tool(QStringLiteral("Slow"), QStringLiteral("sleep 60"));
  slow.console = true;
  setTools({missing, slow, tool(QStringLiteral("Viewer"), QStringLiteral("viewer %1"))});
  start();
  open(page);
  prompts.plan(qv::PromptAnswer::Ok);
  // A program that cannot start gives one prompt, leaves no tool marked running and clears the
  // status.
  run(1);
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts()[0].startsWith(QStringLiteral("The program '/no/such/program' could not be started.")));
  EXPECT_FALSE(console().toolRunning());
  EXPECT_EQ(statusText(), QString());

  run(2);
  ASSERT_TRUE(console().toolRunning());
  prompts.plan(qv::PromptAnswer::Ok);
  // While the slow tool runs, starting any other tool is refused with a prompt, even one that does
  // not use the console.
  run(3);
  EXPECT_EQ(prompts.texts().value(1),
            QStringLiteral("There is still running a Tool.\r\nWait until it's finished and try it again."));
  // Stopping ends the console with "Stopped." and writes no exit code line.
  frame->commands()->trigger(QStringLiteral("extras.stop"));
  waitForTool();
  EXPECT_TRUE(consoleText().endsWith(QStringLiteral("\nStopped."))) << consoleText().toStdString();
  EXPECT_FALSE(consoleText().contains(QStringLiteral("Exitcode")));

  // A tool left to itself starts detached, in the document's folder.
  run(3);
  // The refused start added nothing, while the failed start of the missing program was recorded,
  // so Viewer is the third start.
  ASSERT_EQ(processes.starts().size(), 3u);
  EXPECT_EQ(processes.starts()[2].program, QStringLiteral("viewer"));
  EXPECT_EQ(processes.starts()[2].arguments, QStringList{page});
  EXPECT_EQ(processes.starts()[2].workingFolder, QFileInfo(page).absolutePath());
}

TEST_F(ToolsTest, SavingFirstAsksAsTheToolSaysAndAnUntitledTargetIsSavedUnderItsNewName) {
  UserTool asks = tool(QStringLiteral("Asks"), QStringLiteral("asks %1"));
  asks.save = UserTool::SaveActive;
  asks.promptSave = true;
  UserTool all = tool(QStringLiteral("All"), QStringLiteral("all %1"));
  all.save = UserTool::SaveAll;
  UserTool backup = tool(QStringLiteral("Backup"), QStringLiteral("backup %1"));
  backup.backup = true;
  setTools({asks, all, backup});
  start();
  open(page);
  active()->editor()->setText(QStringLiteral("<p>changed</p>\n"));

  // Cancel on the save question keeps the tool from running at all.
  prompts.plan(qv::PromptAnswer::Cancel);
  run(1);
  EXPECT_TRUE(processes.starts().empty());
  prompts.plan(qv::PromptAnswer::Yes);
  run(1);
  EXPECT_EQ(read(page), QByteArray("<p>changed</p>\n"));
  ASSERT_EQ(processes.starts().size(), 1u);
  // The second prompt is the save question, worded with the active document's caption.
  EXPECT_EQ(prompts.texts().value(1), QStringLiteral("Save the file '%1' before running this tool?").arg(active()->caption()));

  // Save all asks for every document with changes, whatever the tool's own prompt option, and
  // the untitled one in front gets its name before the tool sees it.
  active()->editor()->setText(QStringLiteral("<p>again</p>\n"));
  frame->commands()->trigger(QStringLiteral("file.new.empty"));
  qv::frmDocument *untitled = active();
  ASSERT_TRUE(untitled->Filename().isEmpty());
  const QString named = path(QStringLiteral("site/new one.htm"));
  // The changed page is asked first and refused with No, so its file keeps "<p>changed</p>". The
  // untitled one is then accepted and saved under the name the file dialog returns.
  prompts.plan(qv::PromptAnswer::No);
  prompts.plan(qv::PromptAnswer::Yes);
  dialogs.planFile(named);
  run(2);
  EXPECT_EQ(prompts.texts().size(), 4);
  ASSERT_EQ(processes.starts().size(), 2u);
  EXPECT_EQ(processes.starts()[1].arguments, QStringList{named});
  // The untitled document stays in front, and the tool gets the name it was just saved under.
  EXPECT_EQ(active(), untitled);
  EXPECT_EQ(read(page), QByteArray("<p>changed</p>\n"));

  // A Save as given up leaves the tool unrun.
  frame->commands()->trigger(QStringLiteral("file.new.empty"));
  prompts.plan(qv::PromptAnswer::No);
  prompts.plan(qv::PromptAnswer::Yes);
  // Cancelling the file dialog gives up the save, and the start count stays at two.
  dialogs.planCancel();
  run(2);
  EXPECT_EQ(processes.starts().size(), 2u);

  // A backup copy of the text as it stands.
  frame->activateDocument(life->documents().first()->subWindow(), true);
  run(3);
  // The backup holds the editor's unsaved text, not the file on disk, which still holds
  // "<p>changed</p>".
  EXPECT_EQ(read(page + QStringLiteral(".bak")), QByteArray("<p>again</p>\n"));
}

TEST_F(ToolsTest, AWaitedToolRunsInItsWindowAndTheDocumentTakesWhatItWrote) {
  // The script overwrites the file it gets as $1.
  UserTool rewrite = tool(QStringLiteral("Rewrite"), QStringLiteral("sh -c 'printf \"<p>new</p>\\n\" > \"$1\"' Sh %1"));
  rewrite.wait = true;
  UserTool slow = tool(QStringLiteral("Slow"), QStringLiteral("sleep 60"));
  slow.wait = true;
  setTools({rewrite, slow});
  start();
  open(page);

  run(1);
  // A waited tool is finished when run returns, so the file and the editor already hold the new
  // text, and the reloaded document is not modified.
  EXPECT_EQ(read(page), QByteArray("<p>new</p>\n"));
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("<p>new</p>\n"));
  EXPECT_FALSE(active()->editor()->Modified());

  // Changes of the user's own are not thrown away unasked.
  write(QStringLiteral("site/my (1) pages/a b.htm"), "<p>older</p>\n");
  active()->editor()->setText(QStringLiteral("<p>mine</p>\n"));
  // The file changed on disk while the editor has its own changes, so the user is asked; No keeps
  // the editor's text.
  prompts.plan(qv::PromptAnswer::No);
  run(1);
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts()[0].contains(QStringLiteral("was changed by the tool")));
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("<p>mine</p>\n"));

  {
    // answerModal handles the wait dialog when it opens, titled with the tool's name, and clicks
    // its stop button; the status then says the program was stopped.
    const auto answerer = qvtest::answerModal<qv::ToolWaitDialog>([](qv::ToolWaitDialog &wait) {
      EXPECT_EQ(wait.windowTitle(), QStringLiteral("Slow"));
      QTest::mouseClick(wait.stopButton(), Qt::LeftButton);
    });
    run(2);
  }
  EXPECT_EQ(statusText(), QStringLiteral("The program was stopped."));
}

TEST_F(ToolsTest, TheDialogAddsMovesAndRemovesToolsAndOkWritesThemForTheMenu) {
  setTools({tool(QStringLiteral("One"), QStringLiteral("one")), tool(QStringLiteral("Two"), QStringLiteral("two")),
            tool(QStringLiteral("Three"), QStringLiteral("three"))});
  start();
  {
    // The dialog opens on row 0. Moving row 2 up gives One, Three, Two, and New adds a fourth tool
    // with its name in an inline editor. Removing row 0 then leaves Three, Two, Four.
    const auto answerer = qvtest::answerModal<qv::frmTools>([](qv::frmTools &dialog) {
      EXPECT_EQ(dialog.lvTools()->currentRow(), 0);
      dialog.lvTools()->setCurrentRow(2);
      dialog.toolButton(QStringLiteral("Up"))->trigger();
      dialog.toolButton(QStringLiteral("New"))->trigger();
      // The new tool's name is open for editing, all of it selected.
      auto *name = dialog.lvTools()->viewport()->findChild<QLineEdit *>();
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->selectedText(), QStringLiteral("New Tool"));
      QTest::keyClicks(name, QStringLiteral("Four"));
      QTest::keyClick(name, Qt::Key_Return);
      auto *command = dialog.findChild<QLineEdit *>(QStringLiteral("txtCommand"));
      command->setFocus();
      QTest::keyClicks(command, QStringLiteral("four %1"));
      dialog.lvTools()->setCurrentRow(0);
      dialog.toolButton(QStringLiteral("Remove"))->trigger();
      QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    frame->commands()->trigger(QStringLiteral("tools.customize"));
  }
  const QVector<UserTool> tools = qv::ReadUserTools(qv::UserToolsFile());
  ASSERT_EQ(tools.size(), 3);
  EXPECT_EQ(tools[0].name, QStringLiteral("Three"));
  EXPECT_EQ(tools[1].name, QStringLiteral("Two"));
  EXPECT_EQ(tools[2].name, QStringLiteral("Four"));
  EXPECT_EQ(tools[2].command, QStringLiteral("four %1"));
  // A new tool's working folder defaults to ${Document}.
  EXPECT_EQ(tools[2].dir, QStringLiteral("${Document}"));
  EXPECT_EQ(menuItems(), (QStringList{QStringLiteral("Three"), QStringLiteral("Two"), QStringLiteral("Four"),
                                      QStringLiteral("Customize...")}));

  // Cancel writes nothing; the 256th tool is refused.
  QVector<UserTool> full(qv::kMaxUserTools, tool(QStringLiteral("T"), QStringLiteral("t")));
  // With the file already at kMaxUserTools, New is refused with a prompt and the count stays put.
  // Then Remove and reject must leave the file unchanged.
  setTools(full);
  prompts.plan(qv::PromptAnswer::Ok);
  {
    const auto answerer = qvtest::answerModal<qv::frmTools>([](qv::frmTools &dialog) {
      dialog.toolButton(QStringLiteral("New"))->trigger();
      EXPECT_EQ(dialog.lvTools()->count(), qv::kMaxUserTools);
      dialog.toolButton(QStringLiteral("Remove"))->trigger();
      dialog.reject();
    });
    frame->commands()->trigger(QStringLiteral("tools.customize"));
  }
  EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The count of tools must not exceed 255.")});
  EXPECT_EQ(qv::ReadUserTools(qv::UserToolsFile()).size(), qv::kMaxUserTools);
  // The menu lists every stored tool plus Customize....
  EXPECT_EQ(menuItems().size(), qv::kMaxUserTools + 1);
}

}  // namespace
