#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class htmText;

// The editor's find and find-and-replace window: a modeless dialog that searches the
// editor it belongs to with the editor's find text and flags.
class FindDialog : public QDialog {
  Q_OBJECT
 public:
  // The editor's dialog, made on first use, switched to plain find or to replace.
  static FindDialog *forEditor(htmText &editor, bool replace);

  void setReplaceMode(bool replace);
  bool replaceMode() const { return m_replaceMode; }

  void findNext();
  void replace();
  void replaceAll();

 private:
  FindDialog(htmText &editor, bool replace);
  void takeFields();

  htmText &m_editor;
  bool m_replaceMode = false;
  QLineEdit *m_find;
  QLineEdit *m_replace;
  QLabel *m_replaceLabel;
  QCheckBox *m_case;
  QCheckBox *m_word;
  QCheckBox *m_regExp;
  QRadioButton *m_up;
  QRadioButton *m_down;
  QPushButton *m_findNext;
  QPushButton *m_replaceOne;
  QPushButton *m_replaceAll;
  QLabel *m_status;
};

}  // namespace qv
