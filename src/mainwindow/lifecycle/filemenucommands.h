#pragma once
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace qv {

class DocLifecycle;

// The document commands of the File menu (New, Open, Reload, Close, Save, Print, Properties and
// their neighbours) in front of the recent files, and their enabling when the menu opens.
class FileMenuCommands : public QObject {
  Q_OBJECT
 public:
  explicit FileMenuCommands(DocLifecycle &lifecycle);

  QAction *item(const QString &objectName) const { return m_items.value(objectName); }
  // Entries whose command another part of the program provides ("mnuFileNewWizard",
  // "mnuFileOpenURL", "mnuFileSaveTemplate", "mnuFileDocInfo") stay disabled until it is set.
  void setCommand(const QString &objectName, std::function<void()> command);
  void prepareMenu();
  void enableAll();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QAction *add(QMenu *menu, QAction *before, const QString &objectName, const QString &caption,
               const std::function<void()> &fn, const QKeySequence &shortcut = QKeySequence());

  DocLifecycle &m_life;
  QHash<QString, QAction *> m_items;
  QHash<QString, std::function<void()>> m_commands;
  QSet<int> m_shortcuts;
};

}  // namespace qv
