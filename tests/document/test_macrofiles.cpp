// The two files that carry macros and keys from one run to the next, and the macro steps
// inside: what is written reads back the same, and nothing damaged or foreign is trusted.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>

#include "document/macrofiles.h"

using qv::Macro;
using qv::MacroStep;

namespace {

QByteArray int32(qint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 4);
}

QByteArray record(qint32 size, const QByteArray &block) {
  return int32(0) + QByteArray("\x01\x00", 2) + int32(size) + int32(0) + block;
}

TEST(MacrosFileTest, TenRecordsWithTheirArrayHeadersReadBackTheSame) {
  qv::MacroBlocks blocks;
  blocks[0] = "E 2170 0 2 ab";
  blocks[9] = QByteArray("x\0y", 3);
  const QByteArray file = qv::macrosFileBytes(blocks);
  QByteArray expected = record(13, blocks[0]);
  for (int slot = 1; slot < 9; ++slot) expected += record(0, {});
  expected += record(3, blocks[9]);
  EXPECT_EQ(file, expected);

  const qv::MacrosFileRead read = qv::readMacrosFile(file);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.blocks, blocks);
}

TEST(MacrosFileTest, ALengthBeyondTheFileEmptiesTheSlotsFromThereOn) {
  const QByteArray first = record(2, "ab");
  const struct {
    const char *what;
    QByteArray file;
  } cases[] = {
      {"length past the end", first + record(100, "cd")},
      {"largest length", first + record(0x7fffffff, "cd")},
      {"negative length", first + record(-2, "cd")},
      {"cut inside a header", first + QByteArray(9, '\0')},
      {"ends after one record", first},
  };
  for (const auto &c : cases) {
    const qv::MacrosFileRead read = qv::readMacrosFile(c.file);
    EXPECT_TRUE(read.damaged) << c.what;
    EXPECT_EQ(read.blocks[0], QByteArray("ab")) << c.what;
    for (int slot = 1; slot < qv::kMacroSlots; ++slot) EXPECT_TRUE(read.blocks[slot].isEmpty()) << c.what;
  }
}

TEST(HotkeysFileTest, TheBlockFollowsItsLastIndexAndAShortFileIsRefused) {
  const QByteArray table = qv::keyTableBytes({{2300, 0x1000015, 0}, {2000, 0x4000000 | 0x1000004, 0}});
  EXPECT_EQ(table, QByteArray("2300 16777237 0\n2000 83886084 0\n"));
  const QByteArray file = qv::hotkeysFileBytes(table);
  EXPECT_EQ(file.left(4), int32(qint32(table.size() - 1)));
  EXPECT_EQ(qv::readHotkeysFile(file), table);

  for (const QByteArray &bad : {QByteArray("\x05\x00", 2), int32(10) + "short", int32(-5) + "x",
                                int32(0x7fffffff) + "abc"})
    EXPECT_FALSE(qv::readHotkeysFile(bad).has_value()) << bad.toHex().toStdString();
}

TEST(HotkeysFileTest, AKeyTableIsThreeNumbersALineEachCommandOnce) {
  EXPECT_EQ(qv::parseKeyTable("2300 5 6\n\n2001 7 0\n"), (qv::KeyTable{{2300, 5, 6}, {2001, 7, 0}}));
  for (const char *bad : {"2300 5\n", "2300 5 6 7\n", "2300 x 6\n", "2300 5 6\n2300 1 2\n", "2300 -5 0\n"})
    EXPECT_FALSE(qv::parseKeyTable(QByteArray(bad)).has_value()) << bad;
}

MacroStep editorStep(int message, qint64 argument, const QByteArray &text = {}) {
  MacroStep step;
  step.message = message;
  step.argument = argument;
  step.text = text;
  return step;
}

TEST(MacroStepsTest, EveryKindOfStepReadsBackWithAnyBytesInItsText) {
  MacroStep replace;
  replace.kind = MacroStep::Kind::Replace;
  replace.text = "a b\\c\r\n\xc3\xa4\"";
  MacroStep wrap;
  wrap.kind = MacroStep::Kind::Wrap;
  wrap.text = "<NOBR>";
  wrap.after = "</NOBR>";
  MacroStep empty;
  empty.kind = MacroStep::Kind::Replace;
  MacroStep select;
  select.kind = MacroStep::Kind::Select;
  select.anchorRef = MacroStep::KeptStart;
  select.anchorOffset = 0;
  select.caretRef = MacroStep::Caret;
  select.caretOffset = -4;
  const Macro macro = {editorStep(2170, 0, "typed text"), editorStep(2001, 3, QByteArray("a\0b", 3)),
                       editorStep(2312, 0), replace, wrap, empty, select, editorStep(2024, 7)};
  const QByteArray bytes = qv::macroBytes(macro);
  EXPECT_FALSE(bytes.contains('\n'));
  EXPECT_EQ(qv::parseMacro(bytes), macro) << bytes.toStdString();
  EXPECT_EQ(qv::parseMacro(QByteArray()), Macro());
}

TEST(MacroStepsTest, OnlyTheEditorsRecordedMessagesWithTheirOwnTextsArePlayed) {
  const char *bad[] = {
      "E 2182 100 0",                // reads the text into the step: never recorded
      "E 2001 500 2 ab",             // adds more bytes than the step holds
      "E 2170 0 5 ab",               // a length that is not its text's
      "E 2170 0 1 ab",               //
      "E 2312 0 2 ab",               // a key command with a text
      "E 2312 7 0",                  // a key command with an argument
      "E 2367 0 0",                  // a search without its text
      "E 2170 0 3 a\\00b",           // the editor would stop at the zero byte
      "E 2170 0 1 \\4",              // an escape cut short
      "E 2170 0 1 \\zz",             //
      "E 2025 -5 0",                 // a place before the start
      "R 2 ab  S 0 0 0 0",           // two blanks
      "R 2 ab ",                     // a blank at the end
      "S 7 0 0 0",                   // no such reference
      "S 0 99999999999 0 0",         // an offset past any text
      "X 1",                         // no such step
      "E 2170 0 +2 ab",              // a number spelt otherwise
      "W 2 ab",                      // a wrap without its second part
  };
  for (const char *block : bad) EXPECT_FALSE(qv::parseMacro(QByteArray(block)).has_value()) << block;
}

TEST(RegisteredCommandsTest, TheProgramsFourCommandsWithTheirNamesAndDefaultKeys) {
  const auto &commands = qv::registeredCommands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_STREQ(commands[0].name, "InsertBR");
  EXPECT_STREQ(commands[2].description, "Inserts a <NOSPACE> into the text.");
  EXPECT_STREQ(commands[3].description, "Displayes the default helpfile.");
  EXPECT_EQ(commands[0].key, int(Qt::ControlModifier | Qt::Key_Return));
  EXPECT_EQ(commands[1].key, int(Qt::ControlModifier | Qt::Key_Space));
  EXPECT_EQ(commands[2].key, int(Qt::ShiftModifier | Qt::Key_Return));
  EXPECT_EQ(commands[3].key, int(Qt::Key_F1));
}

}  // namespace
