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
  const auto add = [menu](const QString &caption, bool enabled, auto slot) {
    QAction *action = menu->addAction(caption);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, slot);
    return action;
  };
  const QString tab = QStringLiteral("\t");
  add(QStringLiteral("Undo") + tab + QStringLiteral("Ctrl+Z"), ed->CanUndo(), [ed] { ed->Undo(); });
  add(QStringLiteral("Redo") + tab + QStringLiteral("Shift+Ctrl+Z"), ed->CanRedo(), [ed] { ed->Redo(); });
  menu->addSeparator();
  add(QStringLiteral("Select all") + tab + QStringLiteral("Ctrl+A"),
      ed->LineCount() > 1 || !ed->GetLine(0).isEmpty(), [ed] { ed->ExecuteCmd(cmdSelectAll); });
  add(QStringLiteral("Cut") + tab + QStringLiteral("Ctrl+X"), selection, [ed] { ed->Cut(); });
  add(QStringLiteral("Copy") + tab + QStringLiteral("Ctrl+C"), selection, [ed] { ed->Copy(); });
  add(QStringLiteral("Paste") + tab + QStringLiteral("Ctrl+V"), ed->CanPaste(), [ed] { ed->Paste(); });
  add(QStringLiteral("Delete") + tab + QStringLiteral("Del"), selection, [ed] { ed->setSelText(QString()); });
  menu->addSeparator();
  add(QStringLiteral("Upper Case"), selection, [ed] { ed->ExecuteCmd(cmdUppercaseSelection); });
  add(QStringLiteral("Lower Case"), selection, [ed] { ed->ExecuteCmd(cmdLowercaseSelection); });
  menu->addSeparator();
  add(QStringLiteral("Insert File..."), true, [this] {
    if (m_host) m_host->insertFromFile();
  });
  add(QStringLiteral("Special Character"), true, [this] {
    if (m_host) m_host->showSpecialCharacters();
  });
  add(QStringLiteral("Follow Link") + tab + QStringLiteral("Ctrl+Click"),
      IsMarkupMode(m_mode) && !GetLink().isEmpty(), [this] { emit followLinkRequested(); });
  QAction *whitespace = add(QStringLiteral("Show Whitespace"), true,
                            [ed] { ed->setDisplayWhitespace(!ed->DisplayWhitespace()); });
  whitespace->setCheckable(true);
  whitespace->setChecked(ed->DisplayWhitespace());
  QMenu *marks = menu->addMenu(QStringLiteral("Bookmarks"));
  const struct {
    const char *caption;
    int command;
  } bookmarkItems[] = {{"Toggle", cmdBookmarkToggle}, {"Clear all", cmdBookmarkClearAll},
                       {"First", cmdBookmarkFirst},   {"Previous", cmdBookmarkPrev},
                       {"Next", cmdBookmarkNext},     {"Last", cmdBookmarkLast}};
  for (const auto &item : bookmarkItems) {
    const int command = item.command;
    QObject::connect(marks->addAction(QLatin1String(item.caption)), &QAction::triggered, menu,
                     [ed, command] { ed->ExecuteCmd(command); });
  }
  return menu;
}

}  // namespace qv
