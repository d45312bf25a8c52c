#pragma once
#include <QKeySequence>
#include <QObject>
#include <QSet>
#include <functional>

class QAction;
class QMenu;

namespace qv {

class frmMain;
class MarkupCommands;

// The Format and Insert menus: their items, shortcuts and submenus, and the enabling that
// follows the open documents and the external style sheet program's settings.
class MarkupMenus : public QObject {
  Q_OBJECT
 public:
  MarkupMenus(frmMain &frame, MarkupCommands &commands);

  QMenu *formatMenu() const { return m_format; }
  QMenu *insertMenu() const { return m_insert; }
  QAction *styleProgramItem() const { return m_styleProgram; }

  // What happens just before a menu opens.
  void prepareFormatMenu();
  void prepareInsertMenu();

 protected:
  // The editor has commands of its own on some of these keys (Ctrl+L, Ctrl+T, Ctrl+D); the
  // menus' shortcuts win over them.
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void buildFormatMenu();
  void buildInsertMenu();
  // An item whose command needs an open document; its shortcut works while the menu is
  // closed, so the item checks for one itself.
  QAction *addItem(QMenu *menu, const QString &caption, const std::function<void()> &command,
                   const QKeySequence &shortcut = QKeySequence());
  void addWrap(QMenu *menu, const QString &caption, const QString &open, const QString &close,
               const QKeySequence &shortcut = QKeySequence());
  // Items are enabled while a document is open when the menu shows, and enabled again
  // when it closes so that their shortcuts reach the commands.
  void enableItems(QMenu *menu, bool enabled);

  frmMain &m_frame;
  MarkupCommands &m_commands;
  QMenu *m_format = nullptr;
  QMenu *m_insert = nullptr;
  QAction *m_styleProgram = nullptr;
  QSet<int> m_shortcuts;  // key | modifiers
};

}  // namespace qv
