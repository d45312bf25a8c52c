#pragma once
#include <QDialog>

#include "markupdialogs/framemarkup.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

// "Skripts": a SCRIPT element with language, type, source and the inline script.
class frmScripts : public QDialog {
  Q_OBJECT
 public:
  explicit frmScripts(QWidget *owner);
  bool Cancel() const { return result() != QDialog::Accepted; }
  // The source stays the path the user chose; the caller makes it an address.
  ScriptFields fields() const;
  QPlainTextEdit *scriptBox() const { return m_script; }
  QPushButton *okButton() const { return m_ok; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void browse();

  QComboBox *m_language = nullptr;
  QComboBox *m_type = nullptr;
  QLineEdit *m_source = nullptr;
  QPlainTextEdit *m_script = nullptr;
  QPushButton *m_ok = nullptr;
};

}  // namespace qv
