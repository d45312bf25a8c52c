/*
 * Keeps the program's macro and key state in globals for the whole run: the ten slot macros, the
 * one editor that records, the steps being recorded, the ended recording waiting to be taken,
 * every live store, and the default and current key tables. Each MacroStore wraps one editor. Its
 * constructor registers it and applies the key table, and the editor's SCN_MACRORECORD signal
 * feeds onRecord. The program's own edits come in through recordReplace and recordSelect.
 * stopRecording moves the steps into the ended recording and emits recordingEnded;
 * takeEndedRecording hands them out once, and keep stores them into a slot. play replays a slot
 * through playStep, which tracks the last inserted piece so that Select steps can resolve their
 * references.
 */
#include "document/macrostore.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QHash>
#include <QVector>
#include <algorithm>

namespace qv {

namespace {

using Sci = QsciScintillaBase;

// The program's, for the whole run.
Macro g_slots[MacroStore::kSlots];
// Null when nothing records; at most one editor records at a time.
MacroStore *g_recorder = nullptr;
Macro g_recording;
// Filled by stopRecording and emptied by takeEndedRecording. A second stop before a take
// overwrites the earlier steps.
std::optional<Macro> g_ended;
QVector<MacroStore *> g_stores;
// Built once, by the first MacroStore constructed.
KeyTable g_defaults;
KeyTable g_keys;  // empty: the defaults

// The program's commands keep their keys; an editor command bound to one of them loses it.
KeyTable normalized(const KeyTable &table) {
  KeyTable result;
  QHash<int, int> taken;  // key -> registered command
  for (const KeyBinding &b : table)
    if (isRegisteredCommand(b.command)) {
      if (b.key) taken.insert(b.key, b.command);
      if (b.alternate) taken.insert(b.alternate, b.command);
    }
  for (KeyBinding b : table) {
    if (!isRegisteredCommand(b.command)) {
      if (taken.contains(b.key)) b.key = 0;
      if (taken.contains(b.alternate)) b.alternate = 0;
    }
    result.append(b);
  }
  return result;
}

}  // namespace

MacroNotice &MacroNotice::instance() {
  static MacroNotice notice;
  return notice;
}

MacroStore::MacroStore(QsciScintilla *sci) : m_sci(sci) {
  // Only the first editor's standard command set supplies the defaults; every later store reuses
  // them.
  if (g_defaults.isEmpty()) {
    // A new editor's keys are the editor's defaults; the program's commands join them.
    KeyTable defaults;
    for (QsciCommand *cmd : m_sci->standardCommands()->commands())
      defaults.append(KeyBinding{int(cmd->command()), cmd->key(), cmd->alternateKey()});
    for (const RegisteredCommandInfo &info : registeredCommands())
      defaults.append(KeyBinding{info.number, info.key, info.alternate});
    g_defaults = normalized(defaults);
  }
  g_stores.append(this);
  // Applies the custom table when one is set, otherwise the defaults.
  applyKeys(keyTable());
  // m_sci is the context object, so the connection is dropped when the editor is destroyed.
  QObject::connect(m_sci, &QsciScintillaBase::SCN_MACRORECORD, m_sci,
                   [this](unsigned int message, unsigned long argument, void *text) {
                     onRecord(message, argument, text);
                   });
}

MacroStore::~MacroStore() {
  g_stores.removeAll(this);
  // Stopping here emits recordingEnded, so the steps of an editor that closed while recording can
  // still be kept.
  if (g_recorder == this) stopRecording();
}

// ---- Slots ----

QByteArray MacroStore::block(int slot) {
  return slot >= 0 && slot < kSlots ? macroBytes(g_slots[slot]) : QByteArray();
}

bool MacroStore::setBlock(int slot, const QByteArray &block) {
  if (slot < 0 || slot >= kSlots) return false;
  const std::optional<Macro> macro = parseMacro(block);
  // A block that fails to parse empties the slot rather than leaving the old macro there.
  g_slots[slot] = macro.value_or(Macro());
  return macro.has_value();
}

bool MacroStore::slotEmpty(int slot) { return slot < 0 || slot >= kSlots || g_slots[slot].isEmpty(); }

int MacroStore::firstEmptySlot() {
  for (int slot = 0; slot < kSlots; ++slot)
    if (g_slots[slot].isEmpty()) return slot;
  return -1;
}

void MacroStore::keep(int slot, const Macro &macro) {
  if (slot >= 0 && slot < kSlots) g_slots[slot] = macro;
}

// ---- Recording ----

bool MacroStore::isRecording() { return g_recorder != nullptr; }
bool MacroStore::recording() const { return g_recorder == this; }

bool MacroStore::startRecording() {
  // A second start returns false and leaves the running recording untouched.
  if (g_recorder) return false;
  g_recorder = this;
  g_recording.clear();
  // Cleared so that early Select steps never count from a piece inserted in an earlier recording.
  m_inserted = Inserted{};
  m_sci->SendScintilla(Sci::SCI_STARTRECORD);
  emit MacroNotice::instance().recordingChanged(true);
  return true;
}

void MacroStore::stopRecording() {
  if (!g_recorder) return;
  // This function is static, so it stops the editor that records, not necessarily the caller's.
  g_recorder->m_sci->SendScintilla(Sci::SCI_STOPRECORD);
  g_recorder = nullptr;
  g_ended = g_recording;
  g_recording.clear();
  emit MacroNotice::instance().recordingChanged(false);
  emit MacroNotice::instance().recordingEnded();
}

std::optional<Macro> MacroStore::takeEndedRecording() {
  std::optional<Macro> ended;
  // The swap leaves g_ended empty, so a second call returns nothing.
  ended.swap(g_ended);
  return ended;
}

void MacroStore::onRecord(unsigned int message, unsigned long argument, const void *text) {
  // Drops messages from editors that are not recording. It also drops messages sent during a
  // ProgramEdit or while playing, because those changes are recorded as their own steps.
  if (g_recorder != this || m_programDepth > 0 || m_playing) return;
  if (!isRecordedMessage(int(message))) return;
  MacroStep step;
  step.message = int(message);
  step.argument = qint64(long(argument));
  if (messageTakesText(step.message)) {
    // A text-carrying message with no text is dropped entirely.
    if (!text) return;
    const auto *chars = static_cast<const char *>(text);
    // SCI_ADDTEXT and SCI_APPENDTEXT give the byte count in the argument, and their text is read
    // by that count. The text of every other message is read up to its zero byte.
    const bool counted = message == Sci::SCI_ADDTEXT || message == Sci::SCI_APPENDTEXT;
    step.text = counted ? QByteArray(chars, qsizetype(argument)) : QByteArray(chars);
  }
  // Any editor message makes later Select steps count from the caret instead of the last inserted
  // piece.
  m_inserted.valid = false;
  // Typing is a run of one-character replacements: one step says the same.
  if (step.message == Sci::SCI_REPLACESEL && !g_recording.isEmpty()) {
    MacroStep &last = g_recording.last();
    if (last.kind == MacroStep::Kind::Editor && last.message == Sci::SCI_REPLACESEL) {
      // Typing "a", "b", "c" gives one SCI_REPLACESEL step with "abc". A Replace, Wrap or other
      // step in between starts a new run.
      last.text += step.text;
      return;
    }
  }
  g_recording.append(step);
}

long MacroStore::Inserted::at(int ref, long caretPos) const {
  // With no valid piece, every reference, and Caret always, resolves to the caret position passed
  // in.
  if (!valid) return caretPos;
  switch (ref) {
    case MacroStep::InsertStart:
      return start;
    case MacroStep::KeptStart:
      return keptStart;
    case MacroStep::KeptEnd:
      return keptEnd;
    case MacroStep::InsertEnd:
      return end;
    default:
      return caretPos;
  }
}

void MacroStore::recordReplace(const QByteArray &replaced, const QByteArray &text, long start) {
  if (!recording() || m_playing) return;
  MacroStep step;
  // An empty old selection never counts as kept, so it always gives a Replace step. For example,
  // "foo" at 10 replaced by "<b>foo</b>" gives kept 3, text "<b>", after "</b>" and the piece {10,
  // 13, 16, 20}.
  const qsizetype kept = replaced.isEmpty() ? -1 : text.indexOf(replaced);
  if (kept >= 0) {
    // The selection came back inside what replaced it: a wrap, which plays round whatever
    // is selected then.
    step.kind = MacroStep::Kind::Wrap;
    step.text = text.left(kept);
    step.after = text.mid(kept + replaced.size());
    m_inserted = Inserted{true, start, start + long(kept), start + long(kept + replaced.size()),
                          start + long(text.size())};
  } else {
    step.kind = MacroStep::Kind::Replace;
    step.text = text;
    const long end = start + long(text.size());
    // In a Replace, both kept ends sit at the end of the new text.
    m_inserted = Inserted{true, start, end, end, end};
  }
  g_recording.append(step);
}

void MacroStore::recordSelect(long oldAnchor, long oldCaret, long anchorPos, long caretPos) {
  // A selection change that moves neither end records nothing.
  if (!recording() || m_playing || (oldAnchor == anchorPos && oldCaret == caretPos)) return;
  // Each end is counted from the nearest piece of what the program put in last, so that a
  // wrap played round a longer selection selects what it selected when recorded.
  const auto place = [&](long pos, int &ref, qint64 &offset) {
    const Inserted &in = m_inserted;
    if (in.valid && pos >= in.start && pos <= in.end) {
      if (pos <= in.keptStart) {
        ref = MacroStep::InsertStart;
        offset = pos - in.start;
      } else if (pos >= in.keptEnd) {
        ref = MacroStep::InsertEnd;
        offset = pos - in.end;
      } else {
        ref = MacroStep::KeptStart;
        offset = pos - in.keptStart;
      }
    } else {
      ref = MacroStep::Caret;
      // Outside the piece, an end is counted from the caret as it was before the selection
      // changed.
      offset = pos - oldCaret;
    }
  };
  MacroStep step;
  step.kind = MacroStep::Kind::Select;
  place(anchorPos, step.anchorRef, step.anchorOffset);
  place(caretPos, step.caretRef, step.caretOffset);
  g_recording.append(step);
}

// ---- Playing ----

long MacroStore::caret() const { return long(m_sci->SendScintilla(Sci::SCI_GETCURRENTPOS)); }
long MacroStore::anchor() const { return long(m_sci->SendScintilla(Sci::SCI_GETANCHOR)); }
long MacroStore::length() const { return long(m_sci->SendScintilla(Sci::SCI_GETLENGTH)); }

bool MacroStore::play(int slot) {
  if (slotEmpty(slot)) return false;
  const Macro macro = g_slots[slot];  // a copy: a step may not change what is played
  Inserted inserted;
  // The begin and end undo action pair makes the whole macro a single undo step.
  m_sci->beginUndoAction();
  // Keeps onRecord, recordReplace and recordSelect from recording the messages the playback itself
  // causes.
  m_playing = true;
  for (const MacroStep &step : macro) playStep(step, inserted);
  m_playing = false;
  m_sci->endUndoAction();
  if (recording()) {
    // Played inside a recording: the recording plays it again the same way.
    g_recording += macro;
    // A select recorded next counts from the last piece this playback inserted.
    m_inserted = inserted;
  }
  return true;
}

void MacroStore::playStep(const MacroStep &step, Inserted &inserted) {
  // Clamps to the range from 0 to the document length, reading the length each time it runs
  // because steps change the text.
  const auto clamp = [this](qint64 pos) { return long(std::clamp<qint64>(pos, 0, length())); };
  switch (step.kind) {
    case MacroStep::Kind::Editor: {
      // Editor messages invalidate the piece, as they do while recording.
      inserted.valid = false;
      qint64 argument = step.argument;
      if (step.message == Sci::SCI_GOTOPOS || step.message == Sci::SCI_INSERTTEXT)
        argument = argument < 0 ? -1 : clamp(argument);
      if (step.message == Sci::SCI_GOTOLINE)
        argument = std::min<qint64>(argument, m_sci->SendScintilla(Sci::SCI_GETLINECOUNT));
      // The text is the step's own, ends with a zero byte, and its length was checked against
      // the argument of the messages that read a count of bytes.
      if (messageTakesText(step.message))
        m_sci->SendScintilla(step.message, (unsigned long)(argument), step.text.constData());
      else
        m_sci->SendScintilla(step.message, (unsigned long)(argument), 0L);
      break;
    }
    case MacroStep::Kind::Replace:
    case MacroStep::Kind::Wrap: {
      // Uses the selection as it stands now, whichever way it runs; an empty selection is an
      // insert at the caret.
      const long start = std::min(anchor(), caret());
      const long end = std::max(anchor(), caret());
      QByteArray kept;
      // Only a Wrap with a non-empty selection reads the selected text to put back between its two
      // parts.
      if (step.kind == MacroStep::Kind::Wrap && end > start) {
        kept.resize(end - start);
        m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, kept.data());
        kept.resize(end - start);
      }
      const QByteArray text =
          step.kind == MacroStep::Kind::Wrap ? step.text + kept + step.after : step.text;
      m_sci->SendScintilla(Sci::SCI_SETTARGETRANGE, (unsigned long)(start), long(end));
      m_sci->SendScintilla(Sci::SCI_REPLACETARGET, (unsigned long)(text.size()), text.constData());
      const long textEnd = start + long(text.size());
      if (step.kind == MacroStep::Kind::Wrap)
        inserted = Inserted{true, start, start + long(step.text.size()),
                            start + long(step.text.size() + kept.size()), textEnd};
      else
        inserted = Inserted{true, start, textEnd, textEnd, textEnd};
      // The anchor and the caret both go to the end of the new text, leaving an empty selection
      // there.
      m_sci->SendScintilla(Sci::SCI_SETANCHOR, (unsigned long)(textEnd));
      m_sci->SendScintilla(Sci::SCI_SETCURRENTPOS, (unsigned long)(textEnd));
      break;
    }
    case MacroStep::Kind::Select: {
      const long from = caret();
      // Each end is resolved against the piece inserted earlier in this playback, then offset and
      // clamped.
      const long a = clamp(qint64(inserted.at(step.anchorRef, from)) + step.anchorOffset);
      const long c = clamp(qint64(inserted.at(step.caretRef, from)) + step.caretOffset);
      m_sci->SendScintilla(Sci::SCI_SETANCHOR, (unsigned long)(a));
      m_sci->SendScintilla(Sci::SCI_SETCURRENTPOS, (unsigned long)(c));
      break;
    }
  }
}

// ---- Key table ----

KeyTable MacroStore::keyTable() { return g_keys.isEmpty() ? g_defaults : g_keys; }
KeyTable MacroStore::defaultKeyTable() { return g_defaults; }

void MacroStore::setKeyTable(const KeyTable &table) {
  // Commands the table leaves out keep their defaults.
  KeyTable full = table;
  // A table that names only cmdInsertBR still gives every other command its default keys.
  for (const KeyBinding &d : g_defaults)
    if (std::none_of(table.begin(), table.end(), [&](const KeyBinding &b) { return b.command == d.command; }))
      full.append(d);
  g_keys = normalized(full);
  // Every live editor gets the table before the notice goes out.
  for (MacroStore *store : g_stores) store->applyKeys(g_keys);
  emit MacroNotice::instance().keyTableChanged();
}

int MacroStore::registeredCommandFor(int key) {
  // 0 means no key, so it never matches.
  if (!key) return 0;
  for (const KeyBinding &b : keyTable())
    if (isRegisteredCommand(b.command) && (b.key == key || b.alternate == key)) return b.command;
  return 0;
}

QString MacroStore::describe(int command) {
  for (const RegisteredCommandInfo &info : registeredCommands())
    if (info.number == command) return QString::fromLatin1(info.description);
  // Falls back to the first live editor's command names, and then to the number itself as text.
  if (!g_stores.isEmpty())
    for (QsciCommand *cmd : g_stores.first()->m_sci->standardCommands()->commands())
      if (int(cmd->command()) == command) return cmd->description();
  return QString::number(command);
}

void MacroStore::applyKeys(const KeyTable &table) {
  QHash<int, KeyBinding> byCommand;
  for (const KeyBinding &b : table) byCommand.insert(b.command, b);
  // All off first: giving a key to one command must not take it from another set later.
  QsciCommandSet *commands = m_sci->standardCommands();
  // The current keys are read before they are cleared, so commands the table leaves out can get
  // theirs back.
  const KeyTable before = [&] {
    KeyTable keys;
    for (QsciCommand *cmd : commands->commands())
      keys.append(KeyBinding{int(cmd->command()), cmd->key(), cmd->alternateKey()});
    return keys;
  }();
  commands->clearKeys();
  commands->clearAlternateKeys();
  // A command the table names keeps the table's binding; any other command gets the keys it had
  // before.
  for (const KeyBinding &b : before) byCommand.insert(b.command, byCommand.value(b.command, b));
  for (QsciCommand *cmd : commands->commands()) {
    const auto it = byCommand.constFind(int(cmd->command()));
    if (it == byCommand.constEnd()) continue;
    // A key the editor does not accept becomes no key.
    cmd->setKey(QsciCommand::validKey(it->key) ? it->key : 0);
    cmd->setAlternateKey(QsciCommand::validKey(it->alternate) ? it->alternate : 0);
  }
}

}  // namespace qv
