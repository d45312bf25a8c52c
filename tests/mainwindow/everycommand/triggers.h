#pragma once
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QMenu;
class QToolBar;

namespace qv {
class frmMain;
}

namespace qvtest {

// One way a user sets a command going: an item of a menu (the menu bar's, a pop-up menu of
// the layout or a tool button's drop-down), a tool bar button, a key, or, for a command no
// menu, bar or key reaches (the documents' context menus and the editor's own keys ask for
// those), the registry's trigger.
struct Trigger {
  enum class Route { Menu, Toolbar, Key, Direct } route = Route::Direct;
  // Menu titles without mnemonics from the outermost ("File", "New"); "@TabWindows" for a
  // pop-up menu of the layout, "toolbar:<bar>" then the button's text for a drop-down.
  QStringList menuPath;
  QString toolbar;
  // The command, when the item is one; else the item's text.
  QString commandId;
  QString text;
  QKeySequence key;

  QString name() const;
};

// Everything a user can set going in the frame as it is now: the menus are opened as a user
// opens them, so items made as a menu opens (tools, recent files, the window list) count.
std::vector<Trigger> enumerateTriggers(qv::frmMain &frame);

enum class Outcome {
  Ran,       // clicked, pressed or triggered
  Disabled,  // the menu item or button is greyed out or hidden, as the user would see it
  Missing,   // it is no longer where it was found (the state changed under it)
};

// Sets the trigger going the way a user does; returns once the click or key is over (and with
// it whatever dialogs it opened).
Outcome fire(qv::frmMain &frame, const Trigger &trigger, bool *reached);

// Closes every menu still open.
void closePopups();

}  // namespace qvtest
