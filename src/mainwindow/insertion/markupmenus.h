#pragma once
#include <QKeySequence>
#include <QObject>
#include <QSet>
#include <functional>

class QAction;

namespace qv {

class Command;
class CommandRegistry;
class frmMain;
class MarkupCommands;

// The Format and Insert menus' commands: their captions, keys and places, enabled while a
// document is open, and the external style sheet program's item named after the program.
class MarkupMenus : public QObject {
  Q_OBJECT
 public:
  MarkupMenus(frmMain &frame, MarkupCommands &commands);

  QAction *styleProgramItem() const { return m_styleProgram; }

 private:
  void buildFormatMenu();
  void buildInsertMenu();
  void showStyleProgramName();
  Command &addItem(const QString &id, const QString &caption, const std::function<void()> &command,
                   const QKeySequence &shortcut = QKeySequence());
  void addWrap(const QString &id, const QString &caption, const QString &open, const QString &close,
               const QKeySequence &shortcut = QKeySequence());

  frmMain &m_frame;
  MarkupCommands &m_commands;
  CommandRegistry &m_registry;
  QAction *m_styleProgram = nullptr;
  QSet<int> m_shortcuts;  // key | modifiers
};

}  // namespace qv
