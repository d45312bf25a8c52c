/*
 * Registers the frame's own commands with the command registry and keeps the menu slots whose
 * contents change while the program runs. The constructor adds the File, View, Window, About and
 * tab commands in that order. Each enabled or checked state is a lambda that asks the frame about
 * the active document when the registry evaluates it, not when the command is made. The four
 * recent-file slots and eight window-list slots start hidden. showRecentFiles and listWindows fill
 * them, storing the full path or caption in each action's data for its triggered lambda to read.
 * Work on documents runs inside Procedure steps under the frame's module name.
 */
#include "mainwindow/frame/mainmenus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <memory>

#include "core/errorreport.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/editsettings.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/mdiarrange.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"
#include "options/frmoptions.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");

// A preset document-window size and the function key that applies it.
struct ResizeItem {
  int width;
  int height;
  Qt::Key key;
};
// Six presets on F4 to F9. Each one's caption is width x height, for example "800x600".
const ResizeItem kSizes[] = {{640, 480, Qt::Key_F4},  {800, 600, Qt::Key_F5},   {1024, 768, Qt::Key_F6},
                             {1152, 864, Qt::Key_F7}, {1280, 1024, Qt::Key_F8}, {1600, 1200, Qt::Key_F9}};
// View > Colorsheme, by the document mode each item sets.
const char *const kColorSchemes[] = {"HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL", "None"};
}  // namespace

MainMenus::MainMenus(frmMain &frame) : QObject(&frame), m_frame(frame), m_commands(*frame.commands()) {
  addFileCommands();
  addViewCommands();
  addWindowCommands();
  m_commands.add(QStringLiteral("help.about"), QStringLiteral("&About Quorvel..."),
                 [this] { m_frame.showAbout(); });
  addTabCommands();
}

// Menus are looked up in the registry by path on every call, not kept here. "@TabWindows" is the
// window bar's tab menu.
QMenu *MainMenus::fileMenu() const { return m_commands.menu(QStringLiteral("File")); }
QMenu *MainMenus::viewMenu() const { return m_commands.menu(QStringLiteral("View")); }
QMenu *MainMenus::toolbarsMenu() const { return m_commands.menu(QStringLiteral("View/Toolbars")); }
QMenu *MainMenus::resizeMenu() const { return m_commands.menu(QStringLiteral("View/Resize Documentwindow")); }
QMenu *MainMenus::windowMenu() const { return m_commands.menu(QStringLiteral("Window")); }
QMenu *MainMenus::tabWindowsMenu() const { return m_commands.menu(QStringLiteral("@TabWindows")); }

QAction *MainMenus::toolbarAction(const QString &name) const {
  return m_commands.action(QStringLiteral("view.toolbar.") + name);
}

void MainMenus::addFileCommands() {
  // The captured index ties slot i to entry i of the list that showRecentFiles is given.
  for (int i = 0; i < 4; ++i) {
    QAction *item =
        m_commands.add(QStringLiteral("file.recent.%1").arg(i + 1), QString(), [this, i] { openRecent(i); })
            .action();
    item->setVisible(false);
    m_recent << item;
  }
  m_commands.add(QStringLiteral("file.exit"), QStringLiteral("E&xit"), [this] { m_frame.close(); });
}

void MainMenus::showRecentFiles(const QStringList &entries) {
  // Items whose entry was emptied since start-up stay hidden rather than open nothing; the
  // menu drops the line below them while none shows.
  for (int i = 0; i < m_recent.size(); ++i) {
    // entries.value(i) gives an empty path past the list's end. Example: with two entries, slots 2
    // and 3 are hidden.
    const QString path = entries.value(i);
    // The caption is the shortened name. The full path goes into the data that openRecent reads.
    m_recent[i]->setText(ShortFileName(path, 30));
    m_recent[i]->setData(path);
    m_recent[i]->setVisible(!path.isEmpty());
  }
}

// The path comes from the slot, and the file is checked at the time of the click, since it may
// have gone since it was listed.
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

void MainMenus::addViewCommands() {
  Command &main = m_commands.add(QStringLiteral("view.toolbar.Main"), QStringLiteral("Main"),
                                 [this] { m_frame.switchMainToolbar(); });
  // The Main item's tick follows the document tool bar tbDoc, not the tool bar strip.
  main.checkedWhen([this] { return !m_frame.tbDoc()->isHidden(); });
  for (const QString &name : ToolbarStrip::barNames()) {
    // Only Text and Browser get a mnemonic. Every other bar name is used as its caption unchanged.
    const QString caption = name == QLatin1String("Text")      ? QStringLiteral("&Text")
                            : name == QLatin1String("Browser") ? QStringLiteral("&Browser")
                                                               : name;
    m_commands
        .add(QStringLiteral("view.toolbar.") + name, caption,
             [this, name] { m_frame.toolbarStrip()->switchBar(name); })
        .checkedWhen([this, name] { return m_frame.toolbarStrip()->isBarOn(name); });
  }

  // Shared by every item that acts on the active document, so those items grey out while no
  // document is active.
  const auto hasDocument = [this] { return m_frame.activeDocument() != nullptr; };
  m_commands
      .add(QStringLiteral("view.output"), QStringLiteral("Outputwindow"),
           [this] { m_frame.switchOutputPane(); })
      .checkedWhen([this] { return !m_frame.outputPane()->isHidden(); });
  m_commands
      .add(QStringLiteral("view.clearOutput"), QStringLiteral("Clear Output"),
           [this] { m_frame.output().clear(m_frame.output().currentPage()); })
      .enabledWhen([this] { return m_frame.outputPane()->hasText(m_frame.outputPane()->currentPage()); })
      .procedure(QStringLiteral("buildViewMenu"));
  m_commands
      .add(QStringLiteral("view.windowBar"), QStringLiteral("Windowbar"),
           [this] { m_frame.switchWindowBar(); })
      .checkedWhen([this] { return !m_frame.windowBar()->isHidden(); });
  m_commands
      .add(QStringLiteral("view.statusBar"), QStringLiteral("Statusbar"),
           [this] { m_frame.switchStatusBar(); })
      .checkedWhen([this] { return !m_frame.statusBar()->isHidden(); });
  m_commands
      .add(QStringLiteral("view.clipboard"), QStringLiteral("Clipboard"),
           [this] { m_frame.switchClipboardViewer(); })
      .checkedWhen([this] { return m_frame.clipboardViewer() != nullptr; });

  // Example: {800, 600, F5} becomes the command view.resize.800x600 with caption "800x600" and key
  // F5.
  for (const ResizeItem &size : kSizes) {
    const QString caption = QStringLiteral("%1x%2").arg(size.width).arg(size.height);
    // The keys work while the menu is closed, so the command looks for a document itself.
    m_commands
        .add(QStringLiteral("view.resize.") + caption, caption,
             [this, size] { resizeDocument(size.width, size.height); })
        .keys({QKeySequence(size.key)})
        .enabledWhen(hasDocument)
        .checkedWhen([this, caption] {
          // Ticked only on an exact match. A window of 800x600 ticks "800x600", while any other
          // size ticks no preset.
          QMdiSubWindow *doc = m_frame.activeDocument();
          return doc && caption == QStringLiteral("%1x%2").arg(doc->width()).arg(doc->height());
        })
        .procedure(QStringLiteral("resizeDocument"));
  }
  m_commands
      .add(QStringLiteral("view.whitespace"), QStringLiteral("Show Whitespace"), [this] { viewWhitespace(); })
      .enabledWhen(hasDocument)
      .checkedWhen([this] {
        // Ticked only when the active window holds an htmText whose whitespace display is on.
        QMdiSubWindow *doc = m_frame.activeDocument();
        const htmText *editor = doc ? doc->findChild<htmText *>() : nullptr;
        return editor && editor->DisplayWhitespace();
      });
  // Item index i stands for document mode i, which viewColorScheme sets through DocMode(index).
  for (int index = 0; index < int(std::size(kColorSchemes)); ++index) {
    m_commands
        .add(QStringLiteral("view.scheme.%1").arg(index), QLatin1String(kColorSchemes[index]),
             [this, index] { viewColorScheme(index); })
        .enabledWhen(hasDocument)
        .checkedWhen([this, index] {
          QMdiSubWindow *doc = m_frame.activeDocument();
          auto *document = doc ? qobject_cast<frmDocument *>(doc->widget()) : nullptr;
          // Modes without an item of their own have no colouring, as "None".
          const int none = int(std::size(kColorSchemes)) - 1;
          const int mode = document ? document->Mode() : none;
          // There are eight names, so none is 7. Mode 2 ticks "Java". Mode -1 or 9, or a window
          // that is not a frmDocument, ticks "None". With no active window, nothing is ticked.
          return doc && index == (mode >= 0 && mode <= none ? mode : none);
        });
  }
  addLivePreview();
  m_commands
      .add(QStringLiteral("view.options"), QStringLiteral("Program&options..."), [this] { viewOptions(); })
      .procedure(QStringLiteral("mnuViewOptions_Click"));
  m_commands
      .add(QStringLiteral("view.editorOptions"), QStringLiteral("Editoroptions..."),
           [this] { viewEditOptions(); })
      .enabledWhen(hasDocument);
}

// The inner scope ends the busy pointer once the dialog is built, before it runs modally.
void MainMenus::viewOptions() {
  Procedure proc(kModule, QStringLiteral("mnuViewOptions_Click"));
  proc.step([&] {
    std::unique_ptr<frmOptions> dialog;
    {
      BusyPointer busy;
      dialog = std::make_unique<frmOptions>(&m_frame);
    }
    // What the dialog wrote reaches the frame, the tag boxes and the rest through the
    // settings notice as it is written.
    dialog->exec();
  });
  // Runs after the step returns, so the keyboard goes back to the document however the dialog was
  // closed.
  m_frame.focusActiveDocument();
}

void MainMenus::viewEditOptions() {
  Procedure proc(kModule, QStringLiteral("viewEditOptions"));
  // Only windows that contain an htmText have editor options. For any other window, nothing runs.
  QMdiSubWindow *doc = m_frame.activeDocument();
  htmText *editor = doc ? doc->findChild<htmText *>() : nullptr;
  if (editor) proc.step([&] { LoadEditSettings(*editor, true); });
}

void MainMenus::viewWhitespace() {
  Procedure proc(kModule, QStringLiteral("viewWhitespace"));
  QMdiSubWindow *doc = m_frame.activeDocument();
  htmText *editor = doc ? doc->findChild<htmText *>() : nullptr;
  // Each trigger flips the editor's current whitespace display.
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

// The size applies to whichever document is active when the key or item fires.
void MainMenus::resizeDocument(int width, int height) {
  Procedure proc(kModule, QStringLiteral("resizeDocument"));
  proc.step([&] {
    QMdiSubWindow *doc = m_frame.activeDocument();
    if (!doc) return;
    // A maximized window takes its size from the client area, so it is made normal first for the
    // new geometry to stay.
    doc->showNormal();
    // The window goes to the top-left corner of the client area at the exact preset size.
    doc->setGeometry(0, 0, width, height);
  });
}

// All windows share one Procedure, and each window gets its own step in frame order.
void MainMenus::forEachDocument(const QString &procedure, const std::function<void(QMdiSubWindow *)> &fn) {
  Procedure proc(kModule, procedure);
  for (QMdiSubWindow *w : m_frame.documentWindows()) proc.step([&] { fn(w); });
}

void MainMenus::addWindowCommands() {
  QMdiArea *mdi = m_frame.mdiArea();
  // True while any document window is open, whether it is minimized or not.
  const auto open = [this] { return !m_frame.documentWindows().isEmpty(); };
  // Helper for the arrangement items: each one is enabled while a document is open and is filed
  // under buildWindowMenu. It captures by reference and is only called within this function.
  const auto arrange = [&](const char *id, const QString &caption, const std::function<void()> &fn) {
    m_commands.add(QLatin1String(id), caption, fn)
        .enabledWhen(open)
        .procedure(QStringLiteral("buildWindowMenu"));
  };
  arrange("window.cascade", QStringLiteral("Cascade"), [mdi] { mdi->cascadeSubWindows(); });
  arrange("window.tileHorizontally", QStringLiteral("Tile Horizontally"), [mdi] { TileHorizontally(mdi); });
  arrange("window.tileVertically", QStringLiteral("Tile Vertically"), [mdi] { TileVertically(mdi); });
  arrange("window.arrangeIcons", QStringLiteral("Arrange Icons"), [mdi] { ArrangeIcons(mdi); });
  arrange("window.maximizeAll", QStringLiteral("Maximize all"), [this] {
    forEachDocument(QStringLiteral("buildWindowMenu"), [](QMdiSubWindow *w) { w->showMaximized(); });
  });
  arrange("window.minimizeAll", QStringLiteral("Minimize all"), [this] {
    forEachDocument(QStringLiteral("buildWindowMenu"), [](QMdiSubWindow *w) { w->showMinimized(); });
  });
  arrange("window.closeAll", QStringLiteral("Close all"), [this] { m_frame.closeDocuments(); });
  // Eight window-list slots. Each lambda reads slot i at trigger time, when listWindows has
  // already filled it.
  for (int i = 0; i < 8; ++i) {
    Command &entry = m_commands.add(QStringLiteral("window.list.%1").arg(i + 1), QString(), [this, i] {
      QAction *chosen = m_windowList.at(i);
      // Triggering a checkable action toggles it. This puts the tick back where listWindows set
      // it: on slot 0, the active window, only.
      chosen->setChecked(chosen == m_windowList.first());
      // The window is found by the caption stored in the slot's data. If no window has that
      // caption, nothing is activated.
      if (QMdiSubWindow *w = m_frame.findDocument(chosen->data().toString()))
        m_frame.activateDocument(w, false);
    });
    entry.action()->setCheckable(true);
    entry.action()->setVisible(false);
    entry.procedure(QStringLiteral("buildWindowMenu"));
    m_windowList << entry.action();
  }
  m_commands
      .add(QStringLiteral("window.windows"), QStringLiteral("Windows..."),
           [this] { m_frame.showWindowsDialog(); })
      .enabledWhen(open);
}

// All eight slots are cleared first, so leftovers from a longer earlier list disappear.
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
  // Example: with windows a, b and c and b active, the slots read b (ticked), a, c.
  list(activeCaption, true);
  for (QMdiSubWindow *w : m_frame.documentWindows()) {
    // Stops once all eight slots are used, so more windows than slots are left out of the list.
    if (next >= m_windowList.size()) break;
    // Windows whose caption equals the active one are skipped, including other windows that share
    // that caption.
    if (w->windowTitle() != activeCaption) list(w->windowTitle(), false);
  }
}

void MainMenus::addTabCommands() {
  // Registers a tab-menu command that acts on the active document, or on nothing if there is none.
  // It returns the Command so the caller can use its action.
  const auto onActive = [this](const char *id, const QString &caption,
                               const std::function<void(QMdiSubWindow *)> &fn) {
    return &m_commands
                .add(QLatin1String(id), caption,
                     [this, fn] {
                       if (QMdiSubWindow *w = m_frame.activeDocument()) fn(w);
                     })
                .procedure(QStringLiteral("buildTabWindowsMenu"));
  };
  Command *show = onActive("tab.show", QStringLiteral("Show"),
                           [this](QMdiSubWindow *w) { m_frame.activateDocument(w, true); });
  // Show becomes the tab menu's default action.
  tabWindowsMenu()->setDefaultAction(show->action());
  onActive("tab.minimize", QStringLiteral("Minimize"), [](QMdiSubWindow *w) { w->showMinimized(); });
  onActive("tab.maximize", QStringLiteral("Maximize"), [](QMdiSubWindow *w) { w->showMaximized(); });
  onActive("tab.close", QStringLiteral("Close"), [](QMdiSubWindow *w) { w->close(); });
}

// The item flips the stored LivePreview flag between 0 and 1, and its tick reads that flag back.
void MainMenus::addLivePreview() {
  static const QString caption = QStringLiteral("Preview beside Source");
  static const QString unavailable = QStringLiteral("Not available in the large-file view");
  // Every window follows the switch through the settings notice.
  Command &command = m_commands
                         .add(QStringLiteral("view.livePreview"), caption,
                              [] { keys::LivePreview.write(keys::LivePreview.flag() ? 0L : 1L); })
                         .checkedWhen([] { return keys::LivePreview.flag(); })
                         .procedure(QStringLiteral("mnuViewLivePreview_Click"));
  QAction *action = command.action();
  // The large-file view has no page beside it; the item says so rather than doing nothing.
  command.enabledWhen([this, action] {
    QMdiSubWindow *doc = m_frame.activeDocument();
    auto *document = doc ? qobject_cast<frmDocument *>(doc->widget()) : nullptr;
    const bool large = document && document->plainMode();
    action->setText(large ? caption + QStringLiteral(" (") + unavailable.toLower() + QLatin1Char(')') : caption);
    action->setStatusTip(large ? unavailable : QStringLiteral("Shows the page beside its source as you type"));
    action->setToolTip(action->statusTip());
    return !large;
  });
}

}  // namespace qv
