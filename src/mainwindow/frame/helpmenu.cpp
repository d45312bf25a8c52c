/*
 * Builds the Help menu's commands and sends every help request to the viewer that fits it. The
 * constructor registers a contents item, kMaxHelpFiles hidden slots for the user's help files, a
 * customize item and help on help. It then installs itself as the help opener and fills the slots
 * from the stored list. File requests pass through openHelp, which chooses by helpFileKind: manual
 * pages go through showManual to a single frmHelp made on first use, Windows help files get a
 * message, and anything else goes to the desktop. The help window outlives its own closing and is
 * deleted with this object.
 */
#include "mainwindow/frame/helpmenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <functional>
#include <optional>

#include "core/apppaths.h"
#include "core/desktop.h"
#include "core/errorreport.h"
#include "core/prompt.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/frmfiletype.h"
#include "document/helpfiles.h"
#include "document/helpwindow.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

namespace {
// Module name that every Procedure in this file is opened under, together with the procedure's own
// name.
const QString kModule = QStringLiteral("frmMain");
const QString kNoRuntime =
    QStringLiteral("This File needs a special runtime envoirement you have propably not installed.");
}  // namespace

HelpMenu::HelpMenu(frmMain &frame) : QObject(&frame), m_frame(frame) {
  CommandRegistry &commands = *frame.commands();
  commands.add(QStringLiteral("help.contents"), QStringLiteral("Contents"), [this] { showHelpTopic(0); });
  // Slots are made up front and hidden. rebuildHelpMenu later gives each one its caption and path.
  // The captured i ties slot i to record i of the list.
  for (int i = 0; i < kMaxHelpFiles; ++i) {
    Command &item = commands.add(QStringLiteral("help.file.%1").arg(i + 1), QStringLiteral("Help"),
                                 [this, i] { openHelpFile(i); });
    item.procedure(QStringLiteral("mnuHelpN_Click"));
    item.action()->setVisible(false);
    m_items << item.action();
  }
  commands.add(QStringLiteral("help.customize"), QStringLiteral("Customize Help..."), [this] { customize(); })
      .procedure(QStringLiteral("mnuHelpCustomize_Click"));
  commands.add(QStringLiteral("help.onHelp"), QStringLiteral("Help on Help"),
               [this] { showHelpTopic(topicHelpWindow); });
  // Keeps the opener that was in force before, so the destructor can restore it.
  m_previousOpener = setHelpOpener(this);
  rebuildHelpMenu();
}

HelpMenu::~HelpMenu() {
  // Restores only while this object is still the opener, so an opener installed later is left in
  // place.
  if (helpOpener() == this) setHelpOpener(m_previousOpener);
  // Deleted here because the window has no parent and does not delete itself on close. If it is
  // already gone, the QPointer is null and the delete does nothing.
  delete m_window;
}

// The first call loads the help collection from the profile's help/manual.qhc under a busy
// pointer. Every later call returns the same window.
frmHelp *HelpMenu::ensureHelpWindow() {
  if (!m_window) {
    BusyPointer busy;
    m_window = new frmHelp(appPaths().profileDir + QStringLiteral("help/manual.qhc"), manualHelpPath());
    // Closing the window only hides it, so the next request does not load the collection again.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  return m_window;
}

void HelpMenu::showManual(const std::function<bool(frmHelp &)> &show) {
  frmHelp *window = ensureHelpWindow();
  // The window is made even when the manual is missing. Checking before present means the user
  // gets only the message, not an empty window.
  if (!window->hasManual()) {
    Prompt(QStringLiteral("The File '") + manualHelpPath() + QStringLiteral("' doesn't exist."),
           PromptIcon::Critical);
    return;
  }
  window->present();
  // When show cannot go to its page (for example, a topic the manual lacks), the window shows the
  // contents instead.
  if (!show(*window)) window->showContents();
}

void HelpMenu::showHelpTopic(int topic) {
  Procedure proc(kModule, QStringLiteral("showHelpTopic"));
  proc.step([&] {
    showManual([topic](frmHelp &window) {
      // Topic 0 means the contents, as the help.contents command passes it.
      if (topic == 0) {
        window.showContents();
        return true;
      }
      return window.showTopic(topic);
    });
  });
}

// Only a window whose widget is a frmDocument has a default help. For any other window, or for no
// window at all, help is empty and the call returns without a message.
void HelpMenu::DisplayHelp(const QString &word) {
  QMdiSubWindow *active = m_frame.activeDocument();
  auto *doc = active ? qobject_cast<frmDocument *>(active->widget()) : nullptr;
  const QString help = doc ? ResolveHelpFile(doc->DefHelp()) : QString();
  if (help.isEmpty()) return;
  openHelp(QStringLiteral("DisplayHelp"), help, QStringLiteral("This File doesn't exist."),
           [word](frmHelp &window) {
             // A blank word and a keyword that was found both return true. A missing keyword also
             // returns true after its message, so the contents never replace the index.
             if (word.trimmed().isEmpty() || window.showKeyword(word.trimmed())) return true;
             Prompt(QStringLiteral("Can't find this Keyword."), PromptIcon::None, PromptButtons::Ok, 0,
                    QStringLiteral("Quorvel"));
             // The index stays at the nearest entries, where the user can go on looking.
             return true;
           });
}

void HelpMenu::openHelpFile(int index) {
  // The path is the one rebuildHelpMenu stored in the slot action's data.
  openHelp(QStringLiteral("mnuHelpN_Click"), ResolveHelpFile(m_items.value(index)->data().toString()),
           QStringLiteral("The File doesn't exist."), [](frmHelp &window) {
             window.showContents();
             return true;
           });
}

void HelpMenu::openHelp(const QString &procedure, const QString &help, const QString &missing,
                        const std::function<bool(frmHelp &)> &inManual) {
  Procedure proc(kModule, procedure);
  proc.step([&] {
    // Every HelpFileKind value returns from its own case.
    switch (helpFileKind(help)) {
      case HelpFileKind::Manual:
        showManual(inManual);
        return;
      case HelpFileKind::WindowsHelp:
        Prompt(kNoRuntime, PromptIcon::Critical);
        return;
      case HelpFileKind::Other:
        // Checked first: the desktop would report a missing file only in a window of its own.
        if (!QFileInfo(help).isFile() || !desktop().openFile(help))
          Prompt(missing + QStringLiteral("\r\nCheck the Path to this File in the Options Dialog."),
                 PromptIcon::Critical);
        return;
    }
  });
}

void HelpMenu::rebuildHelpMenu() {
  // The list is read again on each rebuild. records.value(i) yields an empty record for slots past
  // its end.
  const QVector<HelpFileRecord> records = ReadHelpFiles(helpFilesPath());
  for (int i = 0; i < m_items.size(); ++i) {
    QAction *item = m_items.at(i);
    const HelpFileRecord record = records.value(i);
    // A name is a caption, not a mnemonic; an item with no file would open nothing.
    QString caption = record.name.isEmpty() ? QFileInfo(record.file).fileName() : record.name;
    // Example: a name "Tips & Tricks" becomes "Tips && Tricks", which the menu draws as "Tips &
    // Tricks".
    item->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    item->setData(record.file);
    // Example: with 3 records, slots 3 and up are hidden, and so is any slot whose file is blank.
    item->setVisible(i < records.size() && !record.file.trimmed().isEmpty());
  }
}

void HelpMenu::customize() {
  Procedure proc(kModule, QStringLiteral("mnuHelpCustomize_Click"));
  proc.step([&] {
    // The optional lets the busy pointer end after the dialog is built but before exec. A plain
    // scoped one would stay on through the whole modal dialog.
    std::optional<BusyPointer> busy(std::in_place);
    frmFileType dialog(&m_frame);
    busy.reset();
    // Documents ask for their default help when they need it, so they follow the new list.
    if (dialog.exec() == QDialog::Accepted) rebuildHelpMenu();
  });
}

}  // namespace qv
