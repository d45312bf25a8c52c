#include "mainwindow/lifecycle/filemenucommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <optional>

#include "core/errorreport.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "newpages/frmfileinfo.h"
#include "newpages/frmnewfromtemplate.h"
#include "newpages/frmwizard.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
}  // namespace

FileMenuCommands::FileMenuCommands(DocLifecycle &lifecycle) : QObject(&lifecycle), m_life(lifecycle) {
  frmMain &frame = m_life.frame();
  QMenu *file = frame.menus()->fileMenu();
  // The commands go in front of the recent files and Exit.
  QAction *before = file->actions().isEmpty() ? nullptr : file->actions().constFirst();

  QMenu *newMenu = new QMenu(QStringLiteral("New"), file);
  newMenu->setObjectName(QStringLiteral("mnuFileNew"));
  file->insertMenu(before, newMenu);
  add(
      newMenu, nullptr, QStringLiteral("mnuFileNewDefault"), QStringLiteral("Default Document"),
      [&frame] { frame.LoadNewDoc(QString(), false, false, QString()); }, QKeySequence(Qt::CTRL | Qt::Key_N));
  add(newMenu, nullptr, QStringLiteral("mnuFileNewTemplate"), QStringLiteral("New from Template..."),
      [this] { m_life.newFromTemplate(); });
  add(newMenu, nullptr, QStringLiteral("mnuFileNewEmpty"), QStringLiteral("New empty Document"),
      [&frame] { frame.LoadNewDoc(QString(), false, true, QString()); });
  add(newMenu, nullptr, QStringLiteral("mnuFileNewText"), QStringLiteral("Textfile"),
      [&frame] { frame.LoadNewDoc(QString(), false, true, QStringLiteral("txt")); });
  add(newMenu, nullptr, QStringLiteral("mnuFileNewWizard"), QStringLiteral("HTML Wizard..."), [this] {
    std::optional<frmWizard> wizard;
    {
      BusyPointer busy;
      wizard.emplace(&m_life.frame(), m_life.frame().lowerCaseTags());
    }
    wizard->exec();
    if (!wizard->Cancel()) m_life.newFromWizard(wizard->DocText(), wizard->Filename());
  });

  QMenu *openMenu = new QMenu(QStringLiteral("Open"), file);
  openMenu->setObjectName(QStringLiteral("mnuFileOpen"));
  file->insertMenu(before, openMenu);
  add(
      openMenu, nullptr, QStringLiteral("mnuFileOpenFile"), QStringLiteral("File..."),
      [this] { m_life.FileOpen(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
  add(openMenu, nullptr, QStringLiteral("mnuFileOpenURL"), QStringLiteral("URL..."), {});

  add(file, before, QStringLiteral("mnuFileReload"), QStringLiteral("Reload Document"),
      [this] { m_life.reloadDocument(); });
  add(file, before, QStringLiteral("mnuFileClose"), QStringLiteral("Close"),
      [this] { m_life.closeDocument(); });
  add(file, before, QStringLiteral("mnuFileCloseAll"), QStringLiteral("Close all"),
      [this] { m_life.closeAllDocuments(); });
  file->insertSeparator(before);
  add(
      file, before, QStringLiteral("mnuFileSave"), QStringLiteral("Save"), [this] { m_life.FileSave(); },
      QKeySequence(Qt::CTRL | Qt::Key_S));
  add(
      file, before, QStringLiteral("mnuFileSaveAs"), QStringLiteral("Save as..."),
      [this] { m_life.FileSaveAs(); }, QKeySequence(Qt::CTRL | Qt::Key_U));
  add(
      file, before, QStringLiteral("mnuFileSaveAll"), QStringLiteral("Save all"),
      [this] { m_life.FileSaveAll(); }, QKeySequence(Qt::CTRL | Qt::Key_J));
  add(file, before, QStringLiteral("mnuFileSaveTemplate"), QStringLiteral("Save as Template..."),
      [&frame] { saveAsTemplate(frame.insertion()); });
  file->insertSeparator(before);
  add(
      file, before, QStringLiteral("mnuFilePrint"), QStringLiteral("Print..."),
      [this] { m_life.print(true); }, QKeySequence(Qt::CTRL | Qt::Key_P));
  file->insertSeparator(before);
  add(file, before, QStringLiteral("mnuFileProp"), QStringLiteral("Properties..."),
      [this] { m_life.showProperties(); });
  add(file, before, QStringLiteral("mnuFileDocInfo"), QStringLiteral("Documentinfo..."),
      [&frame] { showDocumentInfo(frame.insertion()); });
  file->insertSeparator(before);

  // The window bar's tab menu saves the active window the same ways.
  QMenu *tabs = frame.menus()->tabWindowsMenu();
  QAction *tabClose = nullptr;
  for (QAction *entry : tabs->actions())
    if (entry->objectName() == QLatin1String("mnuTabClose")) tabClose = entry;
  add(tabs, tabClose, QStringLiteral("mnuTabSave"), QStringLiteral("Save"), [this] { m_life.FileSave(); });
  add(tabs, tabClose, QStringLiteral("mnuTabSaveAs"), QStringLiteral("Save as..."),
      [this] { m_life.FileSaveAs(); });
  tabs->insertSeparator(tabClose);

  // Window > "New Window" is one more way to a new empty document.
  QMenu *window = frame.menus()->windowMenu();
  QAction *firstWindowItem = window->actions().isEmpty() ? nullptr : window->actions().constFirst();
  add(window, firstWindowItem, QStringLiteral("mnuWindowNew"), QStringLiteral("New Window"),
      [&frame] { frame.LoadNewDoc(QString(), false, true, QString()); });
  window->insertSeparator(firstWindowItem);

  qApp->installEventFilter(this);
  connect(file, &QMenu::aboutToShow, this, &FileMenuCommands::prepareMenu);
  // A disabled item's shortcut does nothing; between openings of the menu every shortcut works
  // and each command checks for itself what there is to act on.
  connect(file, &QMenu::aboutToHide, this, &FileMenuCommands::enableAll);
  enableAll();
}

bool FileMenuCommands::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
  const auto *key = static_cast<QKeyEvent *>(event);
  if (!m_shortcuts.contains(key->keyCombination().toCombined())) return false;
  // The editor has bindings of its own for some of these keys (Ctrl+U lower-cases); left
  // unaccepted here, the key goes to the frame's command instead.
  return static_cast<QWidget *>(watched)->window() == &m_life.frame();
}

void FileMenuCommands::enableAll() {
  for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
    it.value()->setEnabled(m_commands.contains(it.key()));
}

QAction *FileMenuCommands::add(QMenu *menu, QAction *before, const QString &objectName,
                               const QString &caption, const std::function<void()> &fn,
                               const QKeySequence &shortcut) {
  auto *item = new QAction(caption, menu);
  item->setObjectName(objectName);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    m_shortcuts.insert(shortcut[0].toCombined());
  }
  menu->insertAction(before, item);
  if (fn) m_commands.insert(objectName, fn);
  connect(item, &QAction::triggered, this, [this, objectName] {
    const std::function<void()> command = m_commands.value(objectName);
    if (!command) return;
    Procedure proc(kModule, QStringLiteral("add"));
    proc.step(command);
  });
  m_items.insert(objectName, item);
  return item;
}

void FileMenuCommands::setCommand(const QString &objectName, std::function<void()> command) {
  m_commands.insert(objectName, std::move(command));
  if (QAction *entry = m_items.value(objectName)) entry->setEnabled(true);
}

void FileMenuCommands::prepareMenu() {
  frmMain &frame = m_life.frame();
  frmDocument *active = m_life.activeDocument();
  const bool open = !frame.documentWindows().isEmpty();
  const WebProject *project = frame.project();
  const bool named = !project->ProjectName().isEmpty();
  const bool hasFile = active && !active->Filename().isEmpty();
  const struct {
    const char *name;
    bool enabled;
  } rules[] = {
      {"mnuFileClose", open},         {"mnuFileCloseAll", open},
      {"mnuFileSaveAll", open},       {"mnuFileSaveTemplate", open},
      {"mnuFilePrint", open},         {"mnuFileDocInfo", open},
      {"mnuFileSave", open || named}, {"mnuFileSaveAs", open || !project->ProjectFiles().isEmpty()},
      {"mnuFileReload", hasFile},     {"mnuFileProp", hasFile},
  };
  for (const auto &rule : rules)
    if (QAction *item = m_items.value(QLatin1String(rule.name))) item->setEnabled(rule.enabled);
  for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
    if (!m_commands.contains(it.key())) it.value()->setEnabled(false);
}

}  // namespace qv
