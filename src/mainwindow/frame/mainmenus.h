#pragma once
#include <QHash>
#include <QObject>
#include <QVector>
#include <functional>

class QAction;
class QMdiSubWindow;
class QMenu;

namespace qv {

class frmMain;

// The frame's menus: the recent files and Exit of the File menu, the View and Window menus
// with their enabling when they open, the About item, and the pop-up menus of the window
// bar and the tool bar strip.
class MainMenus : public QObject {
  Q_OBJECT
 public:
  explicit MainMenus(frmMain &frame);

  QMenu *fileMenu() const { return m_file; }
  QMenu *viewMenu() const { return m_view; }
  QMenu *toolbarsMenu() const { return m_toolbars; }
  QMenu *resizeMenu() const { return m_resize; }
  QMenu *windowMenu() const { return m_window; }
  QMenu *tabWindowsMenu() const { return m_tabWindows; }

  // View > Toolbars item by tool bar name ("Main" for the document tool bar).
  QAction *toolbarAction(const QString &name) const { return m_toolbarItems.value(name); }
  QAction *action(const QString &objectName) const;
  const QVector<QAction *> &recentItems() const { return m_recent; }
  const QVector<QAction *> &windowListItems() const { return m_windowList; }

  // Shows entries 0 to 3 of the recent list; empty ones hide their item.
  void showRecentFiles(const QStringList &entries);
  void listWindows();

  // What happens just before the menu opens.
  void prepareViewMenu();
  void prepareWindowMenu();

 private:
  void buildFileMenu();
  void buildViewMenu();
  void buildWindowMenu();
  void buildTabWindowsMenu();
  QAction *addItem(QMenu *menu, const QString &objectName, const QString &caption);
  void openRecent(int index);
  void resizeDocument(int width, int height);
  void viewEditOptions();
  void viewWhitespace();
  void viewColorScheme(int index);
  void forEachDocument(const QString &procedure, const std::function<void(QMdiSubWindow *)> &fn);

  frmMain &m_frame;
  QMenu *m_file;
  QMenu *m_view;
  QMenu *m_toolbars;
  QMenu *m_resize;
  QMenu *m_schemes;
  QMenu *m_window;
  QMenu *m_tabWindows;
  QHash<QString, QAction *> m_toolbarItems;
  QVector<QAction *> m_recent;
  QAction *m_recentSeparator = nullptr;
  QVector<QAction *> m_windowList;
};

}  // namespace qv
