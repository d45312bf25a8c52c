#pragma once
#include <QDialog>
#include <QIcon>

class QListWidget;

namespace qv {

// "Frames": the nine frameset layouts as pictures; OK (or a double click) chooses one.
class frmFrames : public QDialog {
  Q_OBJECT
 public:
  explicit frmFrames(QWidget *owner);
  bool Cancel() const { return result() != QDialog::Accepted; }
  int layout() const;  // from 1
  QListWidget *list() const { return m_list; }

 private:
  QListWidget *m_list = nullptr;
};

// A small picture of a frameset layout (1 to 9): its frames as rectangles.
QIcon frameLayoutIcon(int layout);

}  // namespace qv
