#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

#include "document/macrofiles.h"

class QsciScintilla;

namespace qv {

// Tells whoever follows the program's one recording when it starts and ends, from whichever
// editor: the menu's check mark and the question where to keep it.
class MacroNotice : public QObject {
  Q_OBJECT
 public:
  static MacroNotice &instance();
 signals:
  void recordingChanged(bool recording);
  // A recording ended; its steps wait in MacroStore::takeEndedRecording.
  void recordingEnded();
  // The key table changed; every editor has it already.
  void keyTableChanged();
};

// The macro slots and the key table are the program's, shared by every editor for the whole
// run; one editor at a time records. The editor reports its own keys as messages; what the
// program does to the text and the selection through the editor's adapter is recorded beside
// them, so that playing gives what recording did. Playing reads the steps it parsed itself and
// sends the editor nothing but the messages it records, with their own texts.
class MacroStore {
 public:
  static constexpr int kSlots = kMacroSlots;

  // Puts the program's key table onto the editor.
  explicit MacroStore(QsciScintilla *sci);
  // A recording in this editor ends here, and waits to be kept.
  ~MacroStore();
  MacroStore(const MacroStore &) = delete;
  MacroStore &operator=(const MacroStore &) = delete;

  // ---- Slots ----
  static QByteArray block(int slot);
  // False, leaving the slot empty, when the block is not a macro.
  static bool setBlock(int slot, const QByteArray &block);
  static bool slotEmpty(int slot);
  // -1 when every slot holds a macro.
  static int firstEmptySlot();

  // ---- Recording ----
  static bool isRecording();
  bool recording() const;
  // False while another editor records.
  bool startRecording();
  // Ends the recording, in whichever editor it runs.
  static void stopRecording();
  // The steps of the recording that ended last, once.
  static std::optional<Macro> takeEndedRecording();
  static void keep(int slot, const Macro &macro);

  // Plays a slot as one undo step; false when it is empty.
  bool play(int slot);

  // What the program does to the text while recording. A change of the program's is recorded
  // as the step it is, never as the editor messages it sends on the way.
  class ProgramEdit {
   public:
    explicit ProgramEdit(MacroStore &store) : m_store(store) { ++m_store.m_programDepth; }
    ~ProgramEdit() { --m_store.m_programDepth; }
    ProgramEdit(const ProgramEdit &) = delete;
    ProgramEdit &operator=(const ProgramEdit &) = delete;

   private:
    MacroStore &m_store;
  };
  // The selection, whose start was at |start|, became |text|.
  void recordReplace(const QByteArray &replaced, const QByteArray &text, long start);
  void recordSelect(long oldAnchor, long oldCaret, long anchor, long caret);

  // ---- Key table ----
  static KeyTable keyTable();
  // Every editor gets it at once. The program's commands keep their keys: an editor command
  // bound to the same key loses it.
  static void setKeyTable(const KeyTable &table);
  static KeyTable defaultKeyTable();
  // The program's command a key runs; 0 for none.
  static int registeredCommandFor(int key);
  // What the editor calls its command.
  static QString describe(int command);

 private:
  struct Inserted {
    bool valid = false;
    long start = 0, keptStart = 0, keptEnd = 0, end = 0;
    long at(int ref, long caret) const;
  };
  void onRecord(unsigned int message, unsigned long argument, const void *text);
  void applyKeys(const KeyTable &table);
  void playStep(const MacroStep &step, Inserted &inserted);
  long caret() const;
  long anchor() const;
  long length() const;

  QsciScintilla *m_sci;
  int m_programDepth = 0;
  bool m_playing = false;
  Inserted m_inserted;
};

}  // namespace qv
