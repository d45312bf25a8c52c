#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace qv {

class frmMain;

// The Macros menu: play one of the ten slots on the active document, and the program's one
// recording, started in the active document and stopped from any window. An ended recording
// is kept where the user says (the first empty slot proposed) and the slots are saved at once.
class MacroCommands : public QObject {
  Q_OBJECT
 public:
  explicit MacroCommands(frmMain &frame);

  // Which slot keeps an ended recording, from 0; -1 drops it. Tests answer it themselves.
  using SlotQuestion = std::function<int(QWidget *parent)>;
  void setSlotQuestion(SlotQuestion question) { m_ask = std::move(question); }

  void record();
  void play(int slot);

 private:
  void recordingEnded();
  // At program end: a recording still going is kept in the first empty slot, unasked, and
  // the slots are saved.
  void unloading();

  frmMain &m_frame;
  SlotQuestion m_ask;
  bool m_unloading = false;
};

}  // namespace qv
