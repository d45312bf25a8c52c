// Macros played back as they were recorded, whatever the program did to the text and the
// selection meanwhile; the program's key table in every editor; the two files read and written.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "core/errprotocol.h"
#include "core/prompt.h"
#include "document/editorextras.h"
#include "document/editorfixture.h"
#include "document/htmtext.h"
#include "document/macrofiles.h"
#include "document/macrostore.h"
#include "support/scriptedprompts.h"

using qv::htmRange;
using qv::htmText;

namespace {

class MacroTest : public qvtest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    qv::setExecutableBaseName(QStringLiteral("macrotest"));
    qv::ForgetEditorExtras();
  }
  void TearDown() override {
    qv::ForgetEditorExtras();
    EditorTest::TearDown();
  }

  // Records what |steps| does in a fresh editor holding |text| with |sel|, keeps it in the
  // first slot, and plays it in another editor holding |playText| with |playSel|.
  QString recordAndPlay(const QString &text, const htmRange &sel, const std::function<void(htmText &)> &steps,
                        const QString &playText, const htmRange &playSel, htmRange *playedSel = nullptr) {
    auto recorder = makeEditor(text);
    recorder->SetFocus();
    recorder->SetSel(sel);
    EXPECT_TRUE(recorder->ExecuteCmd(qv::cmdRecordMacro));
    steps(*recorder);
    EXPECT_TRUE(recorder->ExecuteCmd(qv::cmdRecordMacro));
    EXPECT_TRUE(htmText::KeepRecording(0));
    recorded = recorder->Text();
    recordedSel = recorder->GetSel(false);
    auto player = makeEditor(playText);
    player->SetSel(playSel);
    EXPECT_TRUE(player->ExecuteCmd(qv::cmdPlayMacro1));
    if (playedSel) *playedSel = player->GetSel(false);
    // One undo step takes the whole macro back.
    const QString played = player->Text();
    player->Undo();
    EXPECT_EQ(player->Text(), playText);
    return played;
  }

  QByteArray protocol() const {
    QFile file(qv::errorProtocolFile(QStringLiteral(".ept")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString recorded;
  htmRange recordedSel;
};

// What the program does through the editor's adapter plays back as it was done: an insertion
// that leaves the caret inside it, a completion that replaces the typed start of a word, and a
// wrap round the selection that selects it again.
TEST_F(MacroTest, TheProgramsInsertionsAndCaretMovesPlayAsRecorded) {
  htmRange sel;
  // Bold, then typing between the tags.
  EXPECT_EQ(recordAndPlay(
                QStringLiteral("-"), {0, 1, 0, 1},
                [](htmText &e) {
                  e.setSelText(QStringLiteral("<B></B>"));
                  e.SetSel({0, 4, 0, 4});
                  QTest::keyClicks(e.editorWidget(), QStringLiteral("x"));
                },
                QStringLiteral("one\r\ntwo"), {1, 3, 1, 3}, &sel),
            QStringLiteral("one\r\ntwo<B>x</B>"));
  EXPECT_EQ(recorded, QStringLiteral("-<B>x</B>"));
  EXPECT_EQ(sel, (htmRange{1, 7, 1, 7}));

  // The typed "<ta" completed: the typed "ta" is selected and replaced.
  EXPECT_EQ(recordAndPlay(
                QString(), {0, 0, 0, 0},
                [](htmText &e) {
                  QTest::keyClicks(e.editorWidget(), QStringLiteral("<ta"));
                  const htmRange at = e.GetSel();
                  e.SetSel({at.EndLine, at.EndColumn - 2, at.EndLine, at.EndColumn});
                  e.setSelText(QStringLiteral("TABLE"));
                },
                QStringLiteral("x\r\n"), {1, 0, 1, 0}),
            QStringLiteral("x\r\n<TABLE"));

  // No Linebreak round "sel", played round a longer selection.
  EXPECT_EQ(recordAndPlay(
                QStringLiteral("a sel b"), {0, 2, 0, 5},
                [](htmText &e) {
                  e.setSelText(QStringLiteral("<NOBR>sel</NOBR>"));
                  e.SetSel({0, 8, 0, 11});
                },
                QStringLiteral("hello world"), {0, 0, 0, 5}, &sel),
            QStringLiteral("<NOBR>hello</NOBR> world"));
  EXPECT_EQ(sel, (htmRange{0, 6, 0, 11}));
}

TEST_F(MacroTest, AClickWhileRecordingIsACaretMoveOfTheMacro) {
  EXPECT_EQ(recordAndPlay(
                QStringLiteral("abcdef"), {0, 0, 0, 0},
                [](htmText &e) {
                  QTest::keyClicks(e.editorWidget(), QStringLiteral("1"));
                  // Clicked three characters on.
                  const QPoint at = e.PointFromPosition(0, 4) + QPoint(1, 3);
                  QWidget *viewport = e.editorWidget()->viewport();
                  const QPoint inViewport = viewport->mapFrom(&e, at);
                  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inViewport);
                  QTest::qWait(20);
                  QTest::keyClicks(e.editorWidget(), QStringLiteral("2"));
                },
                QStringLiteral("uvwxyz"), {0, 1, 0, 1}),
            QStringLiteral("u1vwx2yz"));
  EXPECT_EQ(recorded, QStringLiteral("1abc2def"));
}

TEST_F(MacroTest, OneRecordingStopsFromAnyEditorOrWithItsWindowAndWaitsToBeKept) {
  QSignalSpy ended(&qv::MacroNotice::instance(), &qv::MacroNotice::recordingEnded);
  auto first = makeEditor();
  auto second = makeEditor();
  ASSERT_TRUE(first->ExecuteCmd(qv::cmdRecordMacro));
  EXPECT_TRUE(first->Recording());
  QTest::keyClicks(first->editorWidget(), QStringLiteral("q"));
  QTest::keyClicks(second->editorWidget(), QStringLiteral("z"));  // not recorded
  ASSERT_TRUE(second->ExecuteCmd(qv::cmdRecordMacro));  // stops the first one's
  EXPECT_FALSE(htmText::IsRecording());
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(qv::MacroStore::firstEmptySlot(), 0);
  ASSERT_TRUE(htmText::KeepRecording(3));
  EXPECT_FALSE(htmText::KeepRecording(4));  // kept once
  EXPECT_EQ(qv::MacroStore::firstEmptySlot(), 0);

  ASSERT_TRUE(first->ExecuteCmd(qv::cmdRecordMacro));
  QTest::keyClicks(first->editorWidget(), QStringLiteral("r"));
  first.reset();
  EXPECT_FALSE(htmText::IsRecording());
  EXPECT_EQ(ended.count(), 2);
  ASSERT_TRUE(htmText::KeepRecording(0));

  second->setText(QString());
  EXPECT_TRUE(second->ExecuteCmd(qv::cmdPlayMacro1 + 3));
  EXPECT_TRUE(second->ExecuteCmd(qv::cmdPlayMacro1));
  EXPECT_EQ(second->Text(), QStringLiteral("qr"));
  EXPECT_FALSE(second->ExecuteCmd(qv::cmdPlayMacro1 + 1));  // an empty slot
}

TEST_F(MacroTest, TheKeyTableIsTheProgramsInEveryEditorOldAndNew) {
  auto before = makeEditor(QStringLiteral("abc"));
  QSignalSpy commands(before.get(), &htmText::RegisteredCmd);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;
  } keys[] = {{Qt::Key_Return, Qt::ControlModifier, qv::cmdInsertBR},
              {Qt::Key_Space, Qt::ControlModifier, qv::cmdInsertSpace},
              {Qt::Key_Return, Qt::ShiftModifier, qv::cmdInsertNoBreak},
              {Qt::Key_F1, Qt::NoModifier, qv::cmdDisplayHelp}};
  for (const auto &k : keys) QTest::keyClick(before->editorWidget(), k.key, k.modifiers);
  ASSERT_EQ(commands.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(commands.at(i).at(0).toInt(), keys[i].command);
  EXPECT_EQ(before->Text(), QStringLiteral("abc"));  // the keys did nothing of the editor's own

  // The line break moves to Ctrl+B, and Select All of the editor to Ctrl+J.
  qv::KeyTable table = qv::MacroStore::keyTable();
  for (qv::KeyBinding &b : table) {
    if (b.command == qv::cmdInsertBR) b = {b.command, int(Qt::ControlModifier | Qt::Key_B), 0};
    if (b.command == 2013) b = {b.command, int(Qt::ControlModifier | Qt::Key_J), 0};
  }
  qv::MacroStore::setKeyTable(table);
  auto after = makeEditor(QStringLiteral("xyz"));
  for (htmText *e : {before.get(), after.get()}) {
    QSignalSpy spy(e, &htmText::RegisteredCmd);
    QTest::keyClick(e->editorWidget(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(e->editorWidget(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), qv::cmdInsertBR);
    QTest::keyClick(e->editorWidget(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(e->SelText(), e->Text());
  }
}

TEST_F(MacroTest, TheDefaultKeyTableIsShippedWithTheProgram) {
  auto editor = makeEditor();
  const QByteArray expected = qv::hotkeysFileBytes(qv::keyTableBytes(qv::MacroStore::defaultKeyTable()));
  QFile shipped(QStringLiteral(QV_SOURCE_DIR "data/config/hotkeys.dat"));
  const QByteArray bytes = shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
  const QString fresh = QDir::temp().filePath(QStringLiteral("hotkeys.dat"));
  if (bytes != expected) {
    QFile out(fresh);
    if (out.open(QIODevice::WriteOnly)) out.write(expected);
  }
  EXPECT_EQ(bytes, expected) << "the editor's defaults are in " << fresh.toStdString();
}

TEST_F(MacroTest, FilesRoundTripAndDamagedOnesAreNotTrusted) {
  auto editor = makeEditor();
  // Without the profile's own table, the program's default is read.
  QDir().mkpath(qv::appPaths().programDir + QStringLiteral("config"));
  qv::KeyTable table = qv::MacroStore::defaultKeyTable();
  table[0].key = int(Qt::ControlModifier | Qt::Key_F11);
  auto write = [](const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write(qv::defaultHotkeysPath(), qv::hotkeysFileBytes(qv::keyTableBytes(table)));
  qv::MacroBlocks blocks;
  blocks[1] = "E 2170 0 2 hi";
  blocks[2] = "E 2182 4000 0";  // a message that writes into its step
  write(qv::macrosPath(), qv::macrosFileBytes(blocks));
  qv::LoadEditorExtras();
  EXPECT_EQ(qv::MacroStore::keyTable().at(0), table.at(0));
  EXPECT_FALSE(QFile::exists(qv::hotkeysPath()));
  EXPECT_EQ(htmText::MacroBlock(1), blocks[1]);
  EXPECT_TRUE(htmText::MacroBlock(2).isEmpty());
  EXPECT_TRUE(protocol().contains("slot 3"));

  // Saved and read again as they were.
  ASSERT_TRUE(qv::SaveKeyTable());
  ASSERT_TRUE(qv::SaveMacros());
  qv::ForgetEditorExtras();
  qv::LoadEditorExtras();
  EXPECT_EQ(qv::MacroStore::keyTable().at(0), table.at(0));
  EXPECT_EQ(htmText::MacroBlock(1), blocks[1]);

  // A damaged table gives the defaults, with a note.
  write(qv::hotkeysPath(), qv::hotkeysFileBytes("2300 1 2\ngarbage\n"));
  // The first record claims the largest length there is.
  write(qv::macrosPath(), qv::macrosFileBytes({}).left(6) + QByteArray("\xff\xff\xff\x7f", 4) +
                              QByteArray(4, '\0') + "ab");
  qv::ForgetEditorExtras();
  qv::LoadEditorExtras();
  EXPECT_EQ(qv::MacroStore::keyTable(), qv::MacroStore::defaultKeyTable());
  EXPECT_TRUE(protocol().contains("default key table"));
  for (int slot = 0; slot < qv::kMacroSlots; ++slot) EXPECT_TRUE(htmText::MacroBlock(slot).isEmpty());
}

TEST_F(MacroTest, AFailedSaveSaysSo) {
  auto editor = makeEditor();
  qvtest::ScriptedPrompts prompts;
  // The profile folder is a file: nothing can be written there.
  qv::AppPaths paths = qv::appPaths();
  QFile blocker(paths.programDir + QStringLiteral("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  paths.profileDir = paths.programDir + QStringLiteral("blocked/");
  qv::setAppPaths(paths);
  prompts.plan(qv::PromptAnswer::Ok);
  EXPECT_FALSE(qv::SaveMacros());
  prompts.plan(qv::PromptAnswer::Ok);
  EXPECT_FALSE(qv::SaveKeyTable());
  ASSERT_EQ(prompts.texts().size(), 2);
  EXPECT_TRUE(prompts.texts().at(0).contains(QStringLiteral("macros.dat")));
  EXPECT_TRUE(prompts.texts().at(1).contains(QStringLiteral("hotkeys.dat")));
}

}  // namespace
