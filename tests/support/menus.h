#pragma once

class QAction;
class QMenu;

namespace qvtest {

// Opens menu the way a user does: a click on its title when it sits in a menu bar on show,
// or else as a pop-up; returns once it is on show, so it has prepared its items as it does
// for the user.
void openMenu(QMenu *menu);
// Clicks item in the open menu, which closes it; returns once it is closed.
void clickMenuItem(QMenu *menu, QAction *item);
// Closes an open menu with Escape and gives the keyboard back to where it was, as a user
// who changed their mind does.
void closeMenu(QMenu *menu);

}  // namespace qvtest
