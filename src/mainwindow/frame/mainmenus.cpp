#include "mainwindow/frame/mainmenus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "core/errorreport.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "document/editsettings.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/mdiarrange.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");

struct ResizeItem {
  int width;
  int height;
  Qt::Key key;
};
const ResizeItem kSizes[] = {{640, 480, Qt::Key_F4},  {800, 600, Qt::Key_F5},   {1024, 768, Qt::Key_F6},
                             {1152, 864, Qt::Key_F7}, {1280, 1024, Qt::Key_F8}, {1600, 1200, Qt::Key_F9}};
// View > Colorsheme, by the document mode each item sets.
const char *const kColorSchemes[] = {"HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL", "None"};
}  // namespace

MainMenus::MainMenus(frmMain &frame) : QObject(&frame), m_frame(frame) {
  buildFileMenu();
  buildViewMenu();
  buildWindowMenu();
  QMenu *help = m_frame.menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  connect(addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Quorvel...")),
          &QAction::triggered, &m_frame, &frmMain::showAbout);
  buildTabWindowsMenu();
}

QAction *MainMenus::addItem(QMenu *menu, const QString &objectName, const QString &caption) {
  QAction *item = menu->addAction(caption);
  item->setObjectName(objectName);
  return item;
}

QAction *MainMenus::action(const QString &objectName) const {
  return m_frame.findChild<QAction *>(objectName);
}

void MainMenus::buildFileMenu() {
  m_file = m_frame.menuBar()->addMenu(QStringLiteral("&File"));
  m_file->setObjectName(QStringLiteral("mnuFile"));
  for (int i = 0; i < 4; ++i) {
    QAction *item = addItem(m_file, QStringLiteral("mnuFileRecent%1").arg(i), QString());
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, i] { openRecent(i); });
    m_recent << item;
  }
  m_recentSeparator = m_file->addSeparator();
  m_recentSeparator->setVisible(false);
  connect(addItem(m_file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit")), &QAction::triggered,
          &m_frame, &QWidget::close);
}

void MainMenus::showRecentFiles(const QStringList &entries) {
  bool any = false;
  for (int i = 0; i < m_recent.size(); ++i) {
    const QString path = entries.value(i);
    m_recent[i]->setText(ShortFileName(path, 30));
    m_recent[i]->setData(path);
    m_recent[i]->setVisible(!path.isEmpty());
    any = any || !path.isEmpty();
  }
  // Items whose entry was emptied since start-up stay hidden rather than open nothing.
  m_recentSeparator->setVisible(any);
}

void MainMenus::openRecent(int index) {
  const QString path = m_recent.value(index)->data().toString();
  Procedure proc(kModule, QStringLiteral("openRecent"));
  proc.step([&] {
    if (FileExists(path))
      m_frame.LoadNewDoc(path, false, false, QString());
    else
      Prompt(QStringLiteral("The File '") + path + QStringLiteral("' doesn't exist."), PromptIcon::Critical);
  });
}

void MainMenus::buildViewMenu() {
  m_view = m_frame.menuBar()->addMenu(QStringLiteral("&View"));
  m_view->setObjectName(QStringLiteral("mnuView"));
  m_toolbars = m_view->addMenu(QStringLiteral("Toolbars"));
  m_toolbars->setObjectName(QStringLiteral("mnuViewToolbars"));
  QAction *main = addItem(m_toolbars, QStringLiteral("mnuViewToolbarMain"), QStringLiteral("Main"));
  main->setCheckable(true);
  connect(main, &QAction::triggered, &m_frame, &frmMain::switchMainToolbar);
  m_toolbarItems.insert(QStringLiteral("Main"), main);
  for (const QString &name : ToolbarStrip::barNames()) {
    const QString caption = name == QLatin1String("Text")      ? QStringLiteral("&Text")
                            : name == QLatin1String("Browser") ? QStringLiteral("&Browser")
                                                               : name;
    QAction *item = addItem(m_toolbars, QStringLiteral("mnuViewToolbar") + name, caption);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, name] { m_frame.toolbarStrip()->switchBar(name); });
    m_toolbarItems.insert(name, item);
  }
  connect(m_toolbars, &QMenu::aboutToShow, this, [this] {
    m_toolbarItems.value(QStringLiteral("Main"))->setChecked(!m_frame.tbDoc()->isHidden());
    for (const QString &name : ToolbarStrip::barNames())
      m_toolbarItems.value(name)->setChecked(m_frame.toolbarStrip()->isBarOn(name));
  });

  m_view->addSeparator();
  QAction *output = addItem(m_view, QStringLiteral("mnuViewOutput"), QStringLiteral("Outputwindow"));
  output->setCheckable(true);
  connect(output, &QAction::triggered, &m_frame, &frmMain::switchOutputPane);
  connect(addItem(m_view, QStringLiteral("mnuViewOutputDel"), QStringLiteral("Clear Output")),
          &QAction::triggered, this, [this] {
            Procedure proc(kModule, QStringLiteral("buildViewMenu"));
            proc.step([&] { m_frame.output().clear(m_frame.output().currentPage()); });
          });
  QAction *winBar = addItem(m_view, QStringLiteral("mnuViewWinBar"), QStringLiteral("Windowbar"));
  winBar->setCheckable(true);
  connect(winBar, &QAction::triggered, &m_frame, &frmMain::switchWindowBar);
  QAction *statBar = addItem(m_view, QStringLiteral("mnuViewStatBar"), QStringLiteral("Statusbar"));
  statBar->setCheckable(true);
  connect(statBar, &QAction::triggered, &m_frame, &frmMain::switchStatusBar);
  QAction *clipboard = addItem(m_view, QStringLiteral("mnuViewClipboard"), QStringLiteral("Clipboard"));
  clipboard->setCheckable(true);
  connect(clipboard, &QAction::triggered, &m_frame, &frmMain::switchClipboardViewer);

  m_view->addSeparator();
  m_resize = m_view->addMenu(QStringLiteral("Resize Documentwindow"));
  m_resize->setObjectName(QStringLiteral("mnuViewResize"));
  for (const ResizeItem &size : kSizes) {
    QAction *item = addItem(m_resize, QStringLiteral("mnuViewResize%1x%2").arg(size.width).arg(size.height),
                            QStringLiteral("%1x%2").arg(size.width).arg(size.height));
    item->setCheckable(true);
    item->setShortcut(QKeySequence(size.key));
    // The shortcuts work while the menu is closed, so they check for a document themselves.
    connect(item, &QAction::triggered, this, [this, size] { resizeDocument(size.width, size.height); });
  }
  m_view->addSeparator();
  QAction *whitespace =
      addItem(m_view, QStringLiteral("mnuViewWhitespace"), QStringLiteral("Show Whitespace"));
  whitespace->setCheckable(true);
  connect(whitespace, &QAction::triggered, this, &MainMenus::viewWhitespace);
  m_schemes = m_view->addMenu(QStringLiteral("Colorsheme"));
  m_schemes->setObjectName(QStringLiteral("mnuViewColorSch"));
  for (int index = 0; index < int(std::size(kColorSchemes)); ++index) {
    QAction *item = addItem(m_schemes, QStringLiteral("mnuViewColorSch%1").arg(index),
                            QLatin1String(kColorSchemes[index]));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, index] { viewColorScheme(index); });
  }
  m_view->addSeparator();
  connect(addItem(m_view, QStringLiteral("mnuViewEditOptions"), QStringLiteral("Editoroptions...")),
          &QAction::triggered, this, &MainMenus::viewEditOptions);
  connect(m_view, &QMenu::aboutToShow, this, &MainMenus::prepareViewMenu);
}

void MainMenus::prepareViewMenu() {
  Procedure proc(kModule, QStringLiteral("prepareViewMenu"));
  QMdiSubWindow *doc = m_frame.activeDocument();
  proc.step(
      [&] { action(QStringLiteral("mnuViewClipboard"))->setChecked(m_frame.clipboardViewer() != nullptr); });
  proc.step([&] {
    m_resize->setEnabled(doc != nullptr);
    for (QAction *item : m_resize->actions()) {
      const QString text = item->text();
      item->setChecked(doc && text == QStringLiteral("%1x%2").arg(doc->width()).arg(doc->height()));
    }
  });
  proc.step([&] {
    action(QStringLiteral("mnuViewOutputDel"))
        ->setEnabled(!m_frame.outputPane()->currentPageText()->document()->isEmpty());
  });
  proc.step([&] {
    auto *document = doc ? qobject_cast<frmDocument *>(doc->widget()) : nullptr;
    const htmText *editor = doc ? doc->findChild<htmText *>() : nullptr;
    action(QStringLiteral("mnuViewEditOptions"))->setEnabled(doc != nullptr);
    QAction *whitespace = action(QStringLiteral("mnuViewWhitespace"));
    whitespace->setEnabled(doc != nullptr);
    whitespace->setChecked(editor && editor->DisplayWhitespace());
    m_schemes->setEnabled(doc != nullptr);
    // Modes without an item of their own have no colouring, as "None".
    const int none = int(std::size(kColorSchemes)) - 1;
    const int mode = document ? document->Mode() : none;
    const int checked = mode >= 0 && mode <= none ? mode : none;
    const QList<QAction *> schemes = m_schemes->actions();
    for (int index = 0; index < schemes.size(); ++index)
      schemes.at(index)->setChecked(doc && index == checked);
  });
  proc.step([&] {
    action(QStringLiteral("mnuViewOutput"))->setChecked(!m_frame.outputPane()->isHidden());
    action(QStringLiteral("mnuViewWinBar"))->setChecked(!m_frame.windowBar()->isHidden());
    action(QStringLiteral("mnuViewStatBar"))->setChecked(!m_frame.statusBar()->isHidden());
  });
}

void MainMenus::viewEditOptions() {
  Procedure proc(kModule, QStringLiteral("viewEditOptions"));
  QMdiSubWindow *doc = m_frame.activeDocument();
  htmText *editor = doc ? doc->findChild<htmText *>() : nullptr;
  if (editor) proc.step([&] { LoadEditSettings(*editor, true); });
}

void MainMenus::viewWhitespace() {
  Procedure proc(kModule, QStringLiteral("viewWhitespace"));
  QMdiSubWindow *doc = m_frame.activeDocument();
  htmText *editor = doc ? doc->findChild<htmText *>() : nullptr;
  if (editor) proc.step([&] { editor->setDisplayWhitespace(!editor->DisplayWhitespace()); });
}

void MainMenus::viewColorScheme(int index) {
  Procedure proc(kModule, QStringLiteral("viewColorScheme"));
  QMdiSubWindow *doc = m_frame.activeDocument();
  if (!doc) return;
  proc.step([&] {
    // The document window owns the mode and derives its language from it.
    if (auto *document = qobject_cast<frmDocument *>(doc->widget()))
      document->setMode(DocMode(index));
    else if (htmText *editor = doc->findChild<htmText *>())
      editor->setLanguage(QLatin1String(kColorSchemes[index]));
  });
}

void MainMenus::resizeDocument(int width, int height) {
  Procedure proc(kModule, QStringLiteral("resizeDocument"));
  proc.step([&] {
    QMdiSubWindow *doc = m_frame.activeDocument();
    if (!doc) return;
    doc->showNormal();
    doc->setGeometry(0, 0, width, height);
  });
}

void MainMenus::forEachDocument(const QString &procedure, const std::function<void(QMdiSubWindow *)> &fn) {
  Procedure proc(kModule, procedure);
  for (QMdiSubWindow *w : m_frame.documentWindows()) proc.step([&] { fn(w); });
}

void MainMenus::buildWindowMenu() {
  m_window = m_frame.menuBar()->addMenu(QStringLiteral("&Window"));
  m_window->setObjectName(QStringLiteral("mnuWindow"));
  QMdiArea *mdi = m_frame.mdiArea();
  auto arrange = [this](const QString &name, const QString &caption, const std::function<void()> &fn) {
    connect(addItem(m_window, name, caption), &QAction::triggered, this, [fn] {
      Procedure proc(kModule, QStringLiteral("buildWindowMenu"));
      proc.step(fn);
    });
  };
  arrange(QStringLiteral("mnuWindowCascade"), QStringLiteral("Cascade"), [mdi] { mdi->cascadeSubWindows(); });
  arrange(QStringLiteral("mnuWindowTileH"), QStringLiteral("Tile Horizontally"),
          [mdi] { TileHorizontally(mdi); });
  arrange(QStringLiteral("mnuWindowTileV"), QStringLiteral("Tile Vertically"),
          [mdi] { TileVertically(mdi); });
  arrange(QStringLiteral("mnuWindowArrange"), QStringLiteral("Arrange Icons"), [mdi] { ArrangeIcons(mdi); });
  m_window->addSeparator();
  connect(addItem(m_window, QStringLiteral("mnuWindowMaxAll"), QStringLiteral("Maximize all")),
          &QAction::triggered, this, [this] {
            forEachDocument(QStringLiteral("buildWindowMenu"), [](QMdiSubWindow *w) { w->showMaximized(); });
          });
  connect(addItem(m_window, QStringLiteral("mnuWindowMinAll"), QStringLiteral("Minimize all")),
          &QAction::triggered, this, [this] {
            forEachDocument(QStringLiteral("buildWindowMenu"), [](QMdiSubWindow *w) { w->showMinimized(); });
          });
  m_window->addSeparator();
  connect(addItem(m_window, QStringLiteral("mnuWindowCloseAll"), QStringLiteral("Close all")),
          &QAction::triggered, this, [this] {
            Procedure proc(kModule, QStringLiteral("buildWindowMenu"));
            proc.step([&] { m_frame.closeDocuments(); });
          });
  m_window->addSeparator();
  for (int i = 0; i < 8; ++i) {
    QAction *item = addItem(m_window, QStringLiteral("mnuWindowList%1").arg(i), QString());
    item->setCheckable(true);
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, item] {
      Procedure proc(kModule, QStringLiteral("buildWindowMenu"));
      proc.step([&] {
        item->setChecked(item == m_windowList.first());
        if (QMdiSubWindow *w = m_frame.findDocument(item->data().toString()))
          m_frame.activateDocument(w, false);
      });
    });
    m_windowList << item;
  }
  m_window->addSeparator();
  connect(addItem(m_window, QStringLiteral("mnuWindowWindows"), QStringLiteral("Windows...")),
          &QAction::triggered, &m_frame, &frmMain::showWindowsDialog);
  connect(m_window, &QMenu::aboutToShow, this, &MainMenus::prepareWindowMenu);
}

void MainMenus::prepareWindowMenu() {
  const bool open = !m_frame.documentWindows().isEmpty();
  for (const char *name : {"mnuWindowArrange", "mnuWindowCascade", "mnuWindowCloseAll", "mnuWindowMinAll",
                           "mnuWindowMaxAll", "mnuWindowTileH", "mnuWindowTileV", "mnuWindowWindows"})
    action(QLatin1String(name))->setEnabled(open);
}

void MainMenus::listWindows() {
  for (QAction *item : m_windowList) {
    item->setVisible(false);
    item->setChecked(false);
    item->setText(QString());
    item->setData(QString());
  }
  QMdiSubWindow *active = m_frame.activeDocument();
  if (!active) return;
  const QString activeCaption = active->windowTitle();
  int next = 0;
  auto list = [&](const QString &caption, bool checked) {
    QAction *item = m_windowList.at(next++);
    item->setText(ShortFileName(caption, 30));
    item->setData(caption);
    item->setChecked(checked);
    item->setVisible(true);
  };
  list(activeCaption, true);
  for (QMdiSubWindow *w : m_frame.documentWindows()) {
    if (next >= m_windowList.size()) break;
    if (w->windowTitle() != activeCaption) list(w->windowTitle(), false);
  }
}

void MainMenus::buildTabWindowsMenu() {
  m_tabWindows = new QMenu(QStringLiteral("TabWindows"), &m_frame);
  m_tabWindows->setObjectName(QStringLiteral("mnuTabWindows"));
  QAction *show = addItem(m_tabWindows, QStringLiteral("mnuTabShow"), QStringLiteral("Show"));
  m_tabWindows->setDefaultAction(show);
  m_tabWindows->addSeparator();
  auto onActive = [this](const QString &name, const QString &caption,
                         const std::function<void(QMdiSubWindow *)> &fn) {
    connect(addItem(m_tabWindows, name, caption), &QAction::triggered, this, [this, fn] {
      Procedure proc(kModule, QStringLiteral("buildTabWindowsMenu"));
      proc.step([&] {
        if (QMdiSubWindow *w = m_frame.activeDocument()) fn(w);
      });
    });
  };
  onActive(QStringLiteral("mnuTabMinimize"), QStringLiteral("Minimize"),
           [](QMdiSubWindow *w) { w->showMinimized(); });
  onActive(QStringLiteral("mnuTabMaximize"), QStringLiteral("Maximize"),
           [](QMdiSubWindow *w) { w->showMaximized(); });
  m_tabWindows->addSeparator();
  onActive(QStringLiteral("mnuTabClose"), QStringLiteral("Close"), [](QMdiSubWindow *w) { w->close(); });
}

}  // namespace qv
