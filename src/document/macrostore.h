#pragma once
#include <QByteArray>
#include <memory>

class QsciMacro;
class QsciScintilla;

namespace qv {

// The macro slots every editor shares for the whole run, the recording one editor makes
// into them, and the editor's key table as the opaque block the settings keep.
class MacroStore {
 public:
  static constexpr int kSlots = 10;

  explicit MacroStore(QsciScintilla *sci);
  // A recording still going ends unkept.
  ~MacroStore();
  MacroStore(const MacroStore &) = delete;
  MacroStore &operator=(const MacroStore &) = delete;

  static QByteArray block(int slot);
  static void setBlock(int slot, const QByteArray &block);
  // Whether any editor is recording.
  static bool isRecording();

  bool recording() const { return m_recorder != nullptr; }
  // False while another editor records: there is one recording at a time.
  bool startRecording();
  // The newest recording is always slot 0; older ones move one slot on.
  void stopRecording();
  // Plays a slot as one undo step; false when it is empty or unreadable.
  bool play(int slot);

  QByteArray keyTable() const;
  // False, changing nothing, when the block is not a key table.
  bool setKeyTable(const QByteArray &table);

 private:
  QsciScintilla *m_sci;
  std::unique_ptr<QsciMacro> m_recorder;
};

}  // namespace qv
