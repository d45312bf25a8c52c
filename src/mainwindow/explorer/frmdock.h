#pragma once
#include <QDockWidget>
#include <QHash>
#include <QIcon>
#include <functional>

#include "markupdialogs/filemarkup.h"

class QAction;
class QComboBox;
class QFileSystemModel;
class QListView;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class frmMain;
class webDoc;

// The explorer: a file browser, the project as a tree, the code snippets of the Scripts folder
// and a preview, docked at an edge of the frame or floating. From it files are opened, added
// to the project and inserted into the active document.
class frmDock : public QDockWidget {
  Q_OBJECT
 public:
  enum class Page { Files, Project, Code, Preview };
  // How a file goes into the document: as the kind says, its name alone, or by its type.
  enum class Insertion { Link, Picture, StyleSheet, Script, NameOnly, ByType };

  // saveProject writes the project to a file the user chose; the project commands that own the
  // explorer give it.
  frmDock(frmMain &frame, std::function<bool(const QString &path)> saveProject);

  void showPage(Page page);
  Page page() const;
  // The tree again from the project's name, its members and the untitled documents.
  void refreshProject();
  // While a project is read its members join one by one: the tree is hidden and made once at
  // the end, with its root chosen and in view.
  void beginFilling();
  void endFilling();
  // Moves the file browser to a folder and shows the Files page.
  void goToFolder(const QString &folder);

  // The file the tool bar's commands act on: the file list's on the Files page, the tree's
  // node on the Project page (a path, or an untitled document's caption); empty without one.
  QString selectedFile() const;
  bool selectProjectNode(const QString &key);
  bool selectFile(const QString &fileName);

  void addToProject();
  void openSelected();
  void openWithDefaultApplication();
  void saveSelectedAs();
  void removeSelected();
  void insertSelected(Insertion how);
  void insertSnippet(const QString &path);
  // Files dropped on the tree from outside join the project, each refusal said once.
  void addDroppedFiles(const QStringList &files);

  QTreeWidget *projectTree() const { return m_tree; }
  QListWidget *codeList() const { return m_code; }
  QComboBox *filterBox() const { return m_filter; }
  QToolBar *toolBar() const { return m_tools; }
  // The user closed the window, as against the program ending with it open.
  void setClosedByProgram(bool byProgram) { m_closedByProgram = byProgram; }

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  void buildFilesPage();
  void buildProjectPage();
  void buildCodePage();
  void pageChanged(int index);
  void fillCode();
  void previewSelection();
  void activateFile(const QString &path);
  void activateNode(QTreeWidgetItem *item);
  void addNode(const QString &key);
  void rebuildTree();
  void saveSettings();
  void setFilter(int index);
  void revealFolder();
  void readFolders();
  void updateCaption();
  QString rootPath() const;
  void addFiles(const QStringList &files);

  frmMain &m_frame;
  std::function<bool(const QString &)> m_saveProject;
  QTabWidget *m_pages;
  QToolBar *m_tools;
  QAction *m_saveAs;
  QAction *m_new;
  QAction *m_remove;
  QMenu *m_dirs;
  QFileSystemModel *m_folderModel = nullptr;
  QFileSystemModel *m_fileModel = nullptr;
  QTreeView *m_folders;
  QListView *m_files;
  QComboBox *m_filter;
  QTreeWidget *m_tree;
  QTreeWidgetItem *m_root = nullptr;
  QListWidget *m_code;
  QWidget *m_previewPage;
  webDoc *m_preview = nullptr;
  Page m_lastList = Page::Files;
  QString m_shownFolder;
  QHash<QString, QIcon> m_icons;  // by file name ending
  bool m_refreshPending = false;
  bool m_filling = false;
  bool m_closedByProgram = false;
  // One click opens an entry, rather than two; it follows the setting while the window lives.
  bool m_singleClick = false;
};

}  // namespace qv
