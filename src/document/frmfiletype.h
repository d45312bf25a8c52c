#pragma once
#include <QDialog>
#include <QVector>

#include "document/helpfiles.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace qv {

// "Helpfiles": the user's help files in menu order, each with its path and the file type it is
// the default help of. OK writes "helpfiles.ini" in the profile.
class frmFileType : public QDialog {
  Q_OBJECT
 public:
  explicit frmFileType(QWidget *parent = nullptr);

  // The list as it stands in the dialog.
  QVector<HelpFileRecord> records() const;
  QListWidget *list() const { return m_list; }

 private:
  void addRecord(const HelpFileRecord &record);
  void newRecord();
  void removeRecord();
  void moveRecord(int by);
  void showRecord();
  void store();
  void browse();
  void save();
  void showListMenu(const QPoint &at);

  QListWidget *m_list = nullptr;
  QLineEdit *m_file = nullptr;
  QToolButton *m_browse = nullptr;
  QCheckBox *m_default = nullptr;
  QComboBox *m_type = nullptr;
  QAction *m_remove = nullptr;
  QAction *m_up = nullptr;
  QAction *m_down = nullptr;
  bool m_showing = false;
};

}  // namespace qv
