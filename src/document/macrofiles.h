#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace qv {

// The commands the program adds to the editor's key table. They sit beside the editor's own
// commands, under numbers the editor does not use for commands of its own.
enum RegisteredCommand : int {
  cmdInsertBR = 2000,
  cmdInsertSpace = 2001,
  cmdInsertNoBreak = 2002,
  cmdDisplayHelp = 2003,
};

struct RegisteredCommandInfo {
  int number;
  const char *name;
  const char *description;
  int key;        // Qt key code with its modifier bits
  int alternate;  // 0: none
};

// The four, in number order, with their default keys.
const std::array<RegisteredCommandInfo, 4> &registeredCommands();
bool isRegisteredCommand(int number);

// One command's keys in a key table; 0 is no key.
struct KeyBinding {
  int command = 0;
  int key = 0;
  int alternate = 0;
  bool operator==(const KeyBinding &other) const {
    return command == other.command && key == other.key && alternate == other.alternate;
  }
};
using KeyTable = QVector<KeyBinding>;

// The key table as the block kept in "hotkeys.dat": a line of three decimal numbers a command.
QByteArray keyTableBytes(const KeyTable &table);
// Nothing when a line is not three numbers or a command shows twice.
std::optional<KeyTable> parseKeyTable(QByteArrayView bytes);

// "hotkeys.dat": the block's last index, then the block.
QByteArray hotkeysFileBytes(const QByteArray &table);
// The block, or nothing when the file is too short for what it says it holds.
std::optional<QByteArray> readHotkeysFile(QByteArrayView file);

// One step of a recorded macro. Keys are the editor's own messages, as it reports them while
// recording; what the program does to the text and the selection is recorded beside them, so
// that playing gives what recording did.
struct MacroStep {
  enum class Kind { Editor, Replace, Wrap, Select };
  // Where a selection end is counted from: the caret before the step, or a piece of the text
  // the last Replace or Wrap put in (its start, the start and end of the selection it kept,
  // its end).
  enum Ref { Caret = 0, InsertStart = 1, KeptStart = 2, KeptEnd = 3, InsertEnd = 4 };
  Kind kind = Kind::Editor;
  int message = 0;     // Editor
  qint64 argument = 0;  // Editor
  QByteArray text;     // Editor, Replace; the part before the selection for Wrap
  QByteArray after;    // Wrap: the part after the selection
  int anchorRef = Caret, caretRef = Caret;
  qint64 anchorOffset = 0, caretOffset = 0;
  bool operator==(const MacroStep &other) const;
};
using Macro = QVector<MacroStep>;

// Whether the editor records a message for a macro, and whether the message carries a text.
bool isRecordedMessage(int message);
bool messageTakesText(int message);

// A macro as the block kept for its slot: steps separated by blanks, texts with every blank,
// control character, backslash and non-ASCII byte written as a backslash and two hex digits.
QByteArray macroBytes(const Macro &macro);
// Nothing when the block holds a message the editor does not record, a length that does not
// match its text, or anything else out of place. An empty block is an empty macro.
std::optional<Macro> parseMacro(QByteArrayView bytes);

constexpr int kMacroSlots = 10;
using MacroBlocks = std::array<QByteArray, kMacroSlots>;

// "macros.dat": ten records, each a block with its array header.
QByteArray macrosFileBytes(const MacroBlocks &blocks);
struct MacrosFileRead {
  MacroBlocks blocks;
  // A record that claims more than the file holds, or a file that ends inside a header: the
  // slots from there on are empty.
  bool damaged = false;
};
MacrosFileRead readMacrosFile(QByteArrayView file);

}  // namespace qv
