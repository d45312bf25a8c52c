#pragma once
#include <QDialog>

#include "document/macrofiles.h"

class QKeySequenceEdit;
class QLabel;
class QTableWidget;

namespace qv {

// The program's key table: every command of the editor and the program's own, with its key
// and alternate key. A key given to one command is taken from the one that had it. OK makes
// the table the program's, for every editor, and saves it.
class KeyBindingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit KeyBindingsDialog(QWidget *parent = nullptr);

  const KeyTable &table() const { return m_table; }
  // Sets the selected command's key (alternate: its second key); 0 clears it.
  void bindSelected(int key, bool alternate);
  void selectCommand(int command);

 private:
  void fillRow(int row);
  void showSelected();
  void resetToDefaults();
  void apply();

  KeyTable m_table;
  QTableWidget *m_list = nullptr;
  QKeySequenceEdit *m_key = nullptr;
  QKeySequenceEdit *m_alternate = nullptr;
  QLabel *m_description = nullptr;
  QKeySequenceEdit *m_typing = nullptr;
};

}  // namespace qv
