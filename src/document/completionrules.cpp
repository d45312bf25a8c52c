#include "document/completionrules.h"

#include "core/helpers.h"
#include "core/paths.h"
#include "html/insertionrules.h"

namespace qv {

const QString kTagListMissing = QStringLiteral("File not Found");

namespace {

// Whether text begins with the element name, in any letter case, and the name ends there.
bool startsWithName(QByteArrayView text, QByteArrayView name) {
  if (text.size() < name.size()) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != name[i]) return false;
  }
  if (text.size() == name.size()) return true;
  const char next = text[name.size()];
  return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9') ||
           next == '-' || next == '_' || next == ':');
}

}  // namespace

QStringList ReadTagList(const QString &path, bool *found) {
  // The list says the file is missing in its one entry; a message box on top of the typing
  // would take the keyboard from the user.
  if (!FileExists(path)) {
    if (found) *found = false;
    return {kTagListMissing};
  }
  return ReadComboLines(path, found);
}

QString PrevTag(QByteArrayView before) {
  for (qsizetype i = before.size() - 1; i >= 0; --i) {
    const char c = before[i];
    if (c == '\n' || c == '\r') break;
    if (c == '<') return QString::fromUtf8(before.sliced(i));
  }
  return QString();
}

bool PairOpenTyped(const QString &entry, QByteArrayView before) {
  const qsizetype run = entry.indexOf(QStringLiteral("    "));
  if (run < 0) return false;
  const QString open = SplitTagEntry(entry).open;
  if (open.isEmpty()) return false;
  const qsizetype count = run + 1;
  // A character takes at most four bytes; the look-back ends at the start of the text.
  qsizetype from = qMax<qsizetype>(0, before.size() - 4 * count);
  while (from > 0 && from < before.size() && (static_cast<unsigned char>(before[from]) & 0xC0) == 0x80)
    ++from;
  const QString tail = QString::fromUtf8(before.sliced(from)).right(count);
  return tail.contains(open, Qt::CaseInsensitive);
}

bool InCodeRegion(QByteArrayView before) {
  // Back from the caret to the nearest mark that opens or closes code: the first one met
  // decides. An opening script or style tag starts its code only once the tag has ended.
  bool tagEnded = false;
  for (qsizetype i = before.size() - 1; i >= 0; --i) {
    const char c = before[i];
    if (c == '>') {
      if (i > 0 && (before[i - 1] == '%' || before[i - 1] == '?')) return false;
      tagEnded = true;
      continue;
    }
    if (c != '<') continue;
    const QByteArrayView rest = before.sliced(i + 1);
    if (rest.startsWith('%') || rest.startsWith('?')) return true;
    if (startsWithName(rest, "/script") || startsWithName(rest, "/style")) return false;
    if (startsWithName(rest, "script") || startsWithName(rest, "style")) return tagEnded;
  }
  return false;
}

}  // namespace qv
