#pragma once
#include <QDialog>
#include <QHash>

#include "external/usertools.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolBar;
class QToolButton;

namespace qv {

// "Configure Tools": the programs of the Tools menu, in menu order, each with its command,
// working folder and options. It works on its own copy of the tools; "OK" writes the file, and
// nothing else does.
class frmTools : public QDialog {
  Q_OBJECT
 public:
  frmTools(QWidget *owner, const QString &toolsFile);

  // The tools as the dialog shows them, in list order.
  QVector<UserTool> tools() const;

  QListWidget *lvTools() const { return m_list; }
  QAction *toolButton(const QString &key) const;
  QMenu *listMenu() const { return m_listMenu; }

  // The tool bar's buttons.
  void addTool();
  void removeTool();
  void moveTool(int by);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QWidget *fieldsColumn();
  QToolButton *menuButton(const char *objectName, const QString &toolTip, QMenu *menu);
  void showTool();
  // Puts what the controls show into the selected tool.
  void storeFields();
  void updateEnabled();
  void showListMenu(const QPoint &at);
  void browseCommand();
  void browseFolder();
  void save();
  UserTool *selected();
  QListWidgetItem *addItem(const UserTool &tool);

  QString m_file;
  // The tools by the key their list item carries, so dragging rows never loses one.
  QHash<int, UserTool> m_tools;
  int m_nextKey = 1;
  bool m_showing = false;
  QListWidget *m_list;
  QToolBar *m_toolbar;
  QMenu *m_listMenu;
  QLineEdit *m_command;
  QLineEdit *m_dir;
  QComboBox *m_window;
  QCheckBox *m_redirect;
  QComboBox *m_outputRule;
  QCheckBox *m_wait;
  QCheckBox *m_dos;
  QCheckBox *m_backup;
  QButtonGroup *m_save;
  QCheckBox *m_promptSave;
  QList<QWidget *> m_fields;
};

}  // namespace qv
