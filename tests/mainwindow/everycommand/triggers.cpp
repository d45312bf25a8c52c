/*
 * Lists every way a user reaches the frame's commands and fires one of them as a user would. The
 * list holds tool bar buttons with their drop-down items, each visible menu bar menu with its
 * submenus, each pop-up menu named in the program's menu layout, and one entry per shortcut key.
 * Any registered command none of these reached is then added with its id alone. A menu trigger
 * keeps its path as texts and reopens it on each firing, so it still finds its item after other
 * commands changed the menus. fire reports Ran, Disabled or Missing, and sets *reached when the
 * command's action or the clicked item triggered.
 */
#include "mainwindow/everycommand/triggers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/commands/menulayout.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/toolbarstrip.h"

namespace qvtest {

namespace {

// A menu gets two seconds to show before its path counts as failed.
constexpr int kMenuWaitMs = 2000;

QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// This inverts the registry from action to id. An action that is not in the registry gets an empty
// id through value(), and when two ids share one action the later id wins.
QHash<QAction *, QString> commandsByAction(qv::frmMain &frame) {
  QHash<QAction *, QString> ids;
  for (const QString &id : frame.commands()->ids()) ids.insert(frame.commands()->action(id), id);
  return ids;
}

// The name a tool bar goes by here: its key in the strip, else its object name or caption.
QString barKey(qv::frmMain &frame, QToolBar *bar) {
  // A bar of the strip is named by its strip key even when it has an object name.
  if (qv::ToolbarStrip *strip = frame.toolbarStrip())
    for (const QString &name : qv::ToolbarStrip::barNames())
      if (strip->bar(name) == bar) return name;
  return bar->objectName().isEmpty() ? plain(bar->windowTitle()) : bar->objectName();
}

QList<QToolBar *> toolBars(qv::frmMain &frame) {
  // The strip itself is left out, while the bars inside it are found, since findChildren searches
  // at every depth.
  QList<QToolBar *> bars;
  for (QToolBar *bar : frame.findChildren<QToolBar *>())
    if (bar != frame.toolbarStrip()) bars << bar;
  return bars;
}

QToolBar *findBar(qv::frmMain &frame, const QString &key) {
  for (QToolBar *bar : toolBars(frame))
    if (barKey(frame, bar) == key) return bar;
  return nullptr;
}

// With an id, only that command's own action counts, and only if it is in the list. Without one,
// the first non-separator item whose text without '&' matches is taken.
QAction *findItem(qv::frmMain &frame, const QList<QAction *> &items, const Trigger &trigger) {
  if (!trigger.commandId.isEmpty()) {
    QAction *action = frame.commands()->action(trigger.commandId);
    return items.contains(action) ? action : nullptr;
  }
  for (QAction *item : items)
    if (!item->isSeparator() && plain(item->text()) == trigger.text) return item;
  return nullptr;
}

// A tool bar's button brought on show: a bar of the strip comes to the front of it.
QToolButton *shownButton(qv::frmMain &frame, QToolBar *bar, QAction *action) {
  // A hidden bar of the strip is brought forward by selecting its tab. The button still has to be
  // visible, else nullptr is returned.
  if (!bar->isVisible() && frame.toolbarStrip()) {
    const QString key = barKey(frame, bar);
    if (frame.toolbarStrip()->tabKeys().contains(key)) frame.toolbarStrip()->selectTab(key);
  }
  auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
  return button && button->isVisible() ? button : nullptr;
}

bool waitShown(QMenu *menu) {
  // qWaitFor runs events while it polls, so the menu can open meanwhile.
  return QTest::qWaitFor([menu] { return menu->isVisible(); }, kMenuWaitMs);
}

// Opens the menus of the path as a user does and returns the innermost, open; nullptr when
// one of them cannot be opened (*disabled tells whether it was greyed out).
QMenu *openPath(qv::frmMain &frame, const QStringList &path, bool *disabled) {
  *disabled = false;
  // A path starts in one of three ways. "@name" is a registry pop-up, shown at the frame's centre.
  // "toolbar:key" has a button text as its second element and opens only that button's drop-down.
  // Anything else is a menu bar title.
  const QString &first = path.first();
  QMenu *menu = nullptr;
  if (first.startsWith(QLatin1Char('@'))) {
    menu = frame.commands()->menu(first);
    if (!menu) return nullptr;
    menu->popup(frame.mapToGlobal(frame.rect().center()));
  } else if (first.startsWith(QStringLiteral("toolbar:"))) {
    // mid(8) skips the eight characters of "toolbar:".
    QToolBar *bar = findBar(frame, first.mid(8));
    if (!bar) return nullptr;
    QAction *button = nullptr;
    for (QAction *a : bar->actions())
      if (plain(a->text()) == path.value(1)) button = a;
    if (!button) return nullptr;
    // A drop-down opens only from its button on show and enabled.
    QToolButton *widget = shownButton(frame, bar, button);
    menu = button->menu() ? button->menu() : widget ? widget->menu() : nullptr;
    if (!menu) return nullptr;
    // *disabled is set only when the drop-down exists but its button is hidden or greyed out.
    if (!widget || !widget->isEnabled()) {
      *disabled = true;
      return nullptr;
    }
    menu->popup(widget->mapToGlobal(widget->rect().bottomLeft()));
    return waitShown(menu) ? menu : nullptr;
  } else {
    QMenuBar *bar = frame.menuBar();
    for (QAction *a : bar->actions())
      if (a->menu() && plain(a->text()) == first) menu = a->menu();
    if (!menu) return nullptr;
    // The title is clicked the way a user does; a hidden menu bar leaves only a popup() at the
    // frame's corner.
    if (bar->isVisible())
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                        bar->actionGeometry(menu->menuAction()).center());
    else
      menu->popup(frame.mapToGlobal(QPoint()));
  }
  if (!waitShown(menu)) return nullptr;
  // Each further element names a visible submenu item of the menu opened so far.
  for (int i = 1; i < path.size(); ++i) {
    QMenu *sub = nullptr;
    for (QAction *a : menu->actions())
      if (a->menu() && a->isVisible() && plain(a->text()) == path.at(i)) sub = a->menu();
    if (!sub) return nullptr;
    if (!sub->menuAction()->isEnabled()) {
      *disabled = true;
      return nullptr;
    }
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(sub->menuAction()).center());
    // If the click did not open the submenu, it is popped up beside its item.
    if (!waitShown(sub)) sub->popup(menu->mapToGlobal(menu->actionGeometry(sub->menuAction()).topRight()));
    if (!waitShown(sub)) return nullptr;
    menu = sub;
  }
  return menu;
}

// commandId stays empty for actions outside the registry; such a trigger is matched later by its
// text.
Trigger triggerFor(Trigger::Route route, QAction *item, const QHash<QAction *, QString> &ids) {
  Trigger t;
  t.route = route;
  t.commandId = ids.value(item);
  t.text = plain(item->text());
  return t;
}

// The items of a menu are listed before its submenus are walked. Pop-ups are closed before each
// recursion, so every path opens again from scratch.
void collectMenu(qv::frmMain &frame, const QStringList &path, const QHash<QAction *, QString> &ids,
                 std::vector<Trigger> &out) {
  bool disabled = false;
  QMenu *menu = openPath(frame, path, &disabled);
  // The items of a greyed-out submenu of the layout still count: they show greyed out.
  if (!menu) menu = frame.commands()->menu(path.join(QLatin1Char('/')));
  const QList<QAction *> items = menu ? menu->actions() : QList<QAction *>();
  closePopups();
  QList<QStringList> subs;
  for (QAction *item : items) {
    // Hidden items are not offered to a user, so they are not listed.
    if (item->isSeparator() || !item->isVisible()) continue;
    if (item->menu()) {
      subs << (QStringList(path) << plain(item->text()));
      continue;
    }
    Trigger t = triggerFor(Trigger::Route::Menu, item, ids);
    t.menuPath = path;
    out.push_back(t);
  }
  for (const QStringList &sub : subs) collectMenu(frame, sub, ids, out);
}

}  // namespace

QString Trigger::name() const {
  // An id names the command; otherwise its quoted text does.
  const QString what = commandId.isEmpty() ? QLatin1Char('"') + text + QLatin1Char('"') : commandId;
  switch (route) {
    case Route::Menu:
      return QStringLiteral("menu %1 > %2").arg(menuPath.join(QStringLiteral(" > ")), what);
    case Route::Toolbar:
      return QStringLiteral("tool bar %1 > %2").arg(toolbar, what);
    case Route::Key:
      return QStringLiteral("key %1 (%2)").arg(key.toString(), what);
    case Route::Direct:
      break;
  }
  return QStringLiteral("command %1").arg(what);
}

void closePopups() {
  // At most twenty rounds close the innermost pop-up each time, so a pop-up that will not close
  // cannot spin this forever.
  for (int i = 0; i < 20; ++i) {
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup) return;
    popup->close();
  }
}

std::vector<Trigger> enumerateTriggers(qv::frmMain &frame) {
  const QHash<QAction *, QString> ids = commandsByAction(frame);
  std::vector<Trigger> out;
  // Tool bar buttons first: the View menu switches tool bars off.
  for (QToolBar *bar : toolBars(frame)) {
    const QString key = barKey(frame, bar);
    for (QAction *action : bar->actions()) {
      auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
      if (action->isSeparator() || !button) continue;
      Trigger t = triggerFor(Trigger::Route::Toolbar, action, ids);
      t.toolbar = key;
      out.push_back(t);
      // Drop-down items become menu triggers with the path {"toolbar:key", button text}. Submenus
      // inside a drop-down are not entered.
      const QMenu *dropDown = action->menu() ? action->menu() : button->menu();
      if (!dropDown) continue;
      for (QAction *item : dropDown->actions()) {
        if (item->isSeparator() || item->menu()) continue;
        Trigger d = triggerFor(Trigger::Route::Menu, item, ids);
        d.menuPath = QStringList{QStringLiteral("toolbar:") + key, t.text};
        out.push_back(d);
      }
    }
  }
  // Only visible menu bar titles are walked.
  for (QAction *top : frame.menuBar()->actions())
    if (top->menu() && top->isVisible()) collectMenu(frame, {plain(top->text())}, ids, out);
  QSet<QString> popups;
  // Each pop-up menu named in the layout is collected once, however many layout rows name it.
  for (const qv::MenuPlace &row : qv::programMenuLayout()) {
    const QString menu = QString::fromUtf8(row.menu);
    if (menu.startsWith(QLatin1Char('@')) && !popups.contains(menu)) {
      popups.insert(menu);
      collectMenu(frame, {menu}, ids, out);
    }
  }
  // Commands that already have a route are marked; the empty id of unregistered items gets in too
  // and matches no command.
  QSet<QString> reached;
  for (const Trigger &t : out) reached.insert(t.commandId);
  for (const QString &id : frame.commands()->ids()) {
    // Each non-empty shortcut is its own key trigger, so a command with two shortcuts is fired
    // twice.
    for (const QKeySequence &key : frame.commands()->action(id)->shortcuts()) {
      if (key.isEmpty()) continue;
      Trigger t;
      t.route = Trigger::Route::Key;
      t.commandId = id;
      t.key = key;
      out.push_back(t);
      reached.insert(id);
    }
  }
  // A command no route reaches still gets one trigger, carrying its id alone.
  for (const QString &id : frame.commands()->ids()) {
    if (reached.contains(id)) continue;
    Trigger t;
    t.commandId = id;
    out.push_back(t);
  }
  return out;
}

Outcome fire(qv::frmMain &frame, const Trigger &trigger, bool *reached) {
  *reached = false;
  QAction *command = trigger.commandId.isEmpty() ? nullptr : frame.commands()->action(trigger.commandId);
  QMetaObject::Connection seen;
  // *reached belongs to the caller's stack, so this connection is undone by done() before any
  // return.
  if (command) seen = QObject::connect(command, &QAction::triggered, [reached] { *reached = true; });
  const auto done = [&](Outcome outcome) {
    QObject::disconnect(seen);
    return outcome;
  };

  switch (trigger.route) {
    case Trigger::Route::Menu: {
      bool disabled = false;
      QMenu *menu = openPath(frame, trigger.menuPath, &disabled);
      QAction *item = menu ? findItem(frame, menu->actions(), trigger) : nullptr;
      if (!item || !item->isEnabled() || !item->isVisible()) {
        closePopups();
        // A found item that is greyed out or hidden, or a greyed-out path, gives Disabled; a path
        // or item that is gone gives Missing.
        return done(disabled || item ? Outcome::Disabled : Outcome::Missing);
      }
      // An item outside the registry reports through its own triggered signal instead.
      if (!command) QObject::connect(item, &QAction::triggered, menu, [reached] { *reached = true; });
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
      closePopups();
      return done(Outcome::Ran);
    }
    case Trigger::Route::Toolbar: {
      QToolBar *bar = findBar(frame, trigger.toolbar);
      QAction *action = bar ? findItem(frame, bar->actions(), trigger) : nullptr;
      QToolButton *button = action ? shownButton(frame, bar, action) : nullptr;
      // Missing is given only when the bar or action is gone; a hidden or greyed-out button gives
      // Disabled.
      if (!action) return done(Outcome::Missing);
      if (!button || !button->isEnabled()) return done(Outcome::Disabled);
      if (!command) QObject::connect(action, &QAction::triggered, button, [reached] { *reached = true; });
      QTest::mouseClick(button, Qt::LeftButton);
      return done(Outcome::Ran);
    }
    case Trigger::Route::Key: {
      // A command the frame has switched off takes no keys.
      if (command && !command->isEnabled()) return done(Outcome::Disabled);
      frame.activateWindow();
      QWidget *target = QApplication::focusWidget();
      // The keys go to the focused widget of the frame when there is one, else to the frame, so
      // they arrive where a user's keys would.
      if (!target || target->window() != &frame) target = &frame;
      QTest::keySequence(target, trigger.key);
      return done(Outcome::Ran);
    }
    case Trigger::Route::Direct:
      *reached = frame.commands()->trigger(trigger.commandId);
      return done(*reached ? Outcome::Ran : Outcome::Missing);
  }
  // Reached only for a route value the switch does not name.
  return done(Outcome::Missing);
}

}  // namespace qvtest
