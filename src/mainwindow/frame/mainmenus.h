#pragma once
#include <QObject>
#include <QVector>
#include <functional>

class QAction;
class QMdiSubWindow;
class QMenu;

namespace qv {

class CommandRegistry;
class frmMain;

// The frame's own commands: the recent files and Exit of the File menu, the View and Window
// menus' items, the About item, and the window bar's tab menu; the menus themselves come
// from the command registry.
class MainMenus : public QObject {
  Q_OBJECT
 public:
  explicit MainMenus(frmMain &frame);

  QMenu *fileMenu() const;
  QMenu *viewMenu() const;
  QMenu *toolbarsMenu() const;
  QMenu *resizeMenu() const;
  QMenu *windowMenu() const;
  QMenu *tabWindowsMenu() const;

  // View > Toolbars item by tool bar name ("Main" for the document tool bar).
  QAction *toolbarAction(const QString &name) const;
  const QVector<QAction *> &recentItems() const { return m_recent; }
  const QVector<QAction *> &windowListItems() const { return m_windowList; }

  // Shows entries 0 to 3 of the recent list; empty ones hide their item.
  void showRecentFiles(const QStringList &entries);
  void listWindows();

 private:
  void addFileCommands();
  void addViewCommands();
  void addLivePreview();
  void addWindowCommands();
  void addTabCommands();
  void openRecent(int index);
  void resizeDocument(int width, int height);
  void viewOptions();
  void viewEditOptions();
  void viewWhitespace();
  void viewColorScheme(int index);
  void forEachDocument(const QString &procedure, const std::function<void(QMdiSubWindow *)> &fn);

  frmMain &m_frame;
  CommandRegistry &m_commands;
  QVector<QAction *> m_recent;
  QVector<QAction *> m_windowList;
};

}  // namespace qv
