/*
 * Builds the window's menus from a layout of menu and id rows before any command exists, recording
 * an entry slot for each row. Commands registered later through add are inserted into every slot
 * whose id matches theirs or whose group prefix starts it. Each Command owns one QAction, added to
 * the window so its shortcuts work anywhere in it; triggering runs the command's function inside a
 * Procedure, either at once or queued. Opening a menu asks the enable and check rules, and closing
 * it re-enables whatever has a function. An application filter lets key-claiming commands take
 * ShortcutOverride keys from the window's widgets.
 */
#include "mainwindow/commands/commandregistry.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <stdexcept>

#include "core/errorreport.h"
#include "mainwindow/commands/menulayout.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kToolbarPlace = QStringLiteral("toolbar:");

// Menu paths are stored without mnemonics, so "&File/&New" and "File/New" find the same node.
QString withoutMnemonics(QString path) { return path.remove(QLatin1Char('&')); }
}  // namespace

// A place in a menu: a command (or a group of them), a separator or a submenu.
struct CommandRegistry::MenuEntry {
  enum class Kind { Command, Group, Line, Submenu } kind;
  // Actions placed here so far, in the order they came; a group holds several.
  QVector<QAction *> actions;
};

struct CommandRegistry::MenuNode {
  QMenu *menu = nullptr;
  QVector<MenuEntry> entries;
};

Command &Command::keys(const QList<QKeySequence> &keys) {
  m_keys = keys;
  m_action->setShortcuts(keys);
  // Marks the key index stale; claimFor rebuilds it on the next key.
  m_registry->m_claimsChanged = true;
  return *this;
}

Command &Command::enabledWhen(std::function<bool()> rule) {
  m_enabled = std::move(rule);
  return *this;
}

Command &Command::checkedWhen(std::function<bool()> rule) {
  m_checked = std::move(rule);
  // The action becomes checkable at once, so the mark can be shown before any menu opens.
  m_action->setCheckable(true);
  return *this;
}

Command &Command::claimKeys(std::function<bool(QWidget *)> when) {
  m_claims = true;
  m_registry->m_claimsChanged = true;
  m_claimWhen = std::move(when);
  return *this;
}

Command &Command::queued() {
  m_queued = true;
  return *this;
}

Command &Command::toolTip(const QString &text) {
  m_action->setToolTip(text);
  return *this;
}

Command &Command::procedure(const QString &name) {
  m_procedure = name;
  return *this;
}

// Without a function this is false; with a function and no rule it is true.
bool Command::applies() const { return m_run && (!m_enabled || m_enabled()); }

CommandRegistry::CommandRegistry(QMainWindow &window, const QVector<MenuPlace> &layout)
    : QObject(&window), m_window(window) {
  buildLayout(layout.isEmpty() ? programMenuLayout() : layout);
  // The application-wide filter is needed to see ShortcutOverride events from every widget in the
  // window.
  qApp->installEventFilter(this);
}

CommandRegistry::~CommandRegistry() = default;

CommandRegistry::MenuNode *CommandRegistry::ensureMenu(const QString &path) {
  const QString key = withoutMnemonics(path);
  // Repeated paths share one node, so a menu is made once.
  if (MenuNode *known = m_menuByPath.value(key)) return known;
  auto node = std::make_shared<MenuNode>();
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const QString caption = slash < 0 ? path : path.mid(slash + 1);
  if (slash < 0) {
    // A top-level name beginning with '@' is a pop-up: its caption drops the '@' and it stays out
    // of the menu bar.
    const bool popup = caption.startsWith(QLatin1Char('@'));
    node->menu = new QMenu(popup ? caption.mid(1) : caption, &m_window);
    if (!popup) m_window.menuBar()->addMenu(node->menu);
  } else {
    // The recursion makes "Format" before "Format/Header", which is then recorded as a Submenu
    // entry of its parent.
    MenuNode *parent = ensureMenu(path.left(slash));
    node->menu = new QMenu(caption, parent->menu);
    parent->menu->addMenu(node->menu);
    parent->entries.push_back({MenuEntry::Kind::Submenu, {node->menu->menuAction()}});
  }
  // A menu shows once a command has come into it: a frame made without some of its
  // commands shows no empty menus.
  node->menu->menuAction()->setVisible(false);
  connect(node->menu, &QMenu::aboutToShow, this, [this, menu = node->menu] { prepareMenu(menu); });
  connect(node->menu, &QMenu::aboutToHide, this, [this, menu = node->menu] { releaseMenu(menu); });
  // The nodes are owned by the shared pointers in m_menus, so the raw pointers in both hashes stay
  // valid as long as the registry does.
  m_menuByPath.insert(key, node.get());
  m_menuByWidget.insert(node->menu, node.get());
  m_menus.push_back(node);
  return node.get();
}

void CommandRegistry::buildLayout(const QVector<MenuPlace> &layout) {
  for (const MenuPlace &row : layout) {
    MenuNode *node = ensureMenu(QString::fromUtf8(row.menu));
    // This is the index of the entry about to be pushed.
    const int index = node->entries.size();
    // A row with a null id is a separator.
    if (!row.id) {
      node->entries.push_back({MenuEntry::Kind::Line, {node->menu->addSeparator()}});
      continue;
    }
    const QString id = QString::fromUtf8(row.id);
    // A trailing '*' makes a group: "view.tb.*" stores the prefix "view.tb.", which catches every
    // later id starting with it.
    if (id.endsWith(QLatin1Char('*'))) {
      node->entries.push_back({MenuEntry::Kind::Group, {}});
      m_groups.push_back({id.chopped(1), {node, index}});
    } else {
      node->entries.push_back({MenuEntry::Kind::Command, {}});
      // One id may appear in several rows; it gets a slot in each.
      m_placeById[id].push_back({node, index});
    }
  }
}

Command &CommandRegistry::add(const QString &id, const QString &caption, std::function<void()> run) {
  if (m_byId.contains(id)) throw std::logic_error("command registered twice: " + id.toStdString());
  auto command = std::make_shared<Command>();
  command->m_registry = this;
  command->m_id = id;
  command->m_run = std::move(run);
  command->m_action = new QAction(caption, &m_window);
  // The action stays disabled until the command has a function.
  command->m_action->setEnabled(command->hasRun());
  // Keys work wherever the window has the keyboard, in a menu or not.
  m_window.addAction(command->m_action);
  Command *raw = command.get();
  // raw stays valid because m_order holds the command for the registry's whole life.
  connect(command->m_action, &QAction::triggered, this, [this, raw] {
    if (!raw->m_queued) {
      this->run(*raw);
      return;
    }
    // A queued invocation runs after the current event has been fully handled.
    QMetaObject::invokeMethod(
        this, [this, raw] { this->run(*raw); }, Qt::QueuedConnection);
  });
  m_order.push_back(command);
  m_byId.insert(id, command);
  m_byAction.insert(command->m_action, raw);
  place(*command);
  return *command;
}

Command &CommandRegistry::addToToolbar(QToolBar *bar, const QString &barName, const QString &id,
                                       const QString &caption, std::function<void()> run) {
  Command &command = add(id, caption, std::move(run));
  bar->addAction(command.action());
  // Because add has already placed the command, a tool bar command also appears in any menu the
  // layout names for it.
  command.m_places << kToolbarPlace + barName;
  return command;
}

Command &CommandRegistry::addToMenu(QMenu *menu, const QString &place, const QString &id,
                                    const QString &caption, std::function<void()> run) {
  Command &command = add(id, caption, std::move(run));
  menu->addAction(command.action());
  command.m_places << place;
  return command;
}

void CommandRegistry::setRun(const QString &id, std::function<void()> run) {
  Command *command = find(id);
  if (!command) return;
  command->m_run = std::move(run);
  command->m_action->setEnabled(command->hasRun());
}

void CommandRegistry::place(Command &command) {
  // Exact slots come first, then every group whose prefix matches, in layout order.
  for (const auto &at : m_placeById.value(command.m_id)) placeInMenu(*at.first, at.second, command);
  for (const auto &group : std::as_const(m_groups))
    if (command.m_id.startsWith(group.first)) placeInMenu(*group.second.first, group.second.second, command);
}

void CommandRegistry::placeInMenu(MenuNode &node, int entry, Command &command) {
  QAction *action = command.m_action;
  // Before the first action already placed after this entry, so that commands registering in
  // any order keep the layout's order.
  QAction *before = nullptr;
  // With entries 0 empty, 1 this one, 2 empty and 3 holding action X, the action goes before X. If
  // no later entry holds anything, before stays null and the action is appended.
  for (int next = entry + 1; next < node.entries.size() && !before; ++next)
    if (!node.entries.at(next).actions.isEmpty()) before = node.entries.at(next).actions.constFirst();
  node.menu->insertAction(before, action);
  node.entries[entry].actions.push_back(action);
  // Shows each enclosing menu in turn. A menu the registry did not make is shown, but its parents
  // are left alone.
  for (QMenu *menu = node.menu; menu; menu = qobject_cast<QMenu *>(menu->parent())) {
    menu->menuAction()->setVisible(true);
    if (!m_menuByWidget.contains(menu)) break;
  }
  // key() searches linearly and returns the path without mnemonics.
  const QString path = m_menuByPath.key(&node);
  // Pop-up menus stay short: the keys show in the menu bar's menus.
  if (path.startsWith(QLatin1Char('@'))) action->setShortcutVisibleInContextMenu(false);
  command.m_places << path;
}

Command *CommandRegistry::find(const QString &id) const { return m_byId.value(id).get(); }

QAction *CommandRegistry::action(const QString &id) const {
  const Command *command = find(id);
  return command ? command->action() : nullptr;
}

bool CommandRegistry::trigger(const QString &id) {
  Command *command = find(id);
  if (!command) return false;
  run(*command);
  return true;
}

QStringList CommandRegistry::ids() const {
  QStringList out;
  for (const auto &command : m_order) out << command->m_id;
  return out;
}

QMenu *CommandRegistry::menu(const QString &path) const {
  const MenuNode *node = m_menuByPath.value(path);
  return node ? node->menu : nullptr;
}

void CommandRegistry::run(Command &command) {
  if (!command.m_run) return;
  // Failures are reported under the command's procedure name, or under "run" when it has none.
  Procedure proc(kModule, command.m_procedure.isEmpty() ? QStringLiteral("run") : command.m_procedure);
  proc.step(command.m_run);
}

void CommandRegistry::prepareMenu(QMenu *menu) {
  for (QAction *item : menu->actions()) {
    if (item->isSeparator()) continue;
    // A registry submenu is prepared first and then enabled only while one of its non-separator
    // items is enabled. Other submenus are left as they are.
    if (QMenu *sub = item->menu()) {
      if (m_menuByWidget.contains(sub)) {
        prepareMenu(sub);
        const QList<QAction *> inside = sub->actions();
        const bool on = std::any_of(inside.cbegin(), inside.cend(),
                                    [](QAction *a) { return !a->isSeparator() && a->isEnabled(); });
        item->setEnabled(on);
      }
      continue;
    }
    Command *command = m_byAction.value(item);
    // Actions that belong to no command keep their state.
    if (!command) continue;
    Procedure quiet(kModule, QStringLiteral("prepareMenu"), Procedure::Mode::Quiet);
    // The enable rule and the check rule are each asked in their own quiet step.
    quiet.step([&] { item->setEnabled(command->applies()); });
    if (command->m_checked) quiet.step([&] { item->setChecked(command->m_checked()); });
  }
}

void CommandRegistry::releaseMenu(QMenu *menu) {
  // The command checks for itself what there is to act on.
  for (QAction *item : menu->actions()) {
    if (QMenu *sub = item->menu()) {
      if (m_menuByWidget.contains(sub)) releaseMenu(sub);
      continue;
    }
    // Rules may have disabled items while the menu was open, and a disabled action's shortcut does
    // not fire; this restores every command that has a function.
    if (Command *command = m_byAction.value(item)) item->setEnabled(command->hasRun());
  }
}

Command *CommandRegistry::claimFor(QWidget *widget, int combinedKey) {
  // The index is rebuilt lazily on the first key after a change. Only the first chord of each
  // sequence is indexed, so Ctrl+K, Ctrl+C files under Ctrl+K.
  if (m_claimsChanged) {
    m_claimsByKey.clear();
    for (const auto &command : std::as_const(m_order))
      if (command->m_claims)
        for (const QKeySequence &key : std::as_const(command->m_keys))
          if (!key.isEmpty()) m_claimsByKey[key[0].toCombined()].push_back(command.get());
    m_claimsChanged = false;
  }
  // The first command in registration order whose rule passes wins.
  for (Command *command : m_claimsByKey.value(combinedKey))
    if (!command->m_claimWhen || command->m_claimWhen(widget)) return command;
  return nullptr;
}

bool CommandRegistry::eventFilter(QObject *watched, QEvent *event) {
  // Returning false lets every other event pass through untouched.
  if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
  auto *widget = static_cast<QWidget *>(watched);
  // Widgets of other windows, such as dialogs and pop-up tips, are never claimed.
  if (widget->window() != &m_window) return false;
  // Left unaccepted, the key goes to the command's shortcut instead of the widget.
  return claimFor(widget, static_cast<QKeyEvent *>(event)->keyCombination().toCombined()) != nullptr;
}

}  // namespace qv
