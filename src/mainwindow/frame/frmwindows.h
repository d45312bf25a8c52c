#pragma once
#include <QDialog>

class QListWidget;
class QMdiSubWindow;
class QPushButton;

namespace qv {

class frmMain;

// The "Windows" dialog: every document window by caption, and activating, saving, closing
// or minimizing the chosen ones.
class frmWindows : public QDialog {
  Q_OBJECT
 public:
  explicit frmWindows(frmMain &frame);

  QListWidget *list() const { return m_list; }
  QPushButton *button(const QString &objectName) const;

 private:
  void updateButtons();
  // The windows of the selected entries, top to bottom.
  QList<QMdiSubWindow *> selectedWindows() const;
  void cmdActivate();
  void runOnSelected(const QString &procedure, void (*fn)(QMdiSubWindow *));

  frmMain &m_frame;
  QListWidget *m_list;
};

}  // namespace qv
