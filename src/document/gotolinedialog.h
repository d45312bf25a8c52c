#pragma once
#include <QDialog>

class QSpinBox;

namespace qv {

class htmText;

// Asks for a line number and moves the editor's caret to the start of that line.
class GoToLineDialog : public QDialog {
  Q_OBJECT
 public:
  // A new window-modal prompt for the editor, starting at the caret's line.
  static GoToLineDialog *forEditor(htmText &editor);

  QSpinBox *lineBox() const { return m_line; }

 private:
  explicit GoToLineDialog(htmText &editor);

  htmText &m_editor;
  QSpinBox *m_line;
};

}  // namespace qv
