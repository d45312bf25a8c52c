/*
 * Builds a new right-click menu for the document window, parented to the window, in which most
 * items forward a command id to the host through one helper. Each item's enabled or checked state
 * is read from the editor or the window at build time and is not updated while the menu stays
 * open. Follow Link and Help call this window's own signal and method instead of a command id.
 */
#include <QAction>
#include <QMenu>

#include "document/documenthost.h"
#include "document/filetype.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"

// The document window's context menu, built afresh each time it opens so its enabling
// follows the editor's state at that moment.

namespace qv {

QMenu *frmDocument::buildContextMenu() {
  auto *menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("mnuDoc"));
  htmText *ed = m_htmText;
  const bool selection = hasSelection();
  // The items run the program's commands by their ids, as the menu bar's items do; the menu
  // only words and enables them for this editor.
  const auto runs = [this, menu](QAction *action, const char *command) {
    // The menu is the connection's context, so the handler goes away with the menu; a window
    // without a host simply does nothing.
    QObject::connect(action, &QAction::triggered, menu, [this, command] {
      if (m_host) m_host->runCommand(QLatin1String(command));
    });
  };
  // Returns the action so a caller can change it further, as Show Whitespace does to become
  // checkable.
  const auto add = [menu, &runs](const QString &caption, bool enabled, const char *command) {
    QAction *action = menu->addAction(caption);
    action->setEnabled(enabled);
    runs(action, command);
    return action;
  };
  const QString tab = QStringLiteral("\t");
  add(QStringLiteral("Undo") + tab + QStringLiteral("Ctrl+Z"), ed->CanUndo(), "edit.undo");
  add(QStringLiteral("Redo") + tab + QStringLiteral("Shift+Ctrl+Z"), ed->CanRedo(), "edit.redo");
  menu->addSeparator();
  // A document with a single empty line has nothing to select, so the item is disabled then.
  add(QStringLiteral("Select all") + tab + QStringLiteral("Ctrl+A"),
      ed->LineCount() > 1 || !ed->GetLine(0).isEmpty(), "edit.selectAll");
  add(QStringLiteral("Cut") + tab + QStringLiteral("Ctrl+X"), selection, "edit.cut");
  add(QStringLiteral("Copy") + tab + QStringLiteral("Ctrl+C"), selection, "edit.copy");
  add(QStringLiteral("Paste") + tab + QStringLiteral("Ctrl+V"), ed->CanPaste(), "edit.paste");
  add(QStringLiteral("Delete") + tab + QStringLiteral("Del"), selection, "edit.delete");
  menu->addSeparator();
  add(QStringLiteral("Upper Case"), selection, "edit.upperCase");
  add(QStringLiteral("Lower Case"), selection, "edit.lowerCase");
  menu->addSeparator();
  add(QStringLiteral("Insert File..."), true, "edit.insertFromFile");
  add(QStringLiteral("Special Character"), true, "insert.specialCharacter");
  QAction *follow = menu->addAction(QStringLiteral("Follow Link") + tab + QStringLiteral("Ctrl+Click"));
  // GetLink with its default arguments looks at the caret, not the mouse, and the item is offered
  // only in markup modes.
  follow->setEnabled(IsMarkupMode(m_mode) && !GetLink().isEmpty());
  // Following is left to whoever listens for followLinkRequested, as with Ctrl and a click.
  QObject::connect(follow, &QAction::triggered, menu, [this] { emit followLinkRequested(); });
  QAction *whitespace = add(QStringLiteral("Show Whitespace"), true, "view.whitespace");
  whitespace->setCheckable(true);
  // Shows the editor's setting when the menu opens; choosing the item runs the command, which does
  // the toggling.
  whitespace->setChecked(ed->DisplayWhitespace());
  QMenu *marks = menu->addMenu(QStringLiteral("Bookmarks"));
  const struct {
    const char *caption;
    const char *command;
  } bookmarkItems[] = {{"Toggle", "edit.bookmark.toggle"}, {"Clear all", "edit.bookmark.clearAll"},
                       {"First", "edit.bookmark.first"},   {"Previous", "edit.bookmark.previous"},
                       {"Next", "edit.bookmark.next"},     {"Last", "edit.bookmark.last"}};
  // The bookmark items are always enabled, whatever bookmarks exist.
  for (const auto &item : bookmarkItems) runs(marks->addAction(QLatin1String(item.caption)), item.command);
  menu->addSeparator();
  QAction *help = menu->addAction(QStringLiteral("Help") + tab + QStringLiteral("F1"));
  // Without a default help for this file type there is nothing for F1 to open.
  help->setEnabled(!DefHelp().isEmpty());
  QObject::connect(help, &QAction::triggered, menu, [this] { ShowContextHelp(); });
  return menu;
}

}  // namespace qv
