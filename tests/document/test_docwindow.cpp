/*
 * Tests the document window (frmDocument) inside a loaded frame: how an extension picks the
 * language and help type, typed entities, save questions, byte-exact encoding and line-break round
 * trips, failed saves and opens, window placement kept in settings, link following, the context
 * menu, the editing-time log, rulers and the plain mode for huge lines. Each test builds documents
 * through the fixture's newDoc or open, which load the frame the first time either is called.
 * Scripted prompt answers must be planned with prompts.plan before the call that asks.
 * prompts.texts and prompts.requests then hold every question asked so far, in order.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "controls/ctlruler.h"
#include "controls/scripteddialogs.h"
#include "controls/twips.h"
#include "core/clock.h"
#include "core/fileio.h"
#include "document/filebytes.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/plainview.h"
#include "document/webdoc.h"
#include "html/entitytable.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"
#include "mainwindow/framefixture.h"

namespace {

// The key the editor's table gives one of the program's commands, pressed in the editor.
void pressKeyOf(qv::htmText *editor, int command) {
  // Rows are picked by command minus 2000, so 2000 presses Ctrl+Return, 2001 Ctrl+Space and 2002
  // Shift+Return; only these three commands have a row.
  const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {
      {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Space, Qt::ControlModifier}, {Qt::Key_Return, Qt::ShiftModifier}};
  const auto &key = keys[command - 2000];
  // The key goes to the editor's own widget, so the editor's key handling decides what gets
  // inserted.
  QTest::keyClick(editor->editorWidget(), key.first, key.second);
}

using qv::frmDocument;
using qv::PromptAnswer;

using qvtest::readAll;
using qvtest::writeAll;

// Types one character the way the keyboard delivers it.
void typeChar(QWidget *target, const QString &text) {
  // Key code 0 leaves the character only in the event's text, so whatever handles it must insert
  // from the text.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  // sendEvent delivers at once, so a check made right after this call already sees the typed
  // character.
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Fixture over FrameTest, whose temporary folder m_dir holds the config and every file the tests
// write; m_number counts the new documents made in one test.
class DocWindowTest : public qvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The C locale fixes number and date formatting, so stored twips and the log's times do not
    // depend on the machine running the tests.
    QLocale::setDefault(QLocale::c());
    // Copies the project's SpecChar.txt into the temporary config folder; the shared entity table
    // is then reset, so nothing built by an earlier test is reused.
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/SpecChar.txt"),
                m_dir.path() + "/config/SpecChar.txt");
    qv::EntityTable::resetShared();
  }
  void TearDown() override {
    // Documents are closed first, while the frame they belong to still exists.
    closeDocumentsUnsaved();
    FrameTest::TearDown();
    // Reset again and the system locale is restored, so later tests start from the defaults.
    qv::EntityTable::resetShared();
    QLocale::setDefault(QLocale::system());
  }

  QString file(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
  // Each new document gets the next number, starting at 1 in every test; the default extension is
  // htm.
  frmDocument *newDoc(const QString &extension = QStringLiteral("htm")) {
    if (!frame) load();
    return frmDocument::newDocument(*frame, ++m_number, extension);
  }
  // Gives nullptr when the path cannot be opened, as UnreadableFileIsReportedAndLeavesNoWindow
  // checks.
  frmDocument *open(const QString &path) {
    if (!frame) load();
    return frmDocument::openFile(*frame, path);
  }
  // Text of the status panel named by key, such as "Pos", "Mod", "R" or "Browser".
  QString panel(const char *key) const { return frame->statusPanels()->panelText(QLatin1String(key)); }

  int m_number = 0;
};

// One document is switched through every extension, so each step also shows that a later extension
// replaces what an earlier one set. The stored extension is lower case: "HTM" becomes "htm" and
// "CPP" becomes "cpp". vbs and pl share mode 3 and the Basic language but differ in help type, and
// txt and css have no language.
TEST_F(DocWindowTest, ExtensionChoosesLanguageAndHelpType) {
  frmDocument *doc = newDoc(QStringLiteral("txt"));
  const struct {
    const char *extension;
    const char *stored;
    int mode;
    const char *language;
    int helpType;
  } steps[] = {
      {"HTM", "htm", 0, "HTML", 0}, {"vbs", "vbs", 3, "Basic", 8}, {"pl", "pl", 3, "Basic", 6},
      {"txt", "txt", 8, "", 12},    {"css", "css", 7, "", 3},      {"CPP", "cpp", 4, "C/C++", 9},
  };
  for (const auto &s : steps) {
    doc->setExtension(QLatin1String(s.extension));
    EXPECT_EQ(doc->Extension(), QLatin1String(s.stored));
    EXPECT_EQ(doc->Mode(), s.mode) << s.extension;
    EXPECT_EQ(doc->editor()->Language(), QLatin1String(s.language)) << s.extension;
    EXPECT_EQ(doc->helpType(), s.helpType) << s.extension;
  }
}

TEST_F(DocWindowTest, TitleIndentAndCaretPanel) {
  frmDocument *doc = newDoc();
  // The title is trimmed and its entity decoded, so "<TITLE> Q &amp; A </TITLE>" gives "Q & A".
  doc->editor()->setText(QStringLiteral("<TITLE> Q &amp; A </TITLE>\r\n    <p>\r\n\t<b>\r\n   "));
  EXPECT_EQ(doc->DocTitle(), QStringLiteral("Q & A"));
  const int expected[] = {0, 4, 0, 3};
  for (int line = 0; line < 4; ++line) {
    doc->editor()->SetSel(qv::htmRange{line, 1, line, 1});
    EXPECT_EQ(doc->Indent(), expected[line]) << line;
  }
  EXPECT_EQ(panel("Pos"), QStringLiteral("Pos: Ln 4 (4), Col 2"));
}

// ConvSpChar is written before each document is made, so every case runs under its own setting.
// Only htm with the option on turns ä, § and ß into named entities. A plain "a", a txt document
// and the option off all keep the character as typed, and every case still marks the document
// modified.
TEST_F(DocWindowTest, TypedCharactersBecomeEntitiesOnlyInHtmlWithTheOptionOn) {
  const struct {
    const char *extension;
    const char *convSpChar;
    const char *typed;
    const char *text;
  } cases[] = {
      {"htm", "1", "\u00e4", "&auml;"}, {"htm", "1", "\u00a7", "&sect;"}, {"htm", "1", "\u00df", "&szlig;"},
      {"htm", "1", "a", "a"},           {"txt", "1", "\u00e4", "\u00e4"}, {"htm", "0", "\u00dc", "\u00dc"},
  };
  load();
  for (const auto &c : cases) {
    setting(QStringLiteral("Editor"), QStringLiteral("ConvSpChar"), QLatin1String(c.convSpChar));
    frmDocument *doc = newDoc(QLatin1String(c.extension));
    typeChar(doc->editor()->editorWidget(), QString::fromUtf8(c.typed));
    EXPECT_EQ(doc->editor()->Text(), QString::fromUtf8(c.text)) << c.extension << " " << c.typed;
    EXPECT_TRUE(doc->isModified());
  }
}

TEST_F(DocWindowTest, SaveQuestionAnswers) {
  const QString path = file("page.htm");
  writeAll(path, "old");
  load();
  // Cancel keeps the window and its changes; No closes without writing; Yes writes and closes.
  frmDocument *doc = open(path);
  ASSERT_NE(doc, nullptr);
  doc->editor()->setText(QStringLiteral("new"));
  prompts.plan(PromptAnswer::Cancel);
  // A Cancel answer makes close return false, so the window stays open.
  EXPECT_FALSE(doc->subWindow()->close());
  ASSERT_EQ(prompts.texts().size(), 1);
  // The question names the full path and offers Yes, No and Cancel.
  EXPECT_EQ(prompts.texts().at(0), QStringLiteral("The File '") + path +
                                       QStringLiteral("' has been modified, would you like to save it?"));
  EXPECT_EQ(prompts.requests().at(0).buttons, qv::PromptButtons::YesNoCancel);
  EXPECT_TRUE(doc->isModified());

  prompts.plan(PromptAnswer::No);
  EXPECT_TRUE(doc->subWindow()->close());
  // No closes without writing, so the file still holds "old".
  EXPECT_EQ(readAll(path), QByteArray("old"));

  doc = open(path);
  doc->editor()->setText(QStringLiteral("new"));
  prompts.plan(PromptAnswer::Yes);
  EXPECT_TRUE(doc->subWindow()->close());
  EXPECT_EQ(readAll(path), QByteArray("new"));

  // An unchanged document closes without a word.
  doc = open(path);
  EXPECT_TRUE(doc->subWindow()->close());
  // Three questions in all, one each for the Cancel, No and Yes closes; the unchanged close asked
  // nothing.
  EXPECT_EQ(prompts.texts().size(), 3);
}

// Yes on a never-saved document opens a file dialog, and cancelling that dialog cancels the close
// too, keeping the text and the modified flag.
TEST_F(DocWindowTest, YesForANewDocumentWhoseSaveAsIsCancelledKeepsTheWindow) {
  qvtest::ScriptedDialogs dialogs;
  frmDocument *doc = newDoc();
  doc->editor()->setText(QStringLiteral("keep me"));
  prompts.plan(PromptAnswer::Yes);
  dialogs.planCancel();
  EXPECT_FALSE(doc->subWindow()->close());
  EXPECT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("keep me"));
  EXPECT_TRUE(doc->isModified());
}

TEST_F(DocWindowTest, ReadOnlyDocumentIsSavedOnlyUnderANewName) {
  qvtest::ScriptedDialogs dialogs;
  const QString path = file("page.htm");
  const QString other = file("copy.htm");
  writeAll(path, "old");
  frmDocument *doc = open(path);
  doc->setReadOnly(true);
  // The "R" panel shows READ once the document is read-only.
  EXPECT_EQ(panel("R"), QStringLiteral("READ"));
  doc->editor()->setText(QStringLiteral("edited"));
  dialogs.planFile(other);
  // Saving a read-only document goes through the file dialog, here answered with copy.htm, and
  // leaves the original untouched.
  doc->save();
  EXPECT_EQ(readAll(path), QByteArray("old"));
  EXPECT_EQ(readAll(other), QByteArray("edited"));
  // After the save under a new name, the document is writable and carries the new path in its
  // filename, caption and window bar entry.
  EXPECT_FALSE(doc->ReadOnly());
  EXPECT_EQ(doc->Filename(), other);
  EXPECT_EQ(doc->caption(), other);
  EXPECT_TRUE(frame->windowBar()->keys().contains(other));
  EXPECT_FALSE(doc->isModified());
}

// With Allg/Backup set to 1, a Save As over an existing file first copies that file's bytes to
// path + ".bak", replacing the "ancient" backup with "first". A later plain save to the same name
// writes "third" and leaves the backup at "first".
TEST_F(DocWindowTest, BackupsComeFromSaveAsNeverFromPlainSave) {
  qvtest::ScriptedDialogs dialogs;
  setting(QStringLiteral("Allg"), QStringLiteral("Backup"), QStringLiteral("1"));
  const QString path = file("index.htm");
  writeAll(path, "first");
  writeAll(path + ".bak", "ancient");
  frmDocument *doc = newDoc();
  doc->editor()->setText(QStringLiteral("second"));
  dialogs.planFile(path);
  doc->save();
  EXPECT_EQ(readAll(path), QByteArray("second"));
  EXPECT_EQ(readAll(path + ".bak"), QByteArray("first"));

  doc->editor()->setText(QStringLiteral("third"));
  doc->save();  // it has a name now: a plain save
  EXPECT_EQ(readAll(path), QByteArray("third"));
  EXPECT_EQ(readAll(path + ".bak"), QByteArray("first"));
}

// Each data file is copied into the temporary folder, opened and saved unchanged, and must come
// back byte for byte. A BOM gives Utf8Bom, and a file holding every byte value is judged
// Windows1252.
TEST_F(DocWindowTest, UnchangedFilesComeBackByteForByte) {
  const struct {
    const char *name;
    qv::TextEncoding encoding;
  } cases[] = {
      {"utf8-bom.htm", qv::TextEncoding::Utf8Bom},      {"cp1252-umlauts.htm", qv::TextEncoding::Windows1252},
      {"lf-only.htm", qv::TextEncoding::Utf8},          {"mixed-ends.txt", qv::TextEncoding::Utf8},
      {"all-bytes.txt", qv::TextEncoding::Windows1252},
  };
  load();
  for (const auto &c : cases) {
    const QByteArray original = readAll(QStringLiteral(QV_TEST_DATA_DIR "document/") + QLatin1String(c.name));
    const QString path = file(QLatin1String(c.name));
    writeAll(path, original);
    frmDocument *doc = open(path);
    ASSERT_NE(doc, nullptr) << c.name;
    EXPECT_EQ(doc->encoding(), c.encoding) << c.name;
    ASSERT_TRUE(doc->SaveFile(path, 0)) << c.name;
    EXPECT_EQ(readAll(path), original) << c.name;
    // Every case's window is closed before the next case opens.
    EXPECT_TRUE(doc->subWindow()->close());
  }
}

TEST_F(DocWindowTest, ASavedPageOpensAgainAsItWasWithNothingToUndo) {
  load();
  frmDocument *doc = newDoc();
  doc->editor()->setText(QStringLiteral("gr\u00fc\u00dfe\r\n"));
  ASSERT_TRUE(doc->editor()->Modified());
  // Ok answers the error message the failed save shows.
  prompts.plan(PromptAnswer::Ok);
  // A save into a folder that does not exist fails.
  EXPECT_FALSE(doc->SaveFile(file("missing/page.htm"), 0));
  EXPECT_TRUE(doc->editor()->Modified());  // a failed save leaves the text changed
  const QString path = file("page.htm");
  ASSERT_TRUE(doc->SaveFile(path, 0));
  EXPECT_FALSE(doc->editor()->Modified());
  ASSERT_TRUE(doc->subWindow()->close());

  frmDocument *again = open(path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->editor()->Text(), QStringLiteral("gr\u00fc\u00dfe\r\n"));
  EXPECT_FALSE(again->editor()->Modified());
  EXPECT_FALSE(again->editor()->CanUndo());  // a loaded file is where undo stops
}

// The loop stops at the first multiple of 100 at or above 4,194,203 bytes, which is 4,194,300.
// Three 'b' bytes then pad the data to 4,194,303 bytes, so each tail starts on the last byte
// before 4 MiB. The € case's first byte, E2, is that last byte, and its other two bytes come after
// it. The umlaut case's E4 lies wholly after it. The third case ends the file on two bytes of an
// unfinished UTF-8 sequence, so it is judged Windows1252.
TEST_F(DocWindowTest, LargeFilesAreJudgedWholeThoughReadInPieces) {
  // Lines of 100 bytes up to the first piece's end, then the case's own bytes across it.
  QByteArray lines;
  while (lines.size() < 4 * 1024 * 1024 - 101) lines += QByteArray(99, 'a') + '\n';
  lines += QByteArray(4 * 1024 * 1024 - 1 - lines.size(), 'b');
  const struct {
    const char *tail;
    qv::TextEncoding encoding;
  } cases[] = {
      {"\xE2\x82\xAC end\n", qv::TextEncoding::Utf8},          // a character cut by the piece boundary
      {"x\xE4 late umlaut\n", qv::TextEncoding::Windows1252},  // not UTF-8, found only in the second piece
      {"x\xE2\x82", qv::TextEncoding::Windows1252},            // cut off by the end of the file
  };
  load();
  for (const auto &c : cases) {
    const QByteArray original = lines + QByteArray(c.tail);
    const QString path = file(QStringLiteral("large.htm"));
    writeAll(path, original);
    frmDocument *doc = open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->encoding(), c.encoding) << c.tail;
    ASSERT_TRUE(doc->SaveFile(path, 0));
    // EXPECT_TRUE on == keeps gtest from printing two 4 MiB arrays when the check fails.
    EXPECT_TRUE(readAll(path) == original) << c.tail;
    // Every case reuses large.htm, so its window is closed before the next case writes the file.
    EXPECT_TRUE(doc->subWindow()->close());
  }
}

TEST_F(DocWindowTest, AnEditedFileKeepsItsEncoding) {
  const QString path = file("latin.htm");
  // Byte C4 on its own is not UTF-8, so the file opens as Windows-1252.
  writeAll(path, "<p>\xC4</p>\n");
  frmDocument *doc = open(path);
  // Column 4 is just after the Ä in "<p>Ä".
  doc->editor()->SetSel(qv::htmRange{0, 4, 0, 4});
  doc->editor()->setSelText(QStringLiteral("\u00fc\u20ac"));
  ASSERT_TRUE(doc->SaveFile(path, 0));
  // In Windows-1252, ü is FC and € is 80, so the edit is saved in the file's own code page.
  EXPECT_EQ(readAll(path), QByteArray("<p>\xC4\xFC\x80</p>\n"));
  // A character the code page cannot hold switches the file to UTF-8 instead of losing it.
  doc->editor()->SetSel(qv::htmRange{0, 0, 0, 0});
  // 中 has no Windows-1252 byte, so this save writes the whole file as UTF-8, and Ä, ü and € become
  // UTF-8 too.
  doc->editor()->setSelText(QStringLiteral("\u4e2d"));
  ASSERT_TRUE(doc->SaveFile(path, 0));
  EXPECT_EQ(QString::fromUtf8(readAll(path)), QStringLiteral("\u4e2d<p>\u00c4\u00fc\u20ac</p>\n"));
  EXPECT_EQ(doc->encoding(), qv::TextEncoding::Utf8);
}

// Each case opens the file, presses Return after "<p>a</p>" at column 8, then inserts
// "<UL>\r\n</UL>" through the frame. Both the typed break and the CR LF inside the inserted markup
// must come out as the file's own break. In lf.htm, for example, "\n<UL>\n</UL>" is inserted at
// byte 8, ahead of the "\n" that was already there.
TEST_F(DocWindowTest, TypingAndMarkupKeepTheLineBreaksOfTheFile) {
  const struct {
    const char *name;
    QByteArray bytes;
    const char *lineBreak;
  } cases[] = {
      {"lf.htm", "<p>a</p>\n<p>b</p>\n", "\n"},
      {"crlf.htm", "<p>a</p>\r\n<p>b</p>\r\n", "\r\n"},
      {"cr.htm", "<p>a</p>\r<p>b</p>\r", "\r"},
      // Mixed or none: the window's own, CR LF unless the project asks for LF.
      {"mixed.htm", "<p>a</p>\n<p>b</p>\r\n", "\r\n"},
      {"one.htm", "<p>a</p>", "\r\n"},
  };
  for (const auto &c : cases) {
    const QString path = file(QLatin1String(c.name));
    writeAll(path, c.bytes);
    frmDocument *doc = open(path);
    // The document is made active before the frame-level insert, so the insert goes into this
    // document.
    frame->activateDocument(doc->subWindow(), true);
    doc->editor()->SetSel(qv::htmRange{0, 8, 0, 8});
    QTest::keyClick(doc->editor()->editorWidget(), Qt::Key_Return);
    frame->EinfuegenOne(QStringLiteral("<UL>\r\n</UL>"));
    ASSERT_TRUE(doc->SaveFile(path, 0));
    const QByteArray br(c.lineBreak);
    EXPECT_EQ(readAll(path), QByteArray(c.bytes).insert(8, br + "<UL>" + br + "</UL>")) << c.name;
    // Clears the flag so the close asks nothing, since no answer is planned.
    doc->setModified(false);
    ASSERT_TRUE(doc->subWindow()->close());
  }
}

// Each fault kind gets its own folder and file. The SaveFault lives only inside the braces, so it
// covers just the one SaveFile call.
TEST_F(DocWindowTest, FailedSaveSaysWhyAndLeavesFileAndFlag) {
  load();
  for (const auto kind :
       {qvtest::SaveFault::Interrupted, qvtest::SaveFault::DiskFull, qvtest::SaveFault::ReadOnlyFolder}) {
    const QString folder = file(QStringLiteral("case%1").arg(kind));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/page.htm");
    writeAll(path, "old");
    frmDocument *doc = open(path);
    ASSERT_NE(doc, nullptr);
    doc->editor()->setText(QString(8192, QLatin1Char('n')));
    prompts.plan(PromptAnswer::Ok);
    bool saved = true;
    {
      const qvtest::SaveFault fault(kind, path);
      saved = doc->SaveFile(path, 0);
    }
    EXPECT_FALSE(saved) << kind;
    // Questions pile up over the loop, so this count holds only while the fault kinds run 0, 1, 2
    // in the order listed.
    ASSERT_EQ(prompts.texts().size(), kind + 1);
    const QString text = prompts.texts().constLast();
    // The message names the path, then gives an error number and a description, and is shown with
    // the Critical icon.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Can't create file '") + path +
                                QStringLiteral("' because of...\r\n\r\n    Errornumber: ")))
        << kind;
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n    Errordescription: "))) << kind;
    EXPECT_EQ(prompts.requests().back().icon, qv::PromptIcon::Critical);
    // A failed write leaves the old bytes on disk and the document still modified.
    EXPECT_EQ(readAll(path), QByteArray("old")) << kind;
    EXPECT_TRUE(doc->isModified()) << kind;
  }
}

TEST_F(DocWindowTest, UnreadableFileIsReportedAndLeavesNoWindow) {
  load();
  const QString folder = file("sub");
  QDir().mkpath(folder);
  prompts.plan(PromptAnswer::Ok);
  // A folder cannot be read as a file, so open gives nullptr.
  EXPECT_EQ(open(folder), nullptr);
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts().at(0).startsWith(QStringLiteral("Can't open file '") + folder +
                                               QStringLiteral("'.\r\n\r\n")));
  // "'.\r\n\r\n" is 6 characters, so a longer message means some reason follows the path.
  EXPECT_GT(prompts.texts().at(0).size(), QStringLiteral("Can't open file '").size() + folder.size() + 6);
  // No window, window bar entry or document count is left behind by the failed open.
  EXPECT_TRUE(frame->documentWindows().isEmpty());
  EXPECT_TRUE(frame->windowBar()->keys().isEmpty());
  EXPECT_EQ(frame->openDocumentCount(), 0);
}

TEST_F(DocWindowTest, CountOvertypeAndToolbarsFollowTheWindows) {
  frmDocument *first = newDoc();
  frmDocument *second = newDoc();
  EXPECT_EQ(frame->openDocumentCount(), 2);
  EXPECT_TRUE(frame->toolbarStrip()->isEnabled());
  // Insert in one document switches overwrite for every open document, and a document made later
  // starts in the same mode.
  QTest::keyClick(second->editor()->editorWidget(), Qt::Key_Insert);
  EXPECT_TRUE(second->OverWrite());
  EXPECT_TRUE(first->OverWrite());
  frmDocument *third = newDoc();
  EXPECT_TRUE(third->OverWrite());
  QTest::keyClick(third->editor()->editorWidget(), Qt::Key_Insert);
  // Pressing Insert in the third document switches overwrite off again, and the first document
  // follows.
  EXPECT_FALSE(first->OverWrite());

  // Nothing is modified, so closeDocuments closes everything without a question and returns true.
  EXPECT_TRUE(frame->closeDocuments());
  EXPECT_EQ(frame->openDocumentCount(), 0);
  // With no documents left, the toolbar strip is disabled and the Pos and Mod panels are cleared.
  EXPECT_FALSE(frame->toolbarStrip()->isEnabled());
  EXPECT_EQ(panel("Pos"), QStringLiteral("Pos:"));
  EXPECT_EQ(panel("Mod"), QString());
}

TEST_F(DocWindowTest, ClosingTheLastDocumentClosesItsToolsButNotExplorerOrClipboard) {
  // The unnamed dialog is hidden when the last document closes, while the ones named frmClipboard
  // and frmDock stay shown.
  QDialog tool, clipboard, explorer;
  clipboard.setObjectName(QStringLiteral("frmClipboard"));
  explorer.setObjectName(QStringLiteral("frmDock"));
  frmDocument *first = newDoc();
  frmDocument *second = newDoc();
  for (QDialog *d : {&tool, &clipboard, &explorer}) d->show();
  ASSERT_TRUE(first->subWindow()->close());
  // Closing a document while another is still open hides nothing.
  EXPECT_TRUE(tool.isVisible());
  ASSERT_TRUE(second->subWindow()->close());
  EXPECT_FALSE(tool.isVisible());
  EXPECT_TRUE(clipboard.isVisible());
  EXPECT_TRUE(explorer.isVisible());
}

TEST_F(DocWindowTest, PlaceAndSizeComeFromTheSettingsAndGoBack) {
  const struct {
    const char *key;
    long twips;
  } places[] = {{"DocLeft", 300}, {"DocTop", 600}, {"DocWidth", 6000}, {"DocHeight", 4500}};
  for (const auto &s : places)
    setting(QStringLiteral("Windows"), QLatin1String(s.key), QString::number(s.twips));
  frmDocument *doc = newDoc();
  const QRect placed = doc->subWindow()->geometry();
  EXPECT_EQ(placed, QRect(qv::TwipsToPixels(300), qv::TwipsToPixels(600), qv::TwipsToPixels(6000),
                          qv::TwipsToPixels(4500)));
  // Moving the window by (10, 20) before closing shows that closing writes back the current place,
  // in twips, together with DocWinState 0.
  doc->subWindow()->setGeometry(placed.translated(10, 20));
  ASSERT_TRUE(doc->subWindow()->close());
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("DocLeft")),
            QString::number(qv::PixelsToTwips(placed.x() + 10)));
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("DocTop")),
            QString::number(qv::PixelsToTwips(placed.y() + 20)));
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("DocWinState")), QStringLiteral("0"));

  // DocWinState 2 makes the new document open maximized.
  setting(QStringLiteral("Windows"), QStringLiteral("DocWinState"), QStringLiteral("2"));
  doc = newDoc();
  EXPECT_TRUE(doc->subWindow()->isMaximized());
  ASSERT_TRUE(doc->subWindow()->close());
  // A maximized window keeps the normal place it had.
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("DocWinState")), QStringLiteral("2"));
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("DocLeft")),
            QString::number(qv::PixelsToTwips(placed.x() + 10)));
}

TEST_F(DocWindowTest, CascadeKeepsUsableWindowsAndATinyStoredSizeIsNotUsed) {
  frmDocument *first = newDoc();
  frmDocument *second = newDoc();
  // After cascading, each window is still at least 3000 by 1800 twips.
  frame->mdiArea()->cascadeSubWindows();
  for (frmDocument *doc : {first, second}) {
    EXPECT_GE(doc->subWindow()->width(), qv::TwipsToPixels(3000));
    EXPECT_GE(doc->subWindow()->height(), qv::TwipsToPixels(1800));
  }

  // A title bar's size from an older run gives way to a new document's size.
  setting(QStringLiteral("Windows"), QStringLiteral("DocWidth"), QStringLiteral("1500"));
  setting(QStringLiteral("Windows"), QStringLiteral("DocHeight"), QStringLiteral("300"));
  const QSize size = newDoc()->subWindow()->size();
  EXPECT_EQ(size, QSize(qv::TwipsToPixels(9090), qv::TwipsToPixels(6500)));
}

TEST_F(DocWindowTest, ANewWindowJoinsMaximizedWindowsMaximized) {
  frmDocument *first = newDoc();
  // With one window maximized, the next document opens maximized as well.
  first->subWindow()->showMaximized();
  frmDocument *second = newDoc();
  EXPECT_TRUE(second->subWindow()->isMaximized());
  // The new window becomes active, fills the MDI viewport, and is selected in the window bar at
  // index 1, the second entry.
  EXPECT_EQ(frame->activeDocument(), second->subWindow());
  EXPECT_EQ(second->subWindow()->geometry(), frame->mdiArea()->viewport()->rect());
  EXPECT_EQ(frame->windowBar()->selectedIndex(), 1);
}

TEST_F(DocWindowTest, FindNamesAndProgramCommands) {
  frmDocument *doc = newDoc();
  doc->editor()->setText(QStringLiteral("<p>one</p>"));
  // A failed Find returns false and sets notFound.
  EXPECT_TRUE(doc->Find(QStringLiteral("one")));
  EXPECT_FALSE(doc->Find(QStringLiteral("two")));
  EXPECT_TRUE(doc->notFound());

  const QString path = file("Page.htm");
  // A second name differing only in letter case keeps the first spelling.
  doc->setFilename(path);
  doc->setFilename(file("PAGE.HTM"));
  EXPECT_EQ(doc->Filename(), path);  // the same name in other letters keeps its spelling

  // Editor/NewLine decides whether command 2000 adds CR LF after "<BR>".
  const struct {
    int command;
    const char *newLine;
    const char *text;
  } commands[] = {
      {2000, "0", "<BR>"}, {2000, "1", "<BR>\r\n"}, {2001, "0", "&nbsp;"}, {2002, "0", "<NOBR>x</NOBR>"}};
  // With the caret after "x", the text is appended; for 2002, "x" is selected and wrapped instead,
  // so nothing stays in front.
  for (const auto &c : commands) {
    setting(QStringLiteral("Editor"), QStringLiteral("NewLine"), QLatin1String(c.newLine));
    doc->editor()->setText(QStringLiteral("x"));
    doc->editor()->SetSel(c.command == 2002 ? qv::htmRange{0, 0, 0, 1} : qv::htmRange{0, 1, 0, 1});
    pressKeyOf(doc->editor(), c.command);
    EXPECT_EQ(doc->editor()->Text(),
              (c.command == 2002 ? QString() : QStringLiteral("x")) + QLatin1String(c.text))
        << c.command;
  }
}

TEST_F(DocWindowTest, ModPanelClickMakesCloseAsk) {
  frmDocument *doc = newDoc();
  EXPECT_EQ(panel("Mod"), QStringLiteral("Not modified"));
  // Clicking the status panel at index 4 marks the document modified, so closing it now asks.
  frame->onPanelClicked(4);
  EXPECT_EQ(panel("Mod"), QStringLiteral("Modified"));
  prompts.plan(PromptAnswer::Cancel);
  EXPECT_FALSE(doc->subWindow()->close());
  EXPECT_EQ(prompts.texts().size(), 1);
}

// In htm and css documents, pressing Ctrl arms link following and a Ctrl+click emits
// followLinkRequested once; in txt nothing arms or emits. The count must then stay where it is
// through the later sequences.
TEST_F(DocWindowTest, CtrlClickFollowsLinksOnlyInMarkupDocuments) {
  for (const char *extension : {"htm", "css", "txt"}) {
    SCOPED_TRACE(extension);
    const bool markup = QLatin1String(extension) != QLatin1String("txt");
    frmDocument *doc = newDoc(QLatin1String(extension));
    QSignalSpy follow(doc, &frmDocument::followLinkRequested);
    QAbstractScrollArea *sci = doc->editor()->editorWidget();
    const QPoint spot(5, 5);
    QTest::keyPress(sci, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(doc->followLinkArmed(), markup);
    QTest::mouseClick(sci->viewport(), Qt::LeftButton, Qt::ControlModifier, spot);
    QTest::keyRelease(sci, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(follow.size(), markup ? 1 : 0);
    // A click uses the Ctrl press up, and so does a key typed without Ctrl: no plain click
    // after either follows.
    QTest::mouseClick(sci->viewport(), Qt::LeftButton, Qt::NoModifier, spot);
    QTest::keyPress(sci, Qt::Key_Control, Qt::ControlModifier);
    // An arrow key typed while Ctrl is held uses the armed press up, so the next plain click does
    // not follow.
    QTest::keyClick(sci, Qt::Key_Right);
    QTest::mouseClick(sci->viewport(), Qt::LeftButton, Qt::NoModifier, spot);
    QTest::keyRelease(sci, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(follow.size(), markup ? 1 : 0);
    // Ctrl pressed and let go again: the click that comes later is a plain one.
    QTest::keyPress(sci, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(sci, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(doc->followLinkArmed());
    QTest::mouseClick(sci->viewport(), Qt::LeftButton, Qt::NoModifier, spot);
    EXPECT_EQ(follow.size(), markup ? 1 : 0);
  }
}

// What the context menu offers in an empty document and in one with its text selected; paste
// is what the clipboard's content adds.
void checkContextMenu(frmDocument *doc, const QStringList &paste) {
  // Collects the enabled, non-separator entries, each cut at the tab that comes before a shortcut,
  // and deletes the menu the caller was handed.
  const auto enabled = [](QMenu *menu) {
    QStringList on;
    for (QAction *a : menu->actions())
      if (!a->isSeparator() && a->isEnabled()) on << a->text().section(QLatin1Char('\t'), 0, 0);
    delete menu;
    return on;
  };
  // In an empty document only the paste entries and four fixed entries are enabled.
  EXPECT_EQ(enabled(doc->buildContextMenu()),
            paste + QStringList({"Insert File...", "Special Character", "Show Whitespace", "Bookmarks"}));
  doc->editor()->setText(QStringLiteral("word"));
  doc->editor()->SetSel(qv::htmRange{0, 0, 0, 4});
  // After setText and a selection, Undo, Select all, Cut, Copy, Delete and the case changes are
  // enabled as well.
  EXPECT_EQ(enabled(doc->buildContextMenu()),
            QStringList({"Undo", "Select all", "Cut", "Copy"}) + paste +
                QStringList({"Delete", "Upper Case", "Lower Case", "Insert File...", "Special Character",
                             "Show Whitespace", "Bookmarks"}));
}

TEST_F(DocWindowTest, ContextMenuEnablesByEditorStateWithTextOnTheClipboard) {
  // The clipboard is filled before the document is made, so Paste is expected among the enabled
  // entries.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"));
  checkContextMenu(newDoc(), {"Paste"});
}

// Disabled while the editor answers that it can paste without asking the clipboard: Paste is
// then offered with nothing to paste.
TEST_F(DocWindowTest, ContextMenuOffersNoPasteWithAnEmptyClipboard) {
  // Cleared before the document is made, so no paste entry is expected.
  QGuiApplication::clipboard()->clear();
  checkContextMenu(newDoc(), {});
}

// A document is opened and then a new one is made, which leaves the new one in front for the first
// minute. The opened file is brought to the front for the second minute and then closed. Its log
// therefore spans two minutes but counts one minute of edit time. With Log/DocFolder set to 1, the
// log is written beside the file as qvlog_ plus the file's base name.
TEST_F(DocWindowTest, EditingTimeLogCountsOnlyTimeInFront) {
  qv::ClockOverride clock(5000, QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0)));
  setting(QStringLiteral("Log"), QStringLiteral("Enable"), QStringLiteral("1"));
  setting(QStringLiteral("Log"), QStringLiteral("Option"), QStringLiteral("1"));
  setting(QStringLiteral("Log"), QStringLiteral("DocFolder"), QStringLiteral("1"));
  const QString path = file("index.htm");
  writeAll(path, "x");
  frmDocument *doc = open(path);
  frmDocument *other = newDoc();
  // The timer used for logging runs while documents are open.
  EXPECT_TRUE(frame->tmrMod()->isActive());
  clock.advance(60000);
  frame->activateDocument(doc->subWindow(), false);
  clock.advance(60000);
  ASSERT_TRUE(doc->subWindow()->close());
  const QString log = QString::fromUtf8(readAll(file("qvlog_index.txt")));
  const QLocale c = QLocale::c();
  EXPECT_EQ(log, QStringLiteral("File:") + path + QStringLiteral("\r\n\tStarttime: ") +
                     c.toString(QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0)), QLocale::ShortFormat) +
                     QStringLiteral("\r\n\tEndtime: ") +
                     c.toString(QDateTime(QDate(2024, 3, 4), QTime(10, 2, 0)), QLocale::ShortFormat) +
                     QStringLiteral("\r\n\tEdittime: 00:01:00\r\n"));
  // A document never saved logs under its caption in the program folder.
  const QString caption = other->caption();
  // Closing the never-saved document writes its log as the caption plus ".txt", in the temporary
  // folder.
  ASSERT_TRUE(other->subWindow()->close());
  // A log that cannot be written is reported, and the window closes all the same.
  setting(QStringLiteral("Log"), QStringLiteral("DocFolder"), QStringLiteral("0"));
  // A log folder that does not exist makes the write fail. The failure is reported with an error
  // number, and close still returns true.
  setting(QStringLiteral("Log"), QStringLiteral("Folder"), file(QStringLiteral("missing")));
  frmDocument *third = newDoc();
  prompts.plan(PromptAnswer::Ok);
  EXPECT_TRUE(third->subWindow()->close());
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(
      prompts.texts().at(0).startsWith(QStringLiteral("Can't write to Log-File.\r\n    Errornumber: ")));
  // The never-saved document's log, written at its close, starts with "File:" and its caption.
  EXPECT_TRUE(readAll(m_dir.path() + QLatin1Char('/') + caption + QStringLiteral(".txt"))
                  .startsWith("File:" + caption.toUtf8()));
}

TEST_F(DocWindowTest, LayoutPlacesRulersAboveAndBesideTheEditor) {
  frmDocument *doc = newDoc();
  // Geometry is compared inside the document window, after it has been given a fixed size.
  doc->subWindow()->resize(600, 400);
  // The editor sits in the splitter it shares with the page beside the source.
  const auto inDocument = [](frmDocument *d) {
    // mapTo requires d to be an ancestor of the editor, which holds because the editor sits inside
    // the document window.
    return QRect(d->editor()->mapTo(d, QPoint(0, 0)), d->editor()->size());
  };
  const QRect editor = inDocument(doc);
  ASSERT_TRUE(doc->horizontalRuler()->isVisible());
  // The horizontal ruler ends above the editor and has its width; the vertical ruler ends at its
  // left and has its height.
  EXPECT_LE(doc->horizontalRuler()->geometry().bottom(), editor.top());
  EXPECT_EQ(doc->horizontalRuler()->geometry().width(), editor.width());
  EXPECT_LE(doc->verticalRuler()->geometry().right(), editor.left());
  EXPECT_EQ(doc->verticalRuler()->geometry().height(), editor.height());
  // The page view takes the same rectangle as the editor.
  EXPECT_EQ(doc->pageView()->geometry(), editor);

  // With RulerVisible set to 0, a new document shows no rulers, so its editor starts further left
  // and is wider.
  setting(QStringLiteral("Editor"), QStringLiteral("RulerVisible"), QStringLiteral("0"));
  frmDocument *bare = newDoc();
  bare->subWindow()->resize(600, 400);
  EXPECT_FALSE(bare->horizontalRuler()->isVisible());
  EXPECT_LT(inDocument(bare).left(), editor.left());
  EXPECT_GT(inDocument(bare).width(), editor.width());

  // The rulers' units are kept for the next window.
  doc->horizontalRuler()->setRulerMode(0);
  doc->verticalRuler()->setRulerMode(1);
  ASSERT_TRUE(doc->subWindow()->close());
  EXPECT_EQ(stored(QStringLiteral("Editor"), QStringLiteral("RulerMode")), QStringLiteral("0"));
  EXPECT_EQ(stored(QStringLiteral("Editor"), QStringLiteral("RulerMode2")), QStringLiteral("1"));
}

TEST_F(DocWindowTest, HugeLinesSwitchTheEditorToPlainMode) {
  const QString small = file("small.htm");
  writeAll(small, "<p>short</p>\r\n");
  frmDocument *shortLines = open(small);
  EXPECT_FALSE(shortLines->plainMode());
  const QString big = file("oneline.htm");
  // A single line of more than 1100 KiB switches the editor to plain mode. The short file opened
  // earlier stays in normal mode.
  const QByteArray line = "<p>" + QByteArray(1100 * 1024, 'x') + "</p>";
  writeAll(big, line + "\r\n<p>\u00e4</p>");
  // ConvSpChar is set to 1 before the big file opens, so typing into it goes through entity
  // conversion.
  setting(QStringLiteral("Editor"), QStringLiteral("ConvSpChar"), QStringLiteral("1"));
  frmDocument *doc = open(big);
  EXPECT_TRUE(doc->plainMode());
  EXPECT_TRUE(panel("Browser").startsWith(QStringLiteral("Large file")));
  EXPECT_EQ(doc->editor()->LineCount(), 2);

  // Typing goes through the document window's rules, and the file comes back whole.
  QWidget *input = doc->editor()->editorWidget();
  // In plain mode the editor's widget is a PlainView.
  EXPECT_NE(qobject_cast<qv::PlainView *>(input), nullptr);
  typeChar(input, QStringLiteral("\u00e4"));
  typeChar(input, QStringLiteral("Z"));
  EXPECT_TRUE(doc->isModified());
  EXPECT_TRUE(doc->SaveFile(big, 0));
  // Both characters are typed at the start, the ä becoming "&auml;", and the rest of the file is
  // saved unchanged.
  EXPECT_EQ(readAll(big), "&auml;Z" + line + "\r\n<p>\u00e4</p>");
  EXPECT_FALSE(doc->isModified());

  // Reloading a small text gives the window its usual editor back.
  writeAll(big, "<p>short again</p>");
  // Reloading the same window with a short text leaves plain mode and gives it a widget that is
  // not a PlainView.
  ASSERT_TRUE(doc->LoadFile(big));
  EXPECT_FALSE(doc->plainMode());
  EXPECT_EQ(qobject_cast<qv::PlainView *>(doc->editor()->editorWidget()), nullptr);
}

}  // namespace
