#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace qv {

// The About box: the program's name and version and the credits from the program folder.
class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget *parent = nullptr);

  // The credits text of "config/cr.dat" in the program folder; empty when it cannot be read.
  static QString ReadCredits(const QString &programDir);

  QLabel *versionLabel() const { return m_version; }
  QPlainTextEdit *credits() const { return m_credits; }

 private:
  QLabel *m_version;
  QPlainTextEdit *m_credits;
};

}  // namespace qv
