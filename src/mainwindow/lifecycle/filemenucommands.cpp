/*
 * Registers the File menu's document commands, and Window's "New Window", with the frame's command
 * registry when the object is made; after that it holds no state of its own. Each command has a
 * caption, an action that calls into the frame or the DocLifecycle, an optional key and an
 * optional predicate for its enabled state. The predicates are small lambdas over the frame's open
 * windows, the active document and the project. They read the current state each time they are
 * asked, not a value taken at construction.
 */
#include "mainwindow/lifecycle/filemenucommands.h"

#include <optional>

#include "core/errorreport.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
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
  CommandRegistry &commands = *frame.commands();
  // True while at least one document window is open; Close, Close all, Save all, Print and
  // Documentinfo depend on it.
  const auto open = [&frame] { return !frame.documentWindows().isEmpty(); };
  // True only when there is an active document and it has a file name, so Reload and Properties
  // stay off for a document that has none.
  const auto hasFile = [this] {
    frmDocument *active = m_life.activeDocument();
    return active && !active->Filename().isEmpty();
  };
  const auto projectNamed = [&frame] { return !frame.project()->ProjectName().isEmpty(); };
  const auto projectHasFiles = [&frame] { return !frame.project()->ProjectFiles().isEmpty(); };
  // The editor has bindings of its own for some of these keys (Ctrl+U lower-cases); the File
  // menu's keys win over them.
  const auto add = [&](const char *id, const QString &caption, std::function<void()> run,
                       const QKeySequence &key = QKeySequence()) -> Command & {
    // Every command here is registered under the procedure name "add", whichever menu entry it
    // belongs to.
    Command &command =
        commands.add(QLatin1String(id), caption, std::move(run)).procedure(QStringLiteral("add"));
    // An empty key sequence, the default, leaves the command without any key.
    if (!key.isEmpty()) command.keys({key}).claimKeys();
    return command;
  };

  // The LoadNewDoc entries differ only in their last two arguments: Default passes false and no
  // extension, "New empty Document" and "New Window" pass true, and "Textfile" passes true with
  // "txt".
  add(
      "file.new.default", QStringLiteral("Default Document"),
      [&frame] { frame.LoadNewDoc(QString(), false, false, QString()); }, QKeySequence(Qt::CTRL | Qt::Key_N));
  add("file.new.template", QStringLiteral("New from Template..."), [this] { m_life.newFromTemplate(); });
  add("file.new.empty", QStringLiteral("New empty Document"),
      [&frame] { frame.LoadNewDoc(QString(), false, true, QString()); });
  add("file.new.text", QStringLiteral("Textfile"),
      [&frame] { frame.LoadNewDoc(QString(), false, true, QStringLiteral("txt")); });
  add("file.new.wizard", QStringLiteral("HTML Wizard..."), [this] {
    // The wizard is held in an optional so that it is built while the busy pointer shows. The
    // pointer is gone again at the end of the inner block, before the modal exec() waits for the
    // user.
    std::optional<frmWizard> wizard;
    {
      BusyPointer busy;
      wizard.emplace(&m_life.frame(), m_life.frame().lowerCaseTags(), &m_life.frame().insertion());
    }
    wizard->exec();
    // Only a wizard left without cancelling hands its text and file name to the lifecycle for a
    // new document.
    if (!wizard->Cancel()) m_life.newFromWizard(wizard->DocText(), wizard->Filename());
  });
  add(
      "file.open.file", QStringLiteral("File..."), [this] { m_life.FileOpen(); },
      QKeySequence(Qt::CTRL | Qt::Key_O));
  add("file.reload", QStringLiteral("Reload Document"), [this] {
    m_life.reloadDocument();
  }).enabledWhen(hasFile);
  add("file.close", QStringLiteral("Close"), [this] { m_life.closeDocument(); }).enabledWhen(open);
  add("file.closeAll", QStringLiteral("Close all"), [this] { m_life.closeAllDocuments(); }).enabledWhen(open);
  // Save stays available with no document open as long as the project has a name.
  add(
      "file.save", QStringLiteral("Save"), [this] { m_life.FileSave(); }, QKeySequence(Qt::CTRL | Qt::Key_S))
      .enabledWhen([open, projectNamed] { return open() || projectNamed(); });
  // Save as needs an open document or a project that lists at least one file.
  add(
      "file.saveAs", QStringLiteral("Save as..."), [this] { m_life.FileSaveAs(); },
      QKeySequence(Qt::CTRL | Qt::Key_U))
      .enabledWhen([open, projectHasFiles] { return open() || projectHasFiles(); });
  add(
      "file.saveAll", QStringLiteral("Save all"), [this] { m_life.FileSaveAll(); },
      QKeySequence(Qt::CTRL | Qt::Key_J))
      .enabledWhen(open);
  add("file.saveAsTemplate", QStringLiteral("Save as Template..."), [&frame] {
    saveAsTemplate(frame.insertion());
  }).enabledWhen(open);
  add(
      "file.print", QStringLiteral("Print..."), [this] { m_life.print(true); },
      QKeySequence(Qt::CTRL | Qt::Key_P))
      .enabledWhen(open);
  add("file.properties", QStringLiteral("Properties..."), [this] {
    m_life.showProperties();
  }).enabledWhen(hasFile);
  add("file.documentInfo", QStringLiteral("Documentinfo..."), [&frame] {
    showDocumentInfo(frame.insertion());
  }).enabledWhen(open);
  // Window > "New Window" is one more way to a new empty document.
  add("window.new", QStringLiteral("New Window"),
      [&frame] { frame.LoadNewDoc(QString(), false, true, QString()); });
}

}  // namespace qv
