#pragma once
#include <QDialog>

class QListWidget;

namespace qv {

// Asks, as a recording ends, which of the ten slots keeps it: the first empty one is proposed,
// and a slot in use says it will be replaced.
class MacroSlotDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MacroSlotDialog(QWidget *parent = nullptr);

  // The slot from 0, or -1 when the recording is not to be kept.
  int slot() const;
  void setSlot(int slot);

  // Asks with the dialog; -1 when cancelled.
  static int ask(QWidget *parent);

 private:
  QListWidget *m_slots = nullptr;
};

}  // namespace qv
