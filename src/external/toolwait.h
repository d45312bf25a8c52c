#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace qv {

class StdShell;

// Shown while a tool the editor waits for runs: the editor keeps drawing and answering the
// desktop meanwhile, and Stop (or closing the window) ends the program and what it started.
// It closes by itself when the program has ended.
class ToolWaitDialog : public QDialog {
  Q_OBJECT
 public:
  // The shell runs the program already.
  ToolWaitDialog(QWidget *owner, const QString &toolName, StdShell &shell);

  // Returns once the program has ended; true when Stop ended it.
  bool waitForEnd();
  QPushButton *stopButton() const { return m_stop; }

 public slots:
  void reject() override;

 private:
  StdShell &m_shell;
  QPushButton *m_stop;
  bool m_stopped = false;
};

}  // namespace qv
