/*
 * Fills the frame's document tool bar and routes its buttons and drop-down menus to the document
 * lifecycle or to the active editor. Each button's key ties it together: it gives the command id
 * "toolbar.Main.<key>", the drop-down's object name "mnuDrop<key>", and the branch taken in
 * onButton and buildDropDown. The drop-down menus are emptied and filled again each time they are
 * about to show, so the recent files and the window lists match the moment of opening. Actions
 * that point at windows hold a QPointer, so a window closed after its menu was built is skipped.
 */
#include "mainwindow/lifecycle/doctoolbar.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/recentfiles.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
// Marks a button that gets no standard style icon; QStyle's standard pixmap values are never
// negative, so -1 cannot clash with one.
constexpr int kNoIcon = -1;

}  // namespace

// Parented to the lifecycle, so it is destroyed with it. The order of the calls is the order on
// the bar. The buttons passed true are exactly the keys that buildDropDown has a branch for.
DocToolbar::DocToolbar(DocLifecycle &lifecycle) : QObject(&lifecycle), m_life(lifecycle) {
  QToolBar *bar = m_life.frame().tbDoc();
  addButton(QStringLiteral("New"), QStringLiteral("New"), QStyle::SP_FileIcon, true);
  addButton(QStringLiteral("Open"), QStringLiteral("Open"), QStyle::SP_DialogOpenButton, true);
  addButton(QStringLiteral("Save"), QStringLiteral("Save"), QStyle::SP_DialogSaveButton, true);
  addButton(QStringLiteral("SaveAs"), QStringLiteral("Save as"), kNoIcon, true);
  addButton(QStringLiteral("SaveAll"), QStringLiteral("Save all"), kNoIcon, false);
  addButton(QStringLiteral("Close"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton, true);
  addButton(QStringLiteral("CloseAll"), QStringLiteral("Close all"), kNoIcon, false);
  bar->addSeparator();
  addButton(QStringLiteral("Print"), QStringLiteral("Print"), kNoIcon, false);
  addButton(QStringLiteral("Prop"), QStringLiteral("Properties"), QStyle::SP_FileDialogInfoView, false);
  bar->addSeparator();
  addButton(QStringLiteral("Cut"), QStringLiteral("Cut"), kNoIcon, false);
  addButton(QStringLiteral("Copy"), QStringLiteral("Copy"), kNoIcon, false);
  addButton(QStringLiteral("Paste"), QStringLiteral("Paste"), kNoIcon, false);
  bar->addSeparator();
  addButton(QStringLiteral("Undo"), QStringLiteral("Undo"), QStyle::SP_ArrowBack, false);
  addButton(QStringLiteral("Redo"), QStringLiteral("Redo"), QStyle::SP_ArrowForward, false);
  bar->addSeparator();
  addButton(QStringLiteral("Find"), QStringLiteral("Find"), QStyle::SP_FileDialogContentsView, false);
  addButton(QStringLiteral("DateTime"), QStringLiteral("Date/Time"), kNoIcon, true);
  addButton(QStringLiteral("InsertFile"), QStringLiteral("Insert File"), kNoIcon, false);
}

// The press lambda holds key by value, so every button reaches onButton with its own key. The
// action comes back from the registry's builder chain, after its tool tip is set.
QAction *DocToolbar::addButton(const QString &key, const QString &text, int standardIcon, bool dropDown) {
  QToolBar *bar = m_life.frame().tbDoc();
  QAction *action = m_life.frame()
                        .commands()
                        ->addToToolbar(bar, QStringLiteral("Main"), QStringLiteral("toolbar.Main.") + key,
                                       text, [this, key] { onButton(key); })
                        .toolTip(text)
                        .action();
  // standardIcon arrives as an int so that kNoIcon can be passed. Any other value is cast back to
  // a QStyle pixmap.
  if (standardIcon != kNoIcon)
    action->setIcon(bar->style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon)));
  if (dropDown) {
    // The menu belongs to the bar, not to this object, so it lives as long as the bar.
    auto *menu = new QMenu(bar);
    menu->setObjectName(QStringLiteral("mnuDrop") + key);
    action->setMenu(menu);
    // The menu is refilled just before each showing rather than kept current as windows and recent
    // files change.
    connect(menu, &QMenu::aboutToShow, this, [this, key] { buildDropDown(key); });
    // With MenuButtonPopup, the main part of the button triggers the action and only the arrow
    // opens the menu. When the bar has no widget for the action, the popup mode is left as it is.
    if (auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
      tool->setPopupMode(QToolButton::MenuButtonPopup);
  }
  return action;
}

// Looks the action up through the frame each time instead of keeping the pointer that addButton
// returned.
QAction *DocToolbar::button(const QString &key) const { return m_life.frame().docButton(key); }

QMenu *DocToolbar::dropDown(const QString &key) const {
  QAction *action = button(key);
  return action ? action->menu() : nullptr;
}

// Every branch runs inside the Procedure's step. "New" goes through the frame's LoadNewDoc with an
// empty file name. Keys not named here go to editorCommand.
void DocToolbar::onButton(const QString &key) {
  Procedure proc(kModule, QStringLiteral("onButton"));
  proc.step([&] {
    if (key == QLatin1String("New")) {
      m_life.frame().LoadNewDoc(QString(), false, false, QString());
    } else if (key == QLatin1String("Open")) {
      m_life.FileOpen();
    } else if (key == QLatin1String("Save")) {
      m_life.FileSave();
    } else if (key == QLatin1String("SaveAs")) {
      m_life.FileSaveAs();
    } else if (key == QLatin1String("SaveAll")) {
      m_life.FileSaveAll();
    } else if (key == QLatin1String("Close")) {
      m_life.closeDocument();
    } else if (key == QLatin1String("CloseAll")) {
      m_life.closeAllDocuments();
    } else if (key == QLatin1String("Print")) {
      // Without the dialog, straight to the default printer.
      m_life.print(false);
    } else if (key == QLatin1String("Prop")) {
      m_life.showProperties();
    } else if (key == QLatin1String("DateTime")) {
      m_life.insertStamp(DocLifecycle::Stamp::DateAndTime);
    } else if (key == QLatin1String("InsertFile")) {
      m_life.frame().commands()->trigger(QStringLiteral("insert.filename"));
    } else {
      editorCommand(key);
    }
  });
}

// Without an active document nothing happens, and UpdateItems is not called either. With one,
// UpdateItems runs even for a key that matches no branch.
void DocToolbar::editorCommand(const QString &key) {
  frmDocument *doc = m_life.activeDocument();
  if (!doc) return;
  htmText *editor = doc->editor();
  if (key == QLatin1String("Cut"))
    editor->Cut();
  else if (key == QLatin1String("Copy"))
    editor->Copy();
  else if (key == QLatin1String("Paste"))
    editor->Paste();
  else if (key == QLatin1String("Undo"))
    editor->Undo();
  else if (key == QLatin1String("Redo"))
    editor->Redo();
  else if (key == QLatin1String("Find"))
    editor->ExecuteCmd(cmdFind);
  m_life.frame().UpdateItems();
}

void DocToolbar::buildDropDown(const QString &key) {
  QMenu *menu = dropDown(key);
  if (!menu) return;
  // Clearing first keeps the previous showing's items from piling up.
  menu->clear();
  frmMain &frame = m_life.frame();
  const auto add = [menu](const QString &itemKey, const QString &text, const std::function<void()> &fn) {
    QAction *item = menu->addAction(text);
    item->setObjectName(itemKey);
    // The menu is the connection's context, so the connection goes away with the menu. Each item's
    // work runs in its own Procedure step.
    connect(item, &QAction::triggered, menu, [fn] {
      Procedure proc(kModule, QStringLiteral("buildDropDown"));
      proc.step(fn);
    });
    return item;
  };
  if (key == QLatin1String("New")) {
    // The File > New commands, with the button's own short captions.
    CommandRegistry &commands = *frame.commands();
    const auto command = [&](const QString &item, const QString &caption, const char *id) {
      // Mirrors the registered command's enabled state at the moment the menu is built. When no
      // action is registered under that id, the entry stays enabled.
      QAction *entry = add(item, caption, [&commands, id] { commands.trigger(QLatin1String(id)); });
      if (QAction *registered = commands.action(QLatin1String(id)))
        entry->setEnabled(registered->isEnabled());
    };
    command(QStringLiteral("blank"), QStringLiteral("Default Document"), "file.new.default");
    command(QStringLiteral("template"), QStringLiteral("New from Template..."), "file.new.template");
    command(QStringLiteral("empty"), QStringLiteral("New empty Document"), "file.new.empty");
    command(QStringLiteral("text"), QStringLiteral("Textfile"), "file.new.text");
    command(QStringLiteral("wizard"), QStringLiteral("HTML Wizard..."), "file.new.wizard");
  } else if (key == QLatin1String("Open")) {
    buildOpenMenu(menu);
  } else if (key == QLatin1String("Save")) {
    // The prefixes make the item names s1, s2… for Save, a1… for Save As and c1… for Close.
    buildWindowMenu(menu, QStringLiteral("s"), [this](QMdiSubWindow *w) {
      if (auto *doc = qobject_cast<frmDocument *>(w->widget())) m_life.saveWindow(doc);
    });
  } else if (key == QLatin1String("SaveAs")) {
    buildWindowMenu(menu, QStringLiteral("a"), [this](QMdiSubWindow *w) {
      // The window is activated before it is saved under a new name, so it is the active document
      // while FileSaveAs runs.
      m_life.frame().activateDocument(w, true);
      if (auto *doc = qobject_cast<frmDocument *>(w->widget())) m_life.FileSaveAs(doc);
    });
  } else if (key == QLatin1String("Close")) {
    // Only closes the sub-window, so that window's own close handling decides about unsaved
    // changes.
    buildWindowMenu(menu, QStringLiteral("c"), [](QMdiSubWindow *w) { w->close(); });
  } else if (key == QLatin1String("DateTime")) {
    add(QStringLiteral("Date"), QStringLiteral("Date"),
        [this] { m_life.insertStamp(DocLifecycle::Stamp::Date); });
    add(QStringLiteral("Year"), QStringLiteral("Year"),
        [this] { m_life.insertStamp(DocLifecycle::Stamp::Year); });
    add(QStringLiteral("Time"), QStringLiteral("Time"),
        [this] { m_life.insertStamp(DocLifecycle::Stamp::Time); });
  }
}

void DocToolbar::buildOpenMenu(QMenu *menu) {
  // Empty recent entries are skipped. Entries with a "qvp" extension, in any case, are listed
  // first as projects. Example: 2 projects and 3 other files give o1 and o2, the separator
  // "obar1", then o3 to o5.
  const QStringList entries = RecentFiles(appPaths().iniFile).entries();
  QStringList projects;
  QStringList others;
  for (const QString &entry : entries) {
    if (entry.isEmpty()) continue;
    (FileExtension(entry).compare(QLatin1String("qvp"), Qt::CaseInsensitive) == 0 ? projects : others)
        << entry;
  }
  int number = 0;
  const auto addEntry = [&](const QString &path) {
    QAction *item = menu->addAction(ShortFileName(path, 30));
    item->setObjectName(QStringLiteral("o") + QString::number(++number));
    item->setData(path);
    connect(item, &QAction::triggered, menu, [this, path] {
      Procedure proc(kModule, QStringLiteral("buildOpenMenu"));
      proc.step([&] {
        // Whether the file exists is checked at click time, not when the menu was built.
        if (QFileInfo::exists(path))
          m_life.frame().LoadNewDoc(path, false, false, QString());
        else
          Prompt(QStringLiteral("The File '") + path + QStringLiteral("' doesn't exist."),
                 PromptIcon::Critical);
      });
    });
  };
  for (const QString &path : projects) addEntry(path);
  if (!projects.isEmpty()) menu->addSeparator()->setObjectName(QStringLiteral("obar1"));
  for (const QString &path : others) addEntry(path);
  menu->addSeparator()->setObjectName(QStringLiteral("bar1"));
  // number counts both groups. With no entries left, both remove commands are disabled, but they
  // are still shown.
  const bool any = number > 0;
  QAction *missing = menu->addAction(QStringLiteral("Remove not existing"));
  missing->setObjectName(QStringLiteral("delne"));
  missing->setEnabled(any);
  connect(missing, &QAction::triggered, menu, [this] { m_life.removeMissingRecent(); });
  QAction *all = menu->addAction(QStringLiteral("Remove all"));
  all->setObjectName(QStringLiteral("delrec"));
  all->setEnabled(any);
  connect(all, &QAction::triggered, menu, [this] { m_life.removeAllRecent(); });
}

// Adds one item per document window, in the order documentWindows gives them, named with the
// prefix and a running number starting at 1.
void DocToolbar::buildWindowMenu(QMenu *menu, const QString &prefix,
                                 const std::function<void(QMdiSubWindow *)> &act) {
  int number = 0;
  for (QMdiSubWindow *w : m_life.frame().documentWindows()) {
    QAction *item = menu->addAction(w->windowTitle());
    item->setObjectName(prefix + QString::number(++number));
    const QPointer<QMdiSubWindow> window(w);
    connect(item, &QAction::triggered, menu, [act, window] {
      // The window may have closed since the menu was built; the QPointer is then null and the
      // click does nothing.
      if (!window) return;
      Procedure proc(kModule, QStringLiteral("buildWindowMenu"));
      proc.step([&] { act(window); });
    });
  }
}

}  // namespace qv
