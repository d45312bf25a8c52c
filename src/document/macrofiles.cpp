/*
 * Turns key tables, macros and the files that hold them into bytes and back. Key tables are lines
 * of three numbers. Hotkeys files are a table behind a 4-byte size. A macro is one line of
 * blank-separated steps: an editor message, a replacement, a wrap, or a selection given as
 * references with offsets. Texts are written as a length and escaped bytes. A macros file is a row
 * of blocks, each with a 14-byte header. Parsing is strict: any malformed token, unknown recorded
 * message, ill-fitting argument or cut-off block rejects the input, or for the macros file, marks
 * it damaged.
 */
#include "document/macrofiles.h"

#include <QList>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace qv {

namespace {

// Qt's key codes and modifier bits, spelled out: this file links nothing but QtCore.
constexpr int kCtrl = 0x04000000;
constexpr int kShift = 0x02000000;
constexpr int kKeypad = 0x20000000;
constexpr int kReturn = 0x01000004;
constexpr int kEnter = 0x01000005;
constexpr int kSpace = 0x20;
constexpr int kF1 = 0x01000030;

// Each entry gives a command number, its name, its description, its key and an alternate key,
// where 0 means no alternate.
const std::array<RegisteredCommandInfo, 4> kRegistered = {{
    {cmdInsertBR, "InsertBR", "Inserts a <BR> into the text.", kCtrl | kReturn, kCtrl | kKeypad | kEnter},
    {cmdInsertSpace, "InsertSpace", "Inserts a Space (&nbsp;) into the text.", kCtrl | kSpace, 0},
    {cmdInsertNoBreak, "InsertNonbrakingSpace", "Inserts a <NOSPACE> into the text.", kShift | kReturn,
     kShift | kKeypad | kEnter},
    {cmdDisplayHelp, "DisplayHelp", "Displayes the default helpfile.", kF1, 0},
}};

// The editor's messages it reports while recording a macro (its message numbers). Nothing
// else is played: a message that reads into the step's text would write past it.
constexpr int kReplaceSel = 2170, kAddText = 2001, kInsertText = 2003, kAppendText = 2282, kSearchNext = 2367,
              kSearchPrev = 2368, kGotoLine = 2024, kGotoPos = 2025, kSetSelectionMode = 2422;
// isRecordedMessage searches this list from the start, and an 'E' step is accepted only for a
// message found here.
const int kRecorded[] = {
    2177, 2178, 2179, 2180, kReplaceSel, kAddText, kInsertText, kAppendText, 2004, 2013, kGotoLine, kGotoPos,
    2366, kSearchNext, kSearchPrev, 2300, 2301, 2413, 2414, 2302, 2303, 2415, 2416, 2304, 2305, 2306, 2307,
    2308, 2309, 2310, 2311, 2390, 2391, 2392, 2393, 2439, 2440, 2441, 2442, 2312, 2313, 2314, 2315, 2349,
    2450, 2451, 2452, 2316, 2317, 2318, 2319, 2435, 2436, 2437, 2438, 2320, 2321, 2322, 2323, 2324, 2325,
    2326, 2327, 2328, 2330, 2331, 2332, 2453, 2454, 2652, 2653, 2335, 2336, 2518, 2395, 2396, 2455, 2337,
    2338, 2339, 2354, 2404, 2340, 2341, 2342, 2343, 2344, 2345, 2346, 2347, 2348, kSetSelectionMode, 2426,
    2427, 2428, 2429, 2430, 2431, 2432, 2433, 2434, 2469, 2519, 2619, 2620, 2621, 2628, 2629,
    2329,  // a new line: recorded by our plain view, where the editor records the line end as text
};

// The argument each message takes; the others take none.
bool argumentFits(int message, qint64 argument, qsizetype textSize) {
  switch (message) {
    case kAddText:
    case kAppendText:
      // For example, a step whose text has 5 bytes must carry 5 as its argument.
      return argument == textSize;  // the editor reads that many bytes of the text
    case kInsertText:
      // Unlike the positions below, -1 is accepted here.
      return argument >= -1 && argument <= std::numeric_limits<int>::max();
    case kGotoLine:
    case kGotoPos:
      return argument >= 0 && argument <= std::numeric_limits<int>::max();
    case kSetSelectionMode:
      return argument >= 0 && argument <= 3;
    case kSearchNext:
    case kSearchPrev:
      return argument >= 0 && argument <= 0xffffff;  // the search flags, regular expressions too
    default:
      return argument == 0;
  }
}

void appendText(QByteArray &out, const QByteArray &text) {
  // Writes the length, then, only when the text is not empty, a blank and the bytes. Blanks,
  // control bytes, bytes from 0x7f up and backslashes become a backslash and two lowercase hex
  // digits, so the text stays one token: "a b" becomes "3 a\20b", and an empty text is just "0".
  out += QByteArray::number(text.size());
  if (text.isEmpty()) return;
  out += ' ';
  static const char hex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || b >= 0x7f || b == '\\') {
      out += '\\';
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
}

// Only lowercase digits are accepted, as appendText writes; "\2A" is rejected.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the blank-separated tokens of a block one at a time; any misstep ends it.
class Tokens {
 public:
  // Tokens must be separated by exactly one blank. A leading blank, two blanks in a row or a
  // trailing blank each give nullopt.
  explicit Tokens(QByteArrayView bytes) : m_bytes(bytes) {}
  bool atEnd() const { return m_pos >= m_bytes.size(); }
  std::optional<QByteArrayView> next() {
    if (atEnd()) return std::nullopt;
    if (m_pos > 0) {
      if (m_bytes[m_pos] != ' ') return std::nullopt;
      ++m_pos;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_bytes.size() && m_bytes[m_pos] != ' ') ++m_pos;
    if (m_pos == start) return std::nullopt;  // two blanks, or one at the end
    return m_bytes.sliced(start, m_pos - start);
  }
  std::optional<qint64> number() {
    const auto token = next();
    // The value must read back to the same bytes, so "007", "+7" or " 7" are rejected. 20
    // characters fit the longest qint64, "-9223372036854775808".
    if (!token || token->size() > 20) return std::nullopt;
    bool ok = false;
    const qint64 value = token->toLongLong(&ok);
    if (!ok || QByteArray::number(value) != *token) return std::nullopt;  // one spelling only
    return value;
  }
  std::optional<QByteArray> text() {
    const auto length = number();
    // A declared length over the whole input is rejected before any text is read, and reserve
    // takes the smaller of the two sizes, so the declared length alone never sets the allocation.
    if (!length || *length < 0 || *length > m_bytes.size()) return std::nullopt;
    if (*length == 0) return QByteArray();
    const auto token = next();
    if (!token) return std::nullopt;
    QByteArray decoded;
    decoded.reserve(std::min<qsizetype>(*length, token->size()));
    for (qsizetype i = 0; i < token->size(); ++i) {
      const char c = (*token)[i];
      if (c != '\\') {
        decoded += c;
        continue;
      }
      // An escape needs two more characters in the token.
      if (i + 2 >= token->size()) return std::nullopt;
      const int high = hexValue((*token)[i + 1]);
      const int low = hexValue((*token)[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += char(high * 16 + low);
      i += 2;
    }
    // The decoded bytes must match the declared length exactly, so "3 ab" is rejected.
    if (decoded.size() != *length) return std::nullopt;
    return decoded;
  }

 private:
  QByteArrayView m_bytes;
  qsizetype m_pos = 0;
};

void putInt32(QByteArray &out, qint32 value) {
  char bytes[4];
  // Every number in both files is little-endian, whatever the host's byte order.
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void putInt16(QByteArray &out, qint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

// The caller must ensure four bytes exist at |at|.
qint32 int32At(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<qint32>(bytes.data() + at); }

}  // namespace

const std::array<RegisteredCommandInfo, 4> &registeredCommands() { return kRegistered; }

// Accepts any number from cmdInsertBR to cmdDisplayHelp inclusive.
bool isRegisteredCommand(int number) { return number >= cmdInsertBR && number <= cmdDisplayHelp; }

QByteArray keyTableBytes(const KeyTable &table) {
  QByteArray out;
  for (const KeyBinding &b : table)
    out += QByteArray::number(b.command) + ' ' + QByteArray::number(b.key) + ' ' +
           QByteArray::number(b.alternate) + '\n';
  return out;
}

std::optional<KeyTable> parseKeyTable(QByteArrayView bytes) {
  KeyTable table;
  QSet<int> seen;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    const QByteArrayView line = bytes.sliced(start, end - start);
    start = end + 1;
    // Blank lines are skipped, and runs of whitespace inside a line count as one.
    if (line.trimmed().isEmpty()) continue;
    const QList<QByteArray> parts = line.toByteArray().simplified().split(' ');
    if (parts.size() != 3) return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
      bool ok = false;
      values[i] = parts[i].toInt(&ok);
      if (!ok || values[i] < 0) return std::nullopt;
    }
    // A command bound twice rejects the whole table rather than keeping either binding.
    if (seen.contains(values[0])) return std::nullopt;
    seen.insert(values[0]);
    table.append(KeyBinding{values[0], values[1], values[2]});
  }
  return table;
}

QByteArray hotkeysFileBytes(const QByteArray &table) {
  QByteArray out;
  // The prefix holds the size less one, so a 10-byte table stores 9 and an empty one stores -1.
  putInt32(out, qint32(table.size()) - 1);
  out += table;
  return out;
}

std::optional<QByteArray> readHotkeysFile(QByteArrayView file) {
  if (file.size() < 4) return std::nullopt;
  // Adding one back maps a stored -1 to an empty table. A size beyond the bytes after the prefix
  // is rejected, and bytes after the table are ignored.
  const qint64 size = qint64(int32At(file, 0)) + 1;
  if (size < 0 || size > file.size() - 4) return std::nullopt;
  return file.sliced(4, size).toByteArray();
}

bool MacroStep::operator==(const MacroStep &o) const {
  // Every field counts, including those the step's kind does not write.
  return kind == o.kind && message == o.message && argument == o.argument && text == o.text && after == o.after &&
         anchorRef == o.anchorRef && caretRef == o.caretRef && anchorOffset == o.anchorOffset &&
         caretOffset == o.caretOffset;
}

bool isRecordedMessage(int message) {
  return std::find(std::begin(kRecorded), std::end(kRecorded), message) != std::end(kRecorded);
}

bool messageTakesText(int message) {
  switch (message) {
    case kReplaceSel:
    case kAddText:
    case kInsertText:
    case kAppendText:
    case kSearchNext:
    case kSearchPrev:
      return true;
    default:
      return false;
  }
}

QByteArray macroBytes(const Macro &macro) {
  QByteArray out;
  for (const MacroStep &step : macro) {
    // Steps are joined by single blanks, matching what Tokens accepts: a replacement of "hi"
    // followed by a selection gives "R 2 hi S 0 0 1 3" for those references and offsets.
    if (!out.isEmpty()) out += ' ';
    switch (step.kind) {
      case MacroStep::Kind::Editor:
        out += "E " + QByteArray::number(step.message) + ' ' + QByteArray::number(step.argument) + ' ';
        appendText(out, step.text);
        break;
      case MacroStep::Kind::Replace:
        out += "R ";
        appendText(out, step.text);
        break;
      case MacroStep::Kind::Wrap:
        out += "W ";
        appendText(out, step.text);
        out += ' ';
        appendText(out, step.after);
        break;
      case MacroStep::Kind::Select:
        out += "S " + QByteArray::number(step.anchorRef) + ' ' + QByteArray::number(step.anchorOffset) + ' ' +
               QByteArray::number(step.caretRef) + ' ' + QByteArray::number(step.caretOffset);
        break;
    }
  }
  return out;
}

std::optional<Macro> parseMacro(QByteArrayView bytes) {
  Macro macro;
  Tokens tokens(bytes);
  const auto ref = [&]() -> std::optional<int> {
    const auto value = tokens.number();
    // A reference must lie from MacroStep::Caret to MacroStep::InsertEnd, and an offset must fit
    // an int.
    if (!value || *value < MacroStep::Caret || *value > MacroStep::InsertEnd) return std::nullopt;
    return int(*value);
  };
  const auto offset = [&]() -> std::optional<qint64> {
    const auto value = tokens.number();
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
      return std::nullopt;
    return *value;
  };
  while (!tokens.atEnd()) {
    const auto kind = tokens.next();
    if (!kind || kind->size() != 1) return std::nullopt;
    MacroStep step;
    switch ((*kind)[0]) {
      case 'E': {
        const auto message = tokens.number();
        const auto argument = tokens.number();
        // The message is checked against the recorded list before its text is read, and the text
        // must follow as the step's third token.
        if (!message || !argument || !isRecordedMessage(int(*message))) return std::nullopt;
        const auto text = tokens.text();
        if (!text) return std::nullopt;
        step.message = int(*message);
        step.argument = *argument;
        step.text = *text;
        // A text on a message that takes none, or none where one is read, is not a recording.
        if (messageTakesText(step.message) ? step.text.isEmpty() && step.message != kReplaceSel
                                           : !step.text.isEmpty())
          return std::nullopt;
        if (step.text.contains('\0') && step.message != kAddText && step.message != kAppendText)
          return std::nullopt;  // the editor reads these texts up to their first zero byte
        // The argument is checked last, against the decoded text's size.
        if (!argumentFits(step.message, step.argument, step.text.size())) return std::nullopt;
        break;
      }
      case 'R': {
        step.kind = MacroStep::Kind::Replace;
        const auto text = tokens.text();
        if (!text) return std::nullopt;
        step.text = *text;
        break;
      }
      case 'W': {
        step.kind = MacroStep::Kind::Wrap;
        const auto before = tokens.text();
        if (!before) return std::nullopt;
        const auto after = tokens.text();
        if (!after) return std::nullopt;
        step.text = *before;
        step.after = *after;
        break;
      }
      case 'S': {
        step.kind = MacroStep::Kind::Select;
        const auto anchorRef = ref();
        if (!anchorRef) return std::nullopt;
        const auto anchorOffset = offset();
        if (!anchorOffset) return std::nullopt;
        const auto caretRef = ref();
        if (!caretRef) return std::nullopt;
        const auto caretOffset = offset();
        if (!caretOffset) return std::nullopt;
        step.anchorRef = *anchorRef;
        step.anchorOffset = *anchorOffset;
        step.caretRef = *caretRef;
        step.caretOffset = *caretOffset;
        break;
      }
      default:
        return std::nullopt;
    }
    macro.append(step);
  }
  return macro;
}

// Each block gets a 14-byte header: int32 0, int16 1, int32 block size, int32 0. The size
// therefore sits at offset 6, where readMacrosFile reads it.
QByteArray macrosFileBytes(const MacroBlocks &blocks) {
  QByteArray out;
  for (const QByteArray &block : blocks) {
    putInt32(out, 0);
    putInt16(out, 1);
    putInt32(out, qint32(block.size()));
    putInt32(out, 0);
    out += block;
  }
  return out;
}

// Fills read.blocks in order. A header or block cut short stops reading and sets damaged, leaving
// the remaining blocks as they were. Only the size field of each header is read; the other fields
// are not checked.
MacrosFileRead readMacrosFile(QByteArrayView file) {
  MacrosFileRead read;
  constexpr qsizetype kHeader = 14;
  qsizetype at = 0;
  for (QByteArray &block : read.blocks) {
    if (file.size() - at < kHeader) {
      read.damaged = true;
      break;
    }
    const qint64 size = int32At(file, at + 6);
    at += kHeader;
    // A negative size, or one beyond the bytes left after the header, marks the file damaged.
    if (size < 0 || size > file.size() - at) {
      read.damaged = true;
      break;
    }
    block = file.sliced(at, size).toByteArray();
    at += size;
  }
  return read;
}

}  // namespace qv
