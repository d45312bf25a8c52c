/*
 * These tests drive the Edit menu through the command registry. Each menu item's enabled state is
 * refreshed by prepareMenu and then checked or triggered by its id. Key presses are sent to the
 * editor widget in both the normal and the plain mode, to check that the editor's own keys and the
 * menu's shortcuts do not collide. The whole-text transforms, insert from file and find next are
 * checked for their text, selection, undo steps and prompts. Prompts and file dialogs are answered
 * from planned answers instead of being shown.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "controls/scripteddialogs.h"
#include "core/tabspaces.h"
#include "document/docrules.h"
#include "document/filebytes.h"
#include "document/finddialog.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/editfixture.h"
#include "mainwindow/editmenu/doctransform.h"
#include "mainwindow/editmenu/editmenu.h"
#include "mainwindow/frame/statuspanels.h"

namespace {

using qv::htmRange;
using qv::PromptAnswer;

// Tests go through command ids and the registry's actions rather than through the menu widget, so
// enabling and triggering are the same paths a shortcut uses.
class EditMenuTest : public qvtest::EditFixture {
 protected:
  qv::EditMenu *edit() const { return frame->editMenu(); }
  qv::CommandRegistry *commands() const { return frame->commands(); }
  QMenu *editMenu() const { return commands()->menu(QStringLiteral("Edit")); }
  QAction *item(const char *id) const { return commands()->action(QLatin1String(id)); }
  // Opens the menu's enabling as the user would see it.
  QStringList enabledItems() const {
    // prepareMenu recomputes enabling for the active document. Without this call isEnabled could
    // report a state left over from an earlier document.
    commands()->prepareMenu(editMenu());
    QStringList ids;
    // Only ids under "edit." are collected. The list is sorted so comparisons do not depend on
    // registration order.
    for (const QString &id : commands()->ids())
      if (id.startsWith(QLatin1String("edit.")) && item(qPrintable(id))->isEnabled()) ids << id;
    ids.sort();
    return ids;
  }
  void run(const char *id) {
    commands()->prepareMenu(editMenu());
    // Asserting that the item is enabled makes the test fail instead of triggering a disabled
    // action, which would do nothing.
    ASSERT_TRUE(item(id)->isEnabled()) << id;
    item(id)->trigger();
  }
  QString text(qv::frmDocument *doc) const { return doc->editor()->Text(); }
  QString panel() const { return frame->statusPanels()->panelText(QStringLiteral("Browser")); }
};

TEST_F(EditMenuTest, StandsBetweenFileAndViewAndNamesTheEditorsKeys) {
  load();
  QStringList titles;
  for (QAction *a : frame->menuBar()->actions()) titles << a->text();
  // An index of at least 1 means Edit is not the first menu.
  ASSERT_GE(titles.indexOf(QStringLiteral("&Edit")), 1);
  EXPECT_EQ(titles.indexOf(QStringLiteral("&Edit")) + 1, titles.indexOf(QStringLiteral("&View")));
  // The caption shows its key after a tab, even for keys, such as Tab, that are not menu
  // shortcuts.
  EXPECT_EQ(item("edit.redo")->text(), QStringLiteral("Redo\tShift+Ctrl+Z"));
  EXPECT_EQ(item("edit.indent")->text(), QStringLiteral("Indent\tTab"));
  EXPECT_EQ(item("edit.outdent")->text(), QStringLiteral("Outdent\tShift+Tab"));
  // Keys the editor handles itself are no shortcuts of the menu, or typing them would run it.
  EXPECT_TRUE(item("edit.indent")->shortcut().isEmpty());
  EXPECT_EQ(item("edit.findNext")->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(item("edit.bookmark.clearAll")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
}

TEST_F(EditMenuTest, EnablingFollowsTheActiveDocument) {
  load();
  // With no document open, no Edit item is enabled.
  EXPECT_TRUE(enabledItems().isEmpty()) << enabledItems().join(' ').toStdString();

  QStringList always = {"edit.bookmark.clearAll",
                        "edit.bookmark.first",
                        "edit.bookmark.last",
                        "edit.bookmark.next",
                        "edit.bookmark.previous",
                        "edit.bookmark.toggle",
                        "edit.find",
                        "edit.findNext",
                        "edit.gotoLine",
                        "edit.indent",
                        "edit.insertFromFile",
                        "edit.outdent",
                        "edit.paste",
                        "edit.replace"};
  always.sort();
  // Text on the clipboard is what enables Paste for an empty new document.
  QApplication::clipboard()->setText(QStringLiteral("x"));
  qv::frmDocument *doc = newDoc();
  EXPECT_EQ(enabledItems(), always);

  doc->editor()->setText(QStringLiteral("one two"));
  // Setting text enables the whole-text commands, and Undo as well, because setText is recorded as
  // an undo step.
  QStringList withText = always + QStringList{"edit.htmlToSpecial", "edit.replaceTabs", "edit.specialToHtml",
                                              "edit.selectAll",     "edit.stripTags",   "edit.undo"};
  withText.sort();
  EXPECT_EQ(enabledItems(), withText);

  // Selecting the first three characters adds the commands that need a selection.
  doc->editor()->SetSel(htmRange{0, 0, 0, 3});
  QStringList withSelection =
      withText + QStringList{"edit.copy", "edit.cut", "edit.delete", "edit.lowerCase", "edit.upperCase"};
  withSelection.sort();
  EXPECT_EQ(enabledItems(), withSelection);
}

TEST_F(EditMenuTest, ShortcutsStillWorkAfterTheMenuShowedThemDisabled) {
  load();
  // Showing and hiding the menu with no document runs its enabling once and disables the items.
  // The shortcut path must still find them enabled once a document has a selection.
  editMenu()->popup(QPoint(0, 0));
  editMenu()->hide();
  qv::frmDocument *doc = newDoc(QStringLiteral("abc"));
  doc->editor()->SetSel(htmRange{0, 0, 0, 3});
  EXPECT_TRUE(item("edit.upperCase")->isEnabled());
  item("edit.upperCase")->trigger();
  EXPECT_EQ(text(doc), QStringLiteral("ABC"));
  // A command whose rule does not hold does nothing, menu or not.
  doc->editor()->SetSel(htmRange{0, 1, 0, 1});
  item("edit.lowerCase")->trigger();
  EXPECT_EQ(text(doc), QStringLiteral("ABC"));
}

// In the usual editor and in the plain view of large texts alike.
TEST_F(EditMenuTest, KeysTypedInTheEditorStillReachIt) {
  load();
  // Each pass opens a new document and runs the same checks, first in the usual editor and then in
  // plain mode.
  for (bool plain : {false, true}) {
    qv::frmDocument *doc = newDoc(QStringLiteral("abc"));
    doc->editor()->setPlainMode(plain);
    QWidget *editor = doc->editor()->editorWidget();
    // The window is activated and the editor focused so that QTest::keyClick reaches the editor
    // widget.
    frame->activateWindow();
    editor->setFocus();
    doc->editor()->SetSel(htmRange{0, 0, 0, 0});
    // Del without a selection deletes the next character, as it does in any editor.
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(text(doc), QStringLiteral("bc")) << plain;
    // Ctrl+Z undoes one step, not one for the editor and one for the menu.
    doc->editor()->setText(QStringLiteral("wxyz"));
    doc->editor()->SetSel(htmRange{0, 0, 0, 0});
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(text(doc), QStringLiteral("xyz")) << plain;
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(doc), QStringLiteral("wxyz")) << plain;
  }
}

TEST_F(EditMenuTest, TheMenusKeysWorkFromTheEditor) {
  load();
  for (bool plain : {false, true}) {
    qv::frmDocument *doc = newDoc(QStringLiteral("ab ab\r\nab"));
    doc->editor()->setPlainMode(plain);
    QWidget *editor = doc->editor()->editorWidget();
    frame->activateWindow();
    editor->setFocus();
    edit()->setFindString(QStringLiteral("ab"));
    doc->editor()->SetSel(htmRange{0, 0, 0, 0});
    QTest::keyClick(editor, Qt::Key_F3);
    // From the caret at 0,0, F3 selects the first "ab" (columns 0 to 2), then the second one (3 to
    // 5).
    EXPECT_EQ(doc->editor()->GetSel(true), (htmRange{0, 0, 0, 2})) << plain;
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(doc->editor()->GetSel(true), (htmRange{0, 3, 0, 5})) << plain;
    // Ctrl+F2 toggles a bookmark on the caret's line, 0.
    QTest::keyClick(editor, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(doc->editor()->HasBookmark(0)) << plain;
    // The editor's own Shift+Del would cut the selection instead of clearing the bookmarks.
    QTest::keyClick(editor, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(doc->editor()->HasBookmark(0)) << plain;
    EXPECT_EQ(text(doc), QStringLiteral("ab ab\r\nab")) << plain;
    // Redo answers the key its caption names as well as Ctrl+Y.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    for (int key : {Qt::Key_Z, Qt::Key_Y}) {
      QTest::keyClick(editor, Qt::Key(key),
                      key == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
      EXPECT_EQ(text(doc), QStringLiteral("ab ab\r\nab").remove(3, 2)) << plain << key;
      QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    }
  }
}

TEST_F(EditMenuTest, EditorCommandsActOnTheActiveDocument) {
  load();
  // Two documents are opened; the commands must act on the second one, which is active.
  newDoc(QStringLiteral("other"));
  qv::frmDocument *doc = newDoc(QStringLiteral("Hello World"));
  doc->editor()->SetSel(htmRange{0, 0, 0, 5});
  run("edit.upperCase");
  EXPECT_EQ(text(doc), QStringLiteral("HELLO World"));
  run("edit.lowerCase");
  EXPECT_EQ(text(doc), QStringLiteral("hello World"));
  // The clipboard is set first to show that Delete removes the selection without copying it.
  QApplication::clipboard()->setText(QStringLiteral("kept"));
  run("edit.delete");
  EXPECT_EQ(text(doc), QStringLiteral(" World"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
  run("edit.undo");
  EXPECT_EQ(text(doc), QStringLiteral("hello World"));
  run("edit.redo");
  EXPECT_EQ(text(doc), QStringLiteral(" World"));
  run("edit.selectAll");
  EXPECT_EQ(doc->editor()->SelText(), QStringLiteral(" World"));
  run("edit.bookmark.toggle");
  EXPECT_TRUE(doc->editor()->HasBookmark(0));
  run("edit.bookmark.clearAll");
  EXPECT_FALSE(doc->editor()->HasBookmark(0));
}

TEST_F(EditMenuTest, TabsBecomeAFixedNumberOfSpacesAsOneUndoStep) {
  // Each tab becomes exactly n spaces, whatever its column: "ab\t" with 2 gives "ab" and two
  // spaces, not a fill to the next stop. A size of 0 gives one space.
  EXPECT_EQ(qv::ReplaceTabsWithSpaces(QStringLiteral("\ta\tb"), 4), QStringLiteral("    a    b"));
  EXPECT_EQ(qv::ReplaceTabsWithSpaces(QStringLiteral("ab\t"), 2), QStringLiteral("ab  "));
  EXPECT_EQ(qv::ReplaceTabsWithSpaces(QStringLiteral("a\tb"), 0), QStringLiteral("a b"));

  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("x\r\n\ta\tb\r\nend"));
  doc->editor()->setTabSize(4);
  // The selection is kept as it was, backwards included.
  doc->editor()->SetSel(htmRange{2, 3, 2, 1});
  run("edit.replaceTabs");
  EXPECT_EQ(text(doc), QStringLiteral("x\r\n    a    b\r\nend"));
  EXPECT_EQ(doc->editor()->GetSel(false), (htmRange{2, 3, 2, 1}));
  EXPECT_TRUE(doc->isModified());
  EXPECT_TRUE(doc->editor()->isVisible());
  // The status panel is empty again after the command finishes.
  EXPECT_EQ(panel(), QString());
  run("edit.undo");
  EXPECT_EQ(text(doc), QStringLiteral("x\r\n\ta\tb\r\nend"));
}

TEST_F(EditMenuTest, ATransformShowsItsStatusAndHidesTheEditorOnlyWhileItRuns) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("abc"));
  QString during;
  bool visible = true;
  bool busy = false;
  // The lambda records the panel text, the editor's visibility and the override cursor while the
  // transform runs. After it, all three must be back to normal.
  qv::TransformWholeText(*doc, frame->statusPanels(), QStringLiteral("Working..."), [&](const QString &t) {
    during = panel();
    visible = doc->editor()->isVisible();
    busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    return t.toUpper();
  });
  EXPECT_EQ(during, QStringLiteral("Working..."));
  EXPECT_FALSE(visible);
  EXPECT_TRUE(busy);
  EXPECT_EQ(text(doc), QStringLiteral("ABC"));
  EXPECT_EQ(panel(), QString());
  EXPECT_TRUE(doc->editor()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EditMenuTest, RemoveAllTagsAsksFirst) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("<B>bold</B> and <I>it</I>"));
  // Answering No leaves the text unchanged, the document unmodified and no undo step recorded.
  prompts.plan(PromptAnswer::No);
  run("edit.stripTags");
  ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("Would you like to remove all HTML Tags?")});
  EXPECT_EQ(prompts.requests().front().icon, qv::PromptIcon::Question);
  EXPECT_EQ(prompts.requests().front().buttons, qv::PromptButtons::YesNo);
  EXPECT_EQ(prompts.requests().front().defaultButton, 1);
  EXPECT_EQ(text(doc), QStringLiteral("<B>bold</B> and <I>it</I>"));
  EXPECT_FALSE(doc->isModified());
  EXPECT_FALSE(doc->canUndo());

  prompts.plan(PromptAnswer::Yes);
  run("edit.stripTags");
  EXPECT_EQ(text(doc), QStringLiteral("bold and it"));
  EXPECT_TRUE(doc->isModified());
}

TEST_F(EditMenuTest, ASelectionBelowTheShrunkTextMovesToTheLastLine) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("a<B\r\nCLASS=x\r\n>b\r\nc"));
  doc->editor()->SetSel(htmRange{3, 0, 3, 1});
  prompts.plan(PromptAnswer::Yes);
  run("edit.stripTags");
  EXPECT_EQ(text(doc), QStringLiteral("ab\r\nc"));
  const htmRange sel = doc->editor()->GetSel(false);
  EXPECT_EQ(sel.StartLine, 1);
  EXPECT_EQ(sel.EndLine, 1);
  EXPECT_EQ(doc->editor()->SelText(), QStringLiteral("c"));
}

TEST_F(EditMenuTest, EntityConversionsEachWayAreSingleUndoSteps) {
  load();
  const QString plain = QStringLiteral("a & \u00e4 <b>");
  const QString coded = QStringLiteral("a &amp; &auml; <b>");
  qv::frmDocument *doc = newDoc(plain);
  run("edit.specialToHtml");
  EXPECT_EQ(text(doc), coded);
  // Entities already there are not converted twice.
  run("edit.specialToHtml");
  EXPECT_EQ(text(doc), coded);
  run("edit.htmlToSpecial");
  EXPECT_EQ(text(doc), plain);
  // Each conversion is undone as one step. After three undos the text is the plain original again.
  run("edit.undo");
  EXPECT_EQ(text(doc), coded);
  run("edit.undo");
  run("edit.undo");
  EXPECT_EQ(text(doc), plain);
  EXPECT_EQ(panel(), QString());
}

TEST_F(EditMenuTest, InsertFromFilePutsTheFilesTextAtTheCaretWithTheLinesIndentation) {
  qvtest::ScriptedDialogs dialogs;
  load();
  const QString path = m_dir.path() + QStringLiteral("/part.txt");
  qvtest::writeAll(path, "<P>first\r\nsecond</P>");
  qv::frmDocument *doc = newDoc(QStringLiteral("<BODY>\r\n  \r\n</BODY>"));
  doc->editor()->SetSel(htmRange{1, 2, 1, 2});
  dialogs.planFile(path);
  run("edit.insertFromFile");
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  const qv::FileDialogRequest &request = dialogs.fileRequests().front();
  EXPECT_EQ(request.title, QStringLiteral("Insert File"));
  EXPECT_EQ(request.okText, QStringLiteral("Insert"));
  EXPECT_TRUE(request.preview);
  EXPECT_EQ(request.nameFilters.size(), 5);
  // The second inserted line gets the same two-space indentation as the caret's line.
  EXPECT_EQ(text(doc), QStringLiteral("<BODY>\r\n  <P>first\r\n  second</P>\r\n</BODY>"));

  // A file that cannot be read is reported and nothing is inserted.
  dialogs.planFile(m_dir.path() + QStringLiteral("/gone.txt"));
  prompts.plan(PromptAnswer::Ok);
  run("edit.insertFromFile");
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(
      prompts.texts().front().startsWith(QStringLiteral("Can't insert this file.\r\n    Errornumber: ")));
  EXPECT_TRUE(prompts.texts().front().contains(QStringLiteral("\r\n    Errordescription: ")));
  EXPECT_EQ(prompts.requests().front().icon, qv::PromptIcon::Critical);
  EXPECT_EQ(text(doc), QStringLiteral("<BODY>\r\n  <P>first\r\n  second</P>\r\n</BODY>"));

  // Cancelling inserts nothing.
  dialogs.planCancel();
  run("edit.insertFromFile");
  EXPECT_EQ(text(doc), QStringLiteral("<BODY>\r\n  <P>first\r\n  second</P>\r\n</BODY>"));

  // The editor's context menu offers the same command.
  doc->editor()->SetSel(htmRange{0, 0, 0, 0});
  dialogs.planFile(path);
  // unique_ptr owns and deletes the menu that buildContextMenu returns.
  std::unique_ptr<QMenu> menu(doc->buildContextMenu());
  QAction *insertFile = nullptr;
  for (QAction *a : menu->actions())
    if (a->text() == QStringLiteral("Insert File...")) insertFile = a;
  ASSERT_NE(insertFile, nullptr);
  insertFile->trigger();
  EXPECT_TRUE(text(doc).startsWith(QStringLiteral("<P>first\r\nsecond</P><BODY>")));
}

TEST_F(EditMenuTest, InsertFromFileTakesTheFileAsItIsAndOnlyWhatHasAnEnd) {
  qvtest::ScriptedDialogs dialogs;
  load();
  // Lower-case tags are turned on so the test can show that the file's upper-case tags are
  // inserted unchanged.
  frame->setLowerCaseTags(true);
  qv::frmDocument *doc = newDoc(QString());
  const QString page = m_dir.path() + QStringLiteral("/page.htm");
  qvtest::writeAll(page, "<HTML>\r\n<SCRIPT>getElementById('X')</SCRIPT>");
  dialogs.planFile(page);
  run("edit.insertFromFile");
  EXPECT_EQ(text(doc), QStringLiteral("<HTML>\r\n<SCRIPT>getElementById('X')</SCRIPT>"));
  frame->setLowerCaseTags(false);

  // A device without end, and a folder: a message, nothing read.
  for (const QString &path : {QStringLiteral("/dev/zero"), m_dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    dialogs.planFile(path);
    prompts.plan(PromptAnswer::Ok);
    run("edit.insertFromFile");
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("Only ordinary files can be inserted")));
    EXPECT_EQ(prompts.requests().back().icon, qv::PromptIcon::Critical);
  }
  // A file above the large-text size is asked about first; No inserts nothing.
  const QString large = m_dir.path() + QStringLiteral("/large.txt");
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is sized one byte over kLargeTextBytes, which triggers the Yes/No question before
    // anything is read.
    ASSERT_TRUE(file.resize(qv::kLargeTextBytes + 1));
  }
  dialogs.planFile(large);
  prompts.plan(PromptAnswer::No);
  run("edit.insertFromFile");
  EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("The file is 8.0 MB large:")));
  EXPECT_EQ(prompts.requests().back().buttons, qv::PromptButtons::YesNo);
  EXPECT_EQ(text(doc), QStringLiteral("<HTML>\r\n<SCRIPT>getElementById('X')</SCRIPT>"));
  // Every planned answer was used, so each insert attempt showed exactly the prompt it was
  // expected to show.
  EXPECT_EQ(prompts.unanswered(), 0);
}

TEST_F(EditMenuTest, FindNextWithoutSearchTextOpensTheFindDialog) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("cat"));
  // With no search text yet, Find Next opens the find dialog in find mode instead of searching.
  run("edit.findNext");
  auto *dialog = doc->editor()->findChild<qv::FindDialog *>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->replaceMode());
}

TEST_F(EditMenuTest, FindNextRepeatsTheFindDialogsLastSearch) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("cat concat\r\ncat"));
  run("edit.find");
  auto *dialog = doc->editor()->findChild<qv::FindDialog *>();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit *>()->setText(QStringLiteral("cat"));
  QPushButton *findButton = nullptr;
  for (QPushButton *b : dialog->findChildren<QPushButton *>())
    if (b->isDefault() || b->text().contains(QLatin1String("Find"))) findButton = b;
  ASSERT_NE(findButton, nullptr);
  findButton->click();
  EXPECT_EQ(edit()->FindString(), QStringLiteral("cat"));
  dialog->close();

  // From the preview it comes back to the source; the next match, then the one after.
  doc->editor()->SetSel(htmRange{0, 0, 0, 0});
  // Tab index 1 is switched to before Find Next, which brings the document back to tab 0, the
  // source.
  doc->tabDoc()->setCurrentIndex(1);
  run("edit.findNext");
  EXPECT_EQ(doc->tabDoc()->currentIndex(), 0);
  EXPECT_EQ(doc->editor()->GetSel(true), (htmRange{0, 0, 0, 3}));
  run("edit.findNext");
  // The second "cat" found is the one inside "concat", at columns 7 to 10.
  EXPECT_EQ(doc->editor()->GetSel(true), (htmRange{0, 7, 0, 10}));

  // Whole words from the settings skip the "cat" inside "concat".
  setting(QStringLiteral("FindReplace"), QStringLiteral("WholeWord"), QStringLiteral("1"));
  doc->editor()->SetSel(htmRange{0, 0, 0, 3});
  run("edit.findNext");
  EXPECT_EQ(doc->editor()->GetSel(true), (htmRange{1, 0, 1, 3}));
  EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(EditMenuTest, AFindDialogOpenedElsewhereAlsoSetsTheSearchText) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("a dog and a dog"));
  // The dialog is opened through the editor's own command rather than the menu. Its search text
  // still reaches the Edit menu's FindString.
  doc->editor()->ExecuteCmd(qv::cmdFind);
  auto *dialog = doc->editor()->findChild<qv::FindDialog *>();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit *>()->setText(QStringLiteral("dog"));
  dialog->findChild<QPushButton *>(QStringLiteral("cmdFindNext"))->click();
  EXPECT_EQ(edit()->FindString(), QStringLiteral("dog"));
  dialog->close();
  run("edit.findNext");
  // The dialog's Find Next selected the first "dog" at 2 to 5, so the menu's Find Next goes on to
  // the second one at 12 to 15.
  EXPECT_EQ(doc->editor()->GetSel(true), (htmRange{0, 12, 0, 15}));
}

TEST_F(EditMenuTest, FindNextAsksToStartAgainWhenNothingMoves) {
  load();
  qv::frmDocument *doc = newDoc(QStringLiteral("only One here"));
  edit()->setFindString(QStringLiteral("one"));
  // With MatchCase on, "one" does not match "One", so the search finds nothing and asks whether to
  // start from the beginning.
  setting(QStringLiteral("FindReplace"), QStringLiteral("MatchCase"), QStringLiteral("1"));
  prompts.plan(PromptAnswer::No);
  run("edit.findNext");
  ASSERT_EQ(
      prompts.texts(),
      QStringList{QStringLiteral("No more matches found.\r\nDo you want to start searching from begin?")});
  EXPECT_EQ(prompts.requests().front().buttons, qv::PromptButtons::YesNo);
  EXPECT_EQ(doc->editor()->findChild<qv::FindDialog *>(), nullptr);

  // Answering Yes to the same question leaves the find dialog open and visible.
  prompts.plan(PromptAnswer::Yes);
  run("edit.findNext");
  auto *dialog = doc->editor()->findChild<qv::FindDialog *>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
