#pragma once
#include <QDialog>

#include "markupdialogs/framemarkup.h"

class QComboBox;
class QLineEdit;

namespace qv {

class NumberEdit;

// "Java Applet": an APPLET start tag from a class file and its attributes.
class frmJApplet : public QDialog {
  Q_OBJECT
 public:
  // documentFile is where the codebase address starts from.
  frmJApplet(QWidget *owner, const QString &documentFile);
  bool Cancel() const { return result() != QDialog::Accepted; }
  AppletFields fields() const;
  // Takes a class file as the browse button does.
  void takeClassFile(const QString &path);

 private:
  void browse();
  void ok();

  QString m_documentFile;
  QLineEdit *m_code = nullptr;
  QLineEdit *m_codebase = nullptr;
  QLineEdit *m_name = nullptr;
  QLineEdit *m_alt = nullptr;
  NumberEdit *m_height = nullptr;
  NumberEdit *m_width = nullptr;
  NumberEdit *m_vspace = nullptr;
  NumberEdit *m_hspace = nullptr;
  QComboBox *m_align = nullptr;
};

}  // namespace qv
