#pragma once
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "mainwindow/commands/menulayout.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace qv {

class CommandRegistry;

// One command of the program: its stable id, the action that menus, tool bars and keys share,
// and the rules that enable and check it. Made by CommandRegistry::add and set up through
// the chained calls.
class Command {
 public:
  const QString &id() const { return m_id; }
  QAction *action() const { return m_action; }
  // Default keys; the first is the one menus show.
  Command &keys(const QList<QKeySequence> &keys);
  // Asked when a menu holding the command opens; without a rule the command always applies.
  Command &enabledWhen(std::function<bool()> rule);
  // Makes the command a check item whose mark is asked when its menu opens.
  Command &checkedWhen(std::function<bool()> rule);
  // The editor binds some of the program's keys to commands of its own. A command that
  // claims its keys wins over the widget with the keyboard, inside the frame's window, when
  // the widget passes the rule (no rule: always).
  Command &claimKeys(std::function<bool(QWidget *focus)> when = {});
  // Runs from the event loop once the click or key that triggered it is over, so that what
  // the click set going finishes before the command acts on the document.
  Command &queued();
  Command &toolTip(const QString &text);
  // The procedure name error reports give for a failure inside the command.
  Command &procedure(const QString &name);

  // The command's rule, asked now.
  bool applies() const;
  bool hasRun() const { return static_cast<bool>(m_run); }
  // Where the command shows: menu paths ("File/New") and tool bar names ("toolbar:Main").
  const QStringList &places() const { return m_places; }
  QList<QKeySequence> defaultKeys() const { return m_keys; }

 private:
  friend class CommandRegistry;
  CommandRegistry *m_registry = nullptr;
  QString m_id;
  QAction *m_action = nullptr;
  std::function<void()> m_run;
  std::function<bool()> m_enabled;
  std::function<bool()> m_checked;
  std::function<bool(QWidget *)> m_claimWhen;
  bool m_claims = false;
  bool m_queued = false;
  QList<QKeySequence> m_keys;
  QString m_procedure;
  QStringList m_places;
};

// Every command the program has, registered once: the frame's menus are made from the menu
// layout and filled with the commands as they register, tool bars take theirs from here, and
// whatever enumerates commands (key tables, macros, help topics, tests) reads this list.
// Nothing finds an action by its object name or its caption.
class CommandRegistry : public QObject {
  Q_OBJECT
 public:
  // Makes the menus of the layout (the program's own when none is given) in the window's
  // menu bar; pop-up menus of the layout ("@name") stay out of it.
  explicit CommandRegistry(QMainWindow &window, const QVector<MenuPlace> &layout = {});
  ~CommandRegistry() override;

  // Registers a command; without run it shows disabled until setRun gives it one. The layout
  // decides where it shows. An id registered twice is a programming error and throws.
  Command &add(const QString &id, const QString &caption, std::function<void()> run = {});
  // Puts a command on a tool bar, after the buttons already there.
  Command &addToToolbar(QToolBar *bar, const QString &barName, const QString &id, const QString &caption,
                        std::function<void()> run);
  // Puts a command into a menu of its own owner (a tool button's drop-down), after the items
  // already there; place names that menu ("dropdown:Div").
  Command &addToMenu(QMenu *menu, const QString &place, const QString &id, const QString &caption,
                     std::function<void()> run);
  void setRun(const QString &id, std::function<void()> run);

  Command *find(const QString &id) const;
  QAction *action(const QString &id) const;
  // Runs the command now, as its menu item would (a queued command too); false when there is
  // none with this id.
  bool trigger(const QString &id);
  // Ids in the order they were registered.
  QStringList ids() const;

  // A menu of the layout by its path without mnemonics ("File", "Format/Header",
  // "@TabWindows"); nullptr when the layout has none.
  QMenu *menu(const QString &path) const;
  // What happens as a menu opens: each item enabled and checked by its command's rules, each
  // submenu enabled while one of its items is. When it closes, every command that can run is
  // enabled again so that its keys reach it.
  void prepareMenu(QMenu *menu);
  void releaseMenu(QMenu *menu);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  friend class Command;
  struct MenuEntry;
  struct MenuNode;
  void buildLayout(const QVector<MenuPlace> &layout);
  MenuNode *ensureMenu(const QString &path);
  void place(Command &command);
  void placeInMenu(MenuNode &node, int entry, Command &command);
  void run(Command &command);
  Command *claimFor(QWidget *widget, int combinedKey);

  QMainWindow &m_window;
  QVector<std::shared_ptr<Command>> m_order;
  QHash<QString, std::shared_ptr<Command>> m_byId;
  QHash<QAction *, Command *> m_byAction;
  // The commands that claim keys, by key; made again when a command's keys or claim change, so
  // a key typed in the frame looks up its few commands instead of walking them all.
  QHash<int, QVector<Command *>> m_claimsByKey;
  bool m_claimsChanged = true;
  QVector<std::shared_ptr<MenuNode>> m_menus;
  QHash<QString, MenuNode *> m_menuByPath;
  QHash<QMenu *, MenuNode *> m_menuByWidget;
  // Where a command id (or id prefix, for groups) goes: menu and index of its entry.
  QHash<QString, QVector<QPair<MenuNode *, int>>> m_placeById;
  QVector<QPair<QString, QPair<MenuNode *, int>>> m_groups;
};

}  // namespace qv
