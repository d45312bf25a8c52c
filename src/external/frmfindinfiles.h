#pragma once
#include <QDialog>

#include "external/ffpaths.h"
#include "external/findrun.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolBar;

namespace qv {

// "Find in Files": the text, the folders to search (kept in the folder list file between runs)
// and the tool's options. It only collects; the caller writes the run and starts the tool.
class frmFindInFiles : public QDialog {
  Q_OBJECT
 public:
  // projectOpen enables "Include P&rojectfiles"; foldersFile is where the folder list lives.
  frmFindInFiles(QWidget *owner, bool projectOpen, const QString &foldersFile);

  // True unless "Find" closed the dialog.
  bool Cancel() const { return m_cancel; }
  // The run as the controls stand; project files go in only when included.
  FindRun run(const QStringList &projectFiles) const;
  bool clearOutputFirst() const;
  QVector<SearchFolder> folders() const;

  QListWidget *lstPaths() const { return m_paths; }
  QToolBar *tbFindInFiles() const { return m_toolbar; }
  QMenu *mnuFIF() const { return m_menu; }
  QAction *toolButton(const QString &key) const;

  // The tool bar's buttons, by their keys.
  void addFolder();
  void removeFolder();
  void removeAllFolders();
  void tickAll(bool ticked);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void find();
  void updateToolbar();
  void showListMenu(const QPoint &at);

  QString m_foldersFile;
  QLineEdit *m_findWhat;
  QLineEdit *m_fileFilter;
  QCheckBox *m_matchCase;
  QCheckBox *m_project;
  QCheckBox *m_idle;
  QCheckBox *m_dispLines;
  QCheckBox *m_clear;
  QListWidget *m_paths;
  QToolBar *m_toolbar;
  QMenu *m_menu;
  bool m_cancel = true;
};

}  // namespace qv
