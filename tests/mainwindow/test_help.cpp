// Context help in the frame: F1 and the context menu look the word at the caret up in the file
// type's default help, the Help menu lists the user's help files, the dialog that edits them
// saves what was typed, and every "&Help" opens its topic in the help window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHelpEngine>
#include <QHelpLink>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "core/helptopics.h"
#include "document/frmdocument.h"
#include "document/frmfiletype.h"
#include "document/helpfiles.h"
#include "document/helpwindow.h"
#include "document/htmtext.h"
#include "lifecyclefixture.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmwindows.h"
#include "mainwindow/frame/helpmenu.h"
#include "markupdialogs/dialogparts.h"
#include "support/dialoganswerer.h"
#include "support/installedseam.h"
#include "support/recordeddesktop.h"

namespace {

using qvtest::LifecycleTest;

// Records the topics the dialogs ask for instead of opening them.
class RecordedTopics : public qvtest::InstalledSeam<qv::HelpOpener, qv::setHelpOpener> {
 public:
  void showHelpTopic(int topic) override { topics << topic; }
  QList<int> topics;
};

// Each test gets a program folder holding the built manual, the shipped help-file list, and one
// page whose second line holds a table tag.
class HelpTest : public LifecycleTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first; m_dir and path() are used right after it.
    LifecycleTest::SetUp();
    // The manual as the build made it, in this program folder.
    QDir(m_dir.path()).mkpath(QStringLiteral("help"));
    // QFile::copy does not create folders, so both folders must exist before the copies.
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    // Both the .qch documentation and the .qhc collection are copied, since a QHelpEngine opens
    // the collection, which lists the documentation.
    for (const char *name : {"quorvel.qch", "quorvel.qhc"})
      QFile::copy(QStringLiteral(QV_PROGRAM_DIR "help/") + QLatin1String(name),
                  path(QStringLiteral("help/")) + QLatin1String(name));
    QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/helpfiles.ini"),
                path(QStringLiteral("config/helpfiles.ini")));
    write(QStringLiteral("site/page.htm"), "<html>\r\n<table border=1>\r\n</table>\r\n</html>\r\n");
  }

  // F1 in the editor with the caret in a word of line 2.
  void pressF1At(int line, int column) {
    qv::htmText *editor = active()->editor();
    // Equal start and end make a caret with no selection.
    editor->SetSel(qv::htmRange{line, column, line, column});
    // The key goes to the editor widget itself, so it must hold the focus for the F1 shortcut to
    // act there.
    editor->editorWidget()->setFocus();
    QTest::keyClick(editor->editorWidget(), Qt::Key_F1);
  }
  // Null until something opens the help window; later tests use this to show that the manual was
  // never opened.
  qv::frmHelp *helpWindow() const { return frame->helpMenu()->helpWindow(); }
  // Hidden items are left out, so an item the menu keeps but hides counts as absent.
  QStringList visibleHelpItems() const {
    QStringList captions;
    for (QAction *item : frame->helpMenu()->fileItems())
      if (item->isVisible()) captions << item->text();
    return captions;
  }
};

TEST_F(HelpTest, F1OnATagLooksItUpInTheManualsIndex) {
  start(path(QStringLiteral("site/page.htm")));
  ASSERT_NE(active(), nullptr);
  // The page's default help must resolve to the manual before F1 can reach its index.
  EXPECT_EQ(qv::ResolveHelpFile(active()->DefHelp()), qv::manualHelpPath());

  pressF1At(1, 3);
  ASSERT_NE(helpWindow(), nullptr);
  // qWaitFor processes events while it polls, up to its default timeout, so a window shown by
  // queued work still passes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return helpWindow()->isVisible(); }));
  const QString page = helpWindow()->browser()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("TABLE"), Qt::CaseInsensitive)) << page.toStdString();
  EXPECT_TRUE(helpWindow()->windowTitle().endsWith(QStringLiteral("Quorvel Help")));
  // No prompt means the word was found.
  EXPECT_EQ(prompts.texts(), QStringList());

  // A word the index does not know: the message, and the index open where it would stand.
  write(QStringLiteral("site/other.htm"), "zzyzx\r\n");
  life->LoadNewDoc(path(QStringLiteral("site/other.htm")), false, false, QString());
  // One Ok answer for the single message an unknown word raises, so the box does not wait for a
  // user.
  prompts.plan(qv::PromptAnswer::Ok);
  pressF1At(0, 2);
  ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("Can't find this Keyword.")});
  EXPECT_EQ(prompts.requests().front().caption, QStringLiteral("Quorvel"));
  EXPECT_EQ(helpWindow()->sideTabs()->currentIndex(), 1);
}

// The four records cover an old help file, a reachable HTML file, a record with no file, and a
// missing file. The cases show which document reaches which record, and what each one does on F1.
TEST_F(HelpTest, OtherHelpFilesGoToTheDesktopOrSayWhyNot) {
  qvtest::RecordedDesktop desktop;
  // The name holds a blank and an ampersand, which both the menu caption and the desktop request
  // must keep.
  const QString notes = write(QStringLiteral("notes & tips.html"), "<p>notes</p>");
  write(QStringLiteral("helpfiles.ini"),
        "[main]\r\ncount=4\r\n"
        "[1]\r\nname=Old\r\nfile=old.hlp\r\nhelpfor=0\r\nusehelp=1\r\n"
        "[2]\r\nname=Notes & tips\r\nfile=" +
            notes.toUtf8() +
            "\r\nhelpfor=12\r\nusehelp=1\r\n"
            "[3]\r\nname=Nothing set\r\nfile=\r\n"
            "[4]\r\nname=Gone\r\nfile=/no/such/help.html\r\nhelpfor=3\r\nusehelp=1\r\n");
  write(QStringLiteral("site/notes.txt"), "plain words\r\n");
  write(QStringLiteral("site/style.css"), "p { }\r\n");
  start(path(QStringLiteral("site/page.htm")));

  // The names are captions, not mnemonics; the record with no file has no item.
  EXPECT_EQ(visibleHelpItems(),
            (QStringList{QStringLiteral("Old"), QStringLiteral("Notes && tips"), QStringLiteral("Gone")}));

  // For each file: the messages expected from its F1, and the desktop requests expected from it.
  const struct {
    const char *file;
    QStringList said;
    QStringList opened;
  } cases[] = {
      {"site/page.htm",
       {QStringLiteral("This File needs a special runtime envoirement you have propably not installed.")},
       {}},
      {"site/notes.txt", {}, {QStringLiteral("file ") + notes}},
      {"site/style.css",
       {QStringLiteral("This File doesn't exist.\r\nCheck the Path to this File in the Options Dialog.")},
       {}},
  };
  for (const auto &c : cases) {
    life->LoadNewDoc(path(QLatin1String(c.file)), false, false, QString());
    // Counts are taken before each press, so only that press's messages and requests are compared.
    const int before = int(prompts.texts().size());
    // One Ok answer per expected message.
    for (int i = 0; i < c.said.size(); ++i) prompts.plan(qv::PromptAnswer::Ok);
    const qsizetype opened = desktop.requests().size();
    pressF1At(0, 1);
    EXPECT_EQ(prompts.texts().mid(before), c.said) << c.file;
    EXPECT_EQ(desktop.requests().mid(opened), c.opened) << c.file;
  }
  // None of these routes may open the built-in help window.
  EXPECT_EQ(helpWindow(), nullptr);

  // The menu item of a file that is gone says so.
  prompts.plan(qv::PromptAnswer::Ok);
  // The item of record 4, "Gone". Its message begins "The File" where F1's begins "This File".
  frame->commands()->trigger(QStringLiteral("help.file.4"));
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("The File doesn't exist.\r\nCheck the Path to this File in the Options Dialog."));
}

// Adds a help file through the customize dialog, makes it the default and moves it above the
// manual, then checks the saved profile, the menu and the open document.
TEST_F(HelpTest, TheDialogSavesWhatWasTypedAndTheMenuAndDocumentsFollow) {
  start(path(QStringLiteral("site/page.htm")));
  EXPECT_EQ(visibleHelpItems(), QStringList{QStringLiteral("Quorvel Manual")});
  const QString mine = write(QStringLiteral("mine.html"), "<p>mine</p>");

  {
    // Created before the trigger at the end of the block, so it is in place when the modal dialog
    // opens; leaving the block drops it.
    const auto answerer = qvtest::answerModal<qv::frmFileType>([&](qv::frmFileType &dialog) {
      // At first the only entry is the manual.
      ASSERT_EQ(dialog.list()->count(), 1);
      // Activating the dialog makes focusWidget() and the key clicks land in it.
      QApplication::setActiveWindow(&dialog);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      // The first action of the tool bar. The keys typed next go to whatever it focuses, and the
      // saved name shows that they name the new entry.
      QTest::mouseClick(dialog.findChild<QToolBar *>(QStringLiteral("tbFileType"))
                            ->widgetForAction(dialog.findChild<QToolBar *>()->actions().first()),
                        Qt::LeftButton);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mine"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      // txtCommand holds the path of the help file.
      auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("txtCommand"));
      file->setFocus();
      QTest::keyClicks(file, mine);
      // Clicking chkDefHelp is what makes the new file the document's DefHelp, checked at the end.
      dialog.findChild<QCheckBox *>(QStringLiteral("chkDefHelp"))->click();
      // Up, above the manual: now the first default help of HTML files.
      QTest::mouseClick(
          dialog.findChild<QToolBar *>()->widgetForAction(dialog.findChild<QToolBar *>()->actions().at(2)),
          Qt::LeftButton);
      file->setFocus();
      // Enter presses OK while the path still has the keyboard.
      QTest::keyClick(file, Qt::Key_Return);
    });
    // The trigger returns only after the lambda has closed the modal dialog.
    frame->commands()->trigger(QStringLiteral("help.customize"));
  }
  // Read from the profile's list, not the copy in the program's config folder.
  const QVector<qv::HelpFileRecord> saved = qv::ReadHelpFiles(qv::profileHelpFilesPath());
  ASSERT_EQ(saved.size(), 2);
  // The whole record is compared: name, path, 0 and true.
  EXPECT_EQ(saved.first(), (qv::HelpFileRecord{QStringLiteral("Mine"), mine, 0, true}));
  // The menu follows the saved order.
  EXPECT_EQ(visibleHelpItems(), (QStringList{QStringLiteral("Mine"), QStringLiteral("Quorvel Manual")}));
  // The open document's default help changes without reloading it.
  EXPECT_EQ(active()->DefHelp(), mine);
  EXPECT_EQ(prompts.texts(), QStringList());
}

// Every way of asking for help from a dialog must reach the opener with that dialog's topic, in
// the order used.
TEST_F(HelpTest, EveryHelpButtonAndF1InADialogAsksForItsTopic) {
  start(path(QStringLiteral("site/page.htm")));
  // Lives to the end of the test, so all four requests land in its list.
  RecordedTopics recorded;
  {
    QDialog dialog;
    // A bare dialog given only these buttons and topicMetaTags; both the Help button and F1 must
    // report that topic.
    QDialogButtonBox *buttons = qv::dialogButtons(&dialog, Qt::Horizontal, qv::topicMetaTags);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    buttons->findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();
    buttons->setFocus();
    // F1 with the focus in the button box makes the second topicMetaTags request.
    QTest::keyClick(buttons, Qt::Key_F1);
  }
  {
    const auto answerer = qvtest::answerModal<qv::frmWindows>([](qv::frmWindows &dialog) {
      dialog.findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();
      // Rejecting closes the modal dialog so that the trigger returns.
      dialog.reject();
    });
    frame->commands()->trigger(QStringLiteral("window.windows"));
  }
  {
    const auto answerer = qvtest::answerModal<qv::frmFileType>([](qv::frmFileType &dialog) {
      QApplication::setActiveWindow(&dialog);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      // F1 on the list of frmFileType must give topicHelpFiles.
      QTest::keyClick(dialog.list(), Qt::Key_F1);
      dialog.reject();
    });
    frame->commands()->trigger(QStringLiteral("help.customize"));
  }
  // The order is the click, then F1, then the windows dialog, then the file-type dialog.
  EXPECT_EQ(recorded.topics,
            (QList<int>{qv::topicMetaTags, qv::topicMetaTags, qv::topicWindows, qv::topicHelpFiles}));
}

// The help window opens at its own topic and then at the contents, Alt+Left and Alt+Right step
// through both visits, and a modal dialog borrows the window while it is open.
TEST_F(HelpTest, TheHelpWindowOpensAtTopicsAndGoesBackAndForward) {
  start(path(QStringLiteral("site/page.htm")));
  frame->commands()->trigger(QStringLiteral("help.onHelp"));
  ASSERT_NE(helpWindow(), nullptr);
  qv::frmHelp &help = *helpWindow();
  const QUrl onHelp = help.browser()->source();
  // The expected address comes from the help engine's own lookup of the topic's id, first
  // document.
  EXPECT_EQ(onHelp, help.engine()->documentsForIdentifier(qv::helpTopicId(qv::topicHelpWindow)).first().url);

  frame->commands()->trigger(QStringLiteral("help.contents"));
  const QUrl contents = help.browser()->source();
  EXPECT_TRUE(contents.path().endsWith(QStringLiteral("/index.html"))) << contents.toString().toStdString();
  EXPECT_FALSE(help.browser()->toPlainText().isEmpty());
  // Alt+Left goes back to the first page and Alt+Right forward again, so the history holds both
  // visits.
  QTest::keyClick(help.browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(help.browser()->source(), onHelp);
  QTest::keyClick(help.browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(help.browser()->source(), contents);

  // Opened again from a modal dialog, the window is the dialog's for that time so it can be used.
  {
    const auto answerer = qvtest::answerModal<qv::frmWindows>([&](qv::frmWindows &dialog) {
      dialog.findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();
      // While the modal dialog is open, the help window is its child and shown, so it can be used
      // beside the dialog.
      EXPECT_EQ(help.parentWidget(), &dialog);
      EXPECT_TRUE(help.isVisible());
      dialog.reject();
    });
    frame->commands()->trigger(QStringLiteral("window.windows"));
  }
  ASSERT_NE(helpWindow(), nullptr);
  // Once the dialog has closed, the window has no parent again and stays shown.
  EXPECT_EQ(helpWindow()->parentWidget(), nullptr);
  EXPECT_TRUE(helpWindow()->isVisible());
}

}  // namespace
