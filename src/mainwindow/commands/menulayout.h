#pragma once
#include <QVector>

namespace qv {

// One row of a menu layout: the menu's path with mnemonics ("&File/New", "@TabWindows" for a
// pop-up menu) and what goes there next: a command id, a group of ids ("format.header.*"
// places every command whose id starts so, in the order they register), or a separator
// (nullptr). Menus appear where their first row is.
struct MenuPlace {
  const char *menu;
  const char *id;
};

// The menus of the program, top to bottom.
const QVector<MenuPlace> &programMenuLayout();

}  // namespace qv
