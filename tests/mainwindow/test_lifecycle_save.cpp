/*
 * Drives the document lifecycle through save, save as, save all, close, exit, print, stamps and
 * the File menu, on a frame built by the lifecycle fixture. File dialogs and prompts are answered
 * from queues planned before each command. The fixture records each dialog request and each prompt
 * text so the tests can check them. After each command the tests check the bytes on disk, each
 * document's caption and modified flag, the project list, the window bar and stored settings. Some
 * tests also swap in hooks for the clock, printing, write failures, project files and process
 * exit.
 */
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "core/clock.h"
#include "document/filebytes.h"
#include "document/webdoc.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmwindows.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/windowbar.h"
#include "mainwindow/lifecycle/filemenucommands.h"
#include "mainwindow/lifecyclefixture.h"

namespace {

using qv::PromptAnswer;

class SaveTest : public qvtest::LifecycleTest {
 protected:
  // The exact text of the prompt shown when Save As picks a file name that is already open, its
  // own name included.
  const QString refusal = QStringLiteral(
      "A file with this name is already opened.\r\n"
      "If you want to overwrite it, please close it before and try it again.\r\n\r\n"
      "Sadly it's not allowed to have two or more files opened with the same name.\r\n"
      "You can't do this in the Windows Explorer either ;-)!");
};

TEST_F(SaveTest, SaveAsRenamesTheWindowTabAndProjectMember) {
  start();
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("<P>new</P>"));
  const QString target = path(QStringLiteral("site/new.htm"));
  dialogs.planFile(target);
  EXPECT_TRUE(life->FileSaveAs());
  const qv::FileDialogRequest &request = dialogs.fileRequests().front();
  EXPECT_EQ(request.title, QStringLiteral("Save as"));
  // For an untitled document the save dialog opens with filter 2 preselected.
  EXPECT_EQ(request.filterIndex, 2);
  EXPECT_EQ(read(target), QByteArray("<P>new</P>"));
  EXPECT_EQ(active()->Filename(), target);
  EXPECT_EQ(active()->caption(), target);
  EXPECT_FALSE(active()->isModified());
  // The new name reaches the window bar, the project list and the first Recent slot, in addition
  // to the document itself.
  EXPECT_EQ(frame->windowBar()->keys(), QStringList{target});
  EXPECT_EQ(frame->project()->ProjectFiles(), QStringList{target});
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), target);
}

TEST_F(SaveTest, SaveAsRefusesTheNameOfAnOpenDocumentAndItsOwn) {
  start();
  const QString other = write(QStringLiteral("site/other.htm"), "other");
  const QString own = write(QStringLiteral("site/own.htm"), "own");
  open(other);
  open(own);
  active()->editor()->setText(QStringLiteral("edited"));
  // Each attempt needs one planned file name and one Ok for the refusal prompt. Both names are
  // refused, so nothing is written and the caption stays the document's own name.
  for (const QString &name : {other, own}) {
    dialogs.planFile(name);
    prompts.plan(PromptAnswer::Ok);
    EXPECT_FALSE(life->FileSaveAs());
  }
  EXPECT_EQ(prompts.texts(), (QStringList{refusal, refusal}));
  EXPECT_EQ(read(other), QByteArray("other"));
  EXPECT_EQ(read(own), QByteArray("own"));
  EXPECT_EQ(active()->caption(), own);
}

// The same XML document is saved twice. With its own filter the tags stay; with filter 13
// "<a><b>text</b> more</a>" becomes "text more", both on disk and in the editor.
TEST_F(SaveTest, TextfilesLoseTheirTagsWhileOtherTypesKeepThem) {
  start();
  const QString xml = write(QStringLiteral("site/data.xml"), "<a><b>text</b></a>");
  open(xml);
  active()->editor()->setText(QStringLiteral("<a><b>text</b> more</a>"));
  const QString copy = path(QStringLiteral("site/copy.xml"));
  dialogs.planFile(copy);
  life->FileSaveAs();
  EXPECT_EQ(dialogs.fileRequests().back().filterIndex, 14);  // XML has no entry of its own
  EXPECT_EQ(read(copy), QByteArray("<a><b>text</b> more</a>"));

  const QString plain = path(QStringLiteral("site/plain.txt"));
  // The first Save As cleared the modified flag, so it is set again before the second save.
  active()->setModified(true);
  dialogs.planFile(plain, 13);
  life->FileSaveAs();
  EXPECT_EQ(read(plain), QByteArray("text more"));
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("text more"));
  // Stripping is an edit of its own: the document stays modified.
  EXPECT_TRUE(active()->isModified());
  // The document's extension stays "xml" even after the stripped copy was saved as .txt.
  EXPECT_EQ(active()->Extension(), QStringLiteral("xml"));
}

// The open file is changed on disk behind the editor's back, and two untitled documents are added.
// Save All must ask for a name only for the two untitled documents, in order. It must also write
// the unmodified file back with its editor text "kept".
TEST_F(SaveTest, SaveAllAsksForEachNewDocumentAndRewritesUnmodifiedFiles) {
  start();
  const QString file = write(QStringLiteral("site/kept.htm"), "kept");
  open(file);
  write(QStringLiteral("site/kept.htm"), "changed behind our back");
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("one"));
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("two"));
  const QString one = path(QStringLiteral("site/one.htm"));
  const QString two = path(QStringLiteral("site/two.htm"));
  dialogs.planFile(one);
  dialogs.planFile(two);
  life->FileSaveAll();
  EXPECT_EQ(dialogs.fileRequests().size(), 2u);
  EXPECT_EQ(read(file), QByteArray("kept"));
  EXPECT_EQ(read(one), QByteArray("one"));
  EXPECT_EQ(read(two), QByteArray("two"));
  EXPECT_EQ(captions(), (QStringList{file, one, two}));
  // Once everything is saved, the status panel for the modified state reads "Not modified".
  EXPECT_EQ(frame->statusPanels()->panelText(QStringLiteral("Mod")), QStringLiteral("Not modified"));
}

// Closing a changed file with No takes it out of the project. With the project then empty, the
// "SaveAs" button turns off, and adding the file back turns it on again.
TEST_F(SaveTest, ClosingANewOrDiscardedDocumentTakesItOutOfTheProject) {
  start();
  const QString page = write(QStringLiteral("site/page.htm"), "page");
  open(page);
  active()->editor()->setText(QStringLiteral("changes"));
  prompts.plan(PromptAnswer::No);
  life->closeDocument();
  EXPECT_FALSE(frame->IsInProject(page));
  // The "SaveAs" button goes with the last document when the project has nothing left.
  EXPECT_FALSE(frame->docButton(QStringLiteral("SaveAs"))->isEnabled());
  frame->AddProjFile(page);
  EXPECT_TRUE(frame->docButton(QStringLiteral("SaveAs"))->isEnabled());
}

TEST_F(SaveTest, TheFileMenuFollowsWhatIsOpen) {
  start();
  QMenu *file = frame->menus()->fileMenu();
  const auto enabled = [this](const char *name) {
    return frame->commands()->action(QLatin1String(name))->isEnabled();
  };
  // Enabled states are set only when the menu is prepared, so prepareMenu runs again after each
  // change before the actions are checked.
  frame->commands()->prepareMenu(frame->menus()->fileMenu());
  EXPECT_FALSE(enabled("file.close"));
  EXPECT_FALSE(enabled("file.save"));
  EXPECT_FALSE(enabled("file.reload"));
  frame->LoadNewDoc(QString(), false, true, QString());
  frame->commands()->prepareMenu(frame->menus()->fileMenu());
  EXPECT_TRUE(enabled("file.close"));
  EXPECT_TRUE(enabled("file.save"));
  EXPECT_FALSE(enabled("file.reload"));  // nothing on disk to reload
  EXPECT_FALSE(enabled("file.properties"));
  // Commands that come from elsewhere stay off until they exist.
  EXPECT_TRUE(enabled("file.documentInfo"));
  EXPECT_TRUE(enabled("file.saveAsTemplate"));
  EXPECT_TRUE(enabled("file.open.url"));
  // A new window gets the next untitled number (the first one is "Unknown 1") and starts empty.
  frame->commands()->action(QStringLiteral("window.new"))->trigger();
  EXPECT_EQ(captions().last(), QStringLiteral("Unknown 2"));
  EXPECT_EQ(active()->editor()->Text(), QString());
  // The commands stand in front of the recent files.
  EXPECT_EQ(file->actions().first()->menu(), frame->commands()->menu(QStringLiteral("File/New")));
}

TEST_F(SaveTest, DateAndTimeStampsFollowTheirFormats) {
  qv::ClockOverride clock(1000, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
  start();
  frame->LoadNewDoc(QString(), false, true, QString());
  life->insertStamp(qv::DocLifecycle::Stamp::DateAndTime);
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("07.03.24 09:05:02"));
  setting(QStringLiteral("Allg"), QStringLiteral("DateFormat"), QStringLiteral("d/m/yyyy"));
  setting(QStringLiteral("Allg"), QStringLiteral("TimeFormat"), QStringLiteral("h.nn"));
  active()->editor()->setText(QString());
  life->insertStamp(qv::DocLifecycle::Stamp::Date);
  life->insertStamp(qv::DocLifecycle::Stamp::Year);
  life->insertStamp(qv::DocLifecycle::Stamp::Time);
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("7/3/202420249.05"));
}

}  // namespace

namespace {

// The write to the .txt target is made to fail. One Ok answers the "Can't create file" prompt. The
// document keeps its old name and project membership, and the tags that filter 13 would have
// stripped are still in the editor.
TEST_F(SaveTest, ASaveAsThatCannotWriteKeepsTheOldNameAndTheTags) {
  start();
  const QString page = write(QStringLiteral("site/page.htm"), "<P>x</P>");
  open(page);
  const QString target = path(QStringLiteral("site/page.txt"));
  qvtest::SaveFault fault(qvtest::SaveFault::Interrupted, target);
  dialogs.planFile(target, 13);
  prompts.plan(PromptAnswer::Ok);
  EXPECT_FALSE(life->FileSaveAs());
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts().front().startsWith(QStringLiteral("Can't create file '") + target));
  EXPECT_EQ(active()->caption(), page);
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("<P>x</P>"));
  EXPECT_TRUE(frame->IsInProject(page));
  EXPECT_FALSE(frame->IsInProject(target));
}

}  // namespace

namespace {

// Project files take their own path: opening one calls the project opener and creates no document
// window. Saving through filter 1 calls the project saver and writes nothing to the chosen file.
TEST_F(SaveTest, ProjectFilesGoToTheProjectHandlersAndDocumentsTakeTheProjectsLineEnds) {
  start();
  QStringList opened;
  QStringList saved;
  life->setProjectOpener([&](const QString &file) { opened << file; });
  life->setProjectSaver([&](const QString &file) { saved << file; });
  const QString projectFile = write(QStringLiteral("site/site.QVP"), "project");
  open(projectFile);
  EXPECT_EQ(opened, QStringList{projectFile});
  EXPECT_TRUE(captions().isEmpty());

  // With the project's line-end setting at 1, a new document is created with CRLF off.
  frame->project()->setPSLineDel(1);
  frame->LoadNewDoc(QString(), false, true, QString());
  EXPECT_FALSE(active()->editor()->EnableCRLF());

  // Save as with the project type saves the project, not the document.
  const QString chosen = path(QStringLiteral("site/new.qvp"));
  dialogs.planFile(chosen, 1);
  life->FileSaveAs();
  EXPECT_EQ(saved, QStringList{chosen});
  EXPECT_FALSE(QFile::exists(chosen));
  // The project save leaves the untitled document unnamed.
  EXPECT_TRUE(active()->Filename().isEmpty());

  // A named project is saved with the document.
  frame->project()->setProjectName(chosen);
  const QString page = path(QStringLiteral("site/page.htm"));
  dialogs.planFile(page);
  // Once the project has a name, saving a document saves the project too, so the saver is called a
  // second time with the same name.
  life->FileSave();
  EXPECT_EQ(saved, (QStringList{chosen, chosen}));
  // The new document had no text, so read(page) yields nothing.
  EXPECT_EQ(read(page), QByteArray());
}

}  // namespace

namespace {

// Switches the document to its preview tab (index 1) and waits up to 20 seconds for the page view.
// Printing from the print command and from the "Print" button must each reach the printer chooser,
// the first time asking and the second not.
TEST_F(SaveTest, ThePreviewTabPrintsThePageWithOrWithoutThePrintDialog) {
  start();
  open(write(QStringLiteral("site/page.htm"), "<P>print me</P>"));
  qv::frmDocument *doc = active();
  doc->tabDoc()->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitFor([doc] { return doc->pageView()->hasView(); }, 20000));
  std::vector<bool> asked;
  qv::webDoc::setPrinterChooser([&asked](QPrinter &, bool ask, QWidget *) {
    asked.push_back(ask);
    return false;  // the user cancels: nothing reaches a printer
  });
  life->print(true);
  frame->docButton(QStringLiteral("Print"))->trigger();
  // The chooser captures the local vector by reference, so it is cleared before the vector goes
  // out of scope.
  qv::webDoc::setPrinterChooser({});
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

// Keys typed into the editor reach the File menu's commands, also keys the editor component
// has bindings of its own for.
TEST_F(SaveTest, FileShortcutsWorkFromTheEditor) {
  start();
  const QString page = write(QStringLiteral("site/page.htm"), "old");
  open(page);
  qv::frmDocument *doc = active();
  frame->show();
  frame->activateWindow();
  // Key clicks reach shortcuts only when the window is active and the editor widget has focus, so
  // both are waited for before any key is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  doc->editor()->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([doc] { return doc->editor()->editorWidget()->hasFocus(); }));
  QWidget *keys = doc->editor()->editorWidget();

  doc->editor()->setText(QStringLiteral("new"));
  // Ctrl+S saves in place, with no dialog. Ctrl+U asks for a Save As name, and Ctrl+O asks for a
  // file to open. Both dialogs are cancelled through planCancel.
  QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(page), QByteArray("new"));
  dialogs.planCancel();
  QTest::keyClick(keys, Qt::Key_U, Qt::ControlModifier);
  dialogs.planCancel();
  QTest::keyClick(keys, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs.fileRequests().size(), 2u);
  EXPECT_EQ(dialogs.fileRequests().at(0).title, QStringLiteral("Save as"));
  EXPECT_EQ(dialogs.fileRequests().at(1).title, QStringLiteral("Open File"));
  // Ctrl+N adds a second window and leaves the first document's text alone.
  QTest::keyClick(keys, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(captions().size(), 2);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("new"));
}

}  // namespace

namespace {

TEST_F(SaveTest, TheWizardsPageOpensAsAnHtmlDocumentAndIsSavedUnderItsName) {
  start();
  // Without a name the wizard's page opens as an untitled document in mode 0.
  EXPECT_TRUE(life->newFromWizard(QStringLiteral("<HTML></HTML>"), QString()));
  EXPECT_EQ(active()->caption(), QStringLiteral("Unknown 1"));
  EXPECT_EQ(active()->Mode(), 0);

  const QString name = path(QStringLiteral("site/wizard.htm"));
  // With a name the page is written straight to disk and then registered like a saved file:
  // caption, window bar, project and the first Recent slot.
  EXPECT_TRUE(life->newFromWizard(QStringLiteral("<HTML><BODY></BODY></HTML>"), name));
  EXPECT_EQ(read(name), QByteArray("<HTML><BODY></BODY></HTML>"));
  EXPECT_EQ(active()->caption(), name);
  EXPECT_EQ(active()->Filename(), name);
  EXPECT_FALSE(active()->isModified());
  EXPECT_EQ(frame->windowBar()->keys(), (QStringList{QStringLiteral("Unknown 1"), name}));
  EXPECT_TRUE(frame->IsInProject(name));
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), name);
}

}  // namespace

namespace {

TEST_F(SaveTest, TheWindowsDialogBringsAnUntitledWindowToTheFrontBeforeAskingForItsName) {
  start();
  frame->LoadNewDoc(QString(), false, true, QString());
  const QString page = write(QStringLiteral("site/page.htm"), "<P>x</P>");
  open(page);
  ASSERT_EQ(active()->caption(), page);

  // Row 0 of the windows dialog is the untitled document, which is not the active one. "cmdSave"
  // must bring it to the front before the name dialog is answered, so the new name lands on that
  // document.
  qv::frmWindows dialog(*frame);
  dialog.list()->setCurrentRow(0);
  ASSERT_EQ(dialog.list()->currentItem()->text(), QStringLiteral("Unknown 1"));
  const QString name = path(QStringLiteral("site/named.htm"));
  dialogs.planFile(name);
  dialog.button(QStringLiteral("cmdSave"))->click();
  EXPECT_EQ(dialogs.unanswered(), 0);
  EXPECT_EQ(active()->caption(), name);
  EXPECT_TRUE(QFileInfo::exists(name));
}

}  // namespace

namespace {

TEST_F(SaveTest, ACancelledExitClosesNothingAndLaterClosesAskAgain) {
  const QString a = write(QStringLiteral("site/a.htm"), "a");
  const QString same = write(QStringLiteral("site/same.htm"), "same");
  const QString b = write(QStringLiteral("site/b.htm"), "b");
  // The three files are handed to start() as one space-separated argument. Only a and b are then
  // changed.
  start(a + QLatin1Char(' ') + same + QLatin1Char(' ') + b);
  for (qv::frmDocument *doc : life->documents())
    if (doc->caption() != same) doc->editor()->setText(QStringLiteral("changed"));

  // Exit asks about a (No) and then b (Cancel). The cancel stops the whole exit, so no window
  // closes and a keeps its changes and its place in the project.
  prompts.plan(PromptAnswer::No);
  prompts.plan(PromptAnswer::Cancel);
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(captions(), (QStringList{a, same, b}));
  EXPECT_TRUE(frame->IsInProject(a));
  for (qv::frmDocument *doc : life->documents())
    EXPECT_EQ(doc->isModified(), doc->caption() != same) << doc->caption().toStdString();

  // The No given to the cancelled exit does not carry over to a later close.
  frame->activateDocument(frame->findDocument(a), true);
  prompts.plan(PromptAnswer::Cancel);
  // Closing a alone asks again (prompt 3) rather than reusing the No from the cancelled exit.
  life->closeDocument();
  EXPECT_EQ(prompts.texts().size(), 3);
  EXPECT_EQ(captions(), (QStringList{a, same, b}));

  // The second exit asks about a (Yes, saved) and b (No, discarded), for five prompts in all.
  prompts.plan(PromptAnswer::Yes);
  prompts.plan(PromptAnswer::No);
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(prompts.texts().size(), 5);
  EXPECT_EQ(read(a), QByteArray("changed"));
  EXPECT_EQ(read(b), QByteArray("b"));
}

}  // namespace

namespace {

TEST_F(SaveTest, EndingAfterAFailureKeepsUnsavedTextsAndTheNextStartOffersThem) {
  const QString page = write(QStringLiteral("site/page.htm"), "caf\xE9\r\n");
  const QString kept = write(QStringLiteral("site/kept.htm"), "kept");
  start(page + QLatin1Char(' ') + kept);
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("new page"));
  life->documents().first()->editor()->setText(QStringLiteral("caf\u00e9 au lait\r\n"));
  int endedWith = -1;
  // The ender records the exit code instead of ending the test process.
  frame->setProcessEnder([&](int code) { endedWith = code; });

  // A failure outside the frame's own procedures, and the user's choice to end the program:
  // no question is asked (an unplanned prompt would fail the test).
  answers.push_back(qv::ErrAnswer::End);
  // A procedure outside the frame's own throws an error. The queued End answer makes the error
  // handling end the program with code 1 and save nothing.
  qv::Procedure failing(QStringLiteral("frmDocument"), QStringLiteral("Form_Resize"));
  failing.step([] { throw qv::QvError(QStringLiteral("Overflow"), 6); });
  EXPECT_EQ(endedWith, 1);
  EXPECT_EQ(read(page), QByteArray("caf\xE9\r\n"));

  // The next start (the ended program's windows are simply gone) offers both, and restores them.
  QStringList offered;
  recovery = [&](qv::RecoveryDialog &dialog) {
    for (const qv::RecoveryStore::LeftEntry &e : dialog.remaining()) offered << e.entry.name;
    dialog.restoreButton()->click();
  };
  start();
  offered.sort();
  // Only the changed texts are offered: the page and the untitled document, stored as "Unknown 3".
  // The unchanged kept.htm is not. Restored untitled documents get a fresh caption, so it comes
  // back as "Unknown 1".
  EXPECT_EQ(offered, (QStringList{page, QStringLiteral("Unknown 3")}));
  EXPECT_EQ(captions(), (QStringList{page, QStringLiteral("Unknown 1")}));
  for (qv::frmDocument *doc : life->documents()) EXPECT_TRUE(doc->isModified());
  EXPECT_EQ(read(page), QByteArray("caf\xE9\r\n"));
  frame->activateDocument(frame->findDocument(page), true);
  life->FileSave();
  EXPECT_EQ(read(page), QByteArray("caf\xE9 au lait\r\n"));  // in the file's own encoding
  EXPECT_EQ(life->documents().last()->editor()->Text(), QStringLiteral("new page"));

  // Restored and then settled, nothing is offered again.
  for (qv::frmDocument *doc : life->documents()) doc->setModified(false);
  frame->closeDocuments();
  recovery = nullptr;
  start();
  EXPECT_TRUE(life->documents().isEmpty());
}

}  // namespace
