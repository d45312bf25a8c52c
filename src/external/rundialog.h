#pragma once
#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace qv {

// "Run": starts a program, or opens a folder, a document or an address, from one typed line,
// and remembers the lines that worked. The line is split once, the way the desktop quotes, and
// started without a shell, so it runs one program and never a pipeline.
class RunDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RunDialog(QWidget *owner);

  QComboBox *commandBox() const { return m_command; }

  // The lines run before, the latest first, from the settings file.
  static QStringList history();
  // Puts the line at the top of the history, once, and writes the history.
  static void remember(const QString &line);
  // Starts what the line names; false (after saying so) when nothing could be started.
  static bool run(const QString &line);

 private:
  void browse();
  void runTyped();
  void updateButtons();

  QComboBox *m_command;
  QPushButton *m_ok;
};

}  // namespace qv
