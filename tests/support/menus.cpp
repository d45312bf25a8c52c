/*
 * Drives menus with real mouse and key events: a menu whose action sits in a visible menu bar is
 * opened by clicking its title there, any other menu pops up at the origin, and each helper waits
 * until the menu's visibility changes before it returns. The ASSERT macros return only from the
 * helper, so a caller whose later steps depend on the menu should check HasFatalFailure.
 */
#include "support/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace qvtest {

namespace {

// Looks for a bar that both holds this menu's action and is visible; a hidden bar, or a menu held
// only by other widgets, gives nullptr.
QMenuBar *shownBarOf(QMenu *menu) {
  for (QObject *holder : menu->menuAction()->associatedObjects())
    if (auto *bar = qobject_cast<QMenuBar *>(holder); bar && bar->isVisible()) return bar;
  return nullptr;
}

}  // namespace

void openMenu(QMenu *menu) {
  ASSERT_NE(menu, nullptr);
  if (QMenuBar *bar = shownBarOf(menu)) {
    // The click lands on the centre of the title's rectangle, in bar coordinates, as a user's
    // click would.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
  } else {
    menu->popup(QPoint(0, 0));
  }
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "the menu did not open";
}

void clickMenuItem(QMenu *menu, QAction *item) {
  ASSERT_TRUE(menu && menu->isVisible()) << "the menu is not open";
  const QRect where = menu->actionGeometry(item);
  // actionGeometry gives an invalid rectangle for an action this menu does not hold, so a wrong
  // item fails here instead of clicking on nothing.
  ASSERT_TRUE(where.isValid()) << "the item is not in the menu";
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, where.center());
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); })) << "the menu stayed open";
}

void closeMenu(QMenu *menu) {
  ASSERT_NE(menu, nullptr);
  QMenuBar *bar = shownBarOf(menu);
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); })) << "the menu stayed open";
  // Escape from a menu leaves its bar holding the keyboard; a second Escape hands it back.
  if (bar && bar->hasFocus()) {
    QTest::keyClick(bar, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return !bar->hasFocus(); })) << "the menu bar kept the keyboard";
  }
}

}  // namespace qvtest
