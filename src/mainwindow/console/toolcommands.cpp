/*
 * Keeps the Tools menu in step with the user tools file and runs the chosen tool. Menu items are
 * registered as tools.tool.N commands and only ever grow in number; rebuildMenu rereads the file
 * each time the menu opens and names, shows or hides them. runTool takes the active document,
 * saves what the tool asks for, works out the program call and folder, and starts the program in
 * one of three ways. m_target and m_targetStamp record the document and its file's state, so that
 * takeChangedFile, run after a console tool's ProcessComplete or a waited tool's end, can reload a
 * file the tool rewrote.
 */
#include "mainwindow/console/toolcommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

#include <optional>

#include "core/errorreport.h"
#include "core/outputpages.h"
#include "core/prompt.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "external/frmtools.h"
#include "external/stdshell.h"
#include "external/toolwait.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/console/consolecommands.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");
// Ids are numbered from 1, matching the counting used by runTool.
const QString kItemId = QStringLiteral("tools.tool.%1");

void programMissing() {
  Prompt(QStringLiteral("This Program doesn't exist.") + kCrLf +
             QStringLiteral("Check the Path to this Program in the Options Dialog."),
         PromptIcon::Critical);
}

// A document counts as unsaved when it has never been saved to a file or has edits since its last
// save.
bool unsaved(const frmDocument &doc) { return doc.Filename().isEmpty() || doc.isModified(); }
}  // namespace

// Every field takes part, so a change in the modification time, the metadata time or the size each
// counts as a rewrite.
bool ToolCommands::FileStamp::operator==(const FileStamp &o) const {
  return path == o.path && modified == o.modified && changed == o.changed && size == o.size;
}

ToolCommands::FileStamp ToolCommands::stampOf(const QString &path) {
  const QFileInfo info(path);
  // A missing file gets size -1 and null times, which takeChangedFile treats as nothing to reload.
  if (path.isEmpty() || !info.isFile()) return FileStamp{path, {}, {}, -1};
  return FileStamp{path, info.lastModified(), info.metadataChangeTime(), info.size()};
}

ToolCommands::ToolCommands(DocLifecycle &lifecycle, ConsoleCommands &console)
    : QObject(&lifecycle.frame()),
      m_frame(lifecycle.frame()),
      m_lifecycle(lifecycle),
      m_console(console),
      m_commands(*lifecycle.frame().commands()) {
  setObjectName(QStringLiteral("toolCommands"));
  m_commands
      .add(QStringLiteral("tools.customize"), QStringLiteral("Customize..."), [this] { customize(); })
      .procedure(QStringLiteral("mnuToolsCustom_Click"));
  ensureItems(1);
  // Another program may have written the file meanwhile: the menu shows what it holds now.
  if (QMenu *tools = m_commands.menu(QStringLiteral("Tools")))
    connect(tools, &QMenu::aboutToShow, this, &ToolCommands::rebuildMenu);
  // Every end of a console tool run checks for a rewritten file. With no target recorded,
  // takeChangedFile returns at once.
  connect(&m_console.ShellClass(), &StdShell::ProcessComplete, this, [this] { takeChangedFile(); });
  rebuildMenu();
}

void ToolCommands::ensureItems(int count) {
  // Items are only added, never removed: when the file holds fewer tools, rebuildMenu leaves the
  // extra items hidden. Each item captures its own number, so item 3 runs the third tool of the
  // file as read at click time.
  while (m_items.size() < count) {
    const int number = static_cast<int>(m_items.size()) + 1;
    Command &item = m_commands.add(kItemId.arg(number), QString(), [this, number] { runTool(number); });
    item.procedure(QStringLiteral("mnuTools_Click"));
    // The item stays hidden until rebuildMenu gives it a name.
    item.action()->setVisible(false);
    m_items << item.action();
  }
}

void ToolCommands::rebuildMenu() {
  const QVector<UserTool> tools = ReadUserTools(UserToolsFile());
  ensureItems(static_cast<int>(tools.size()));
  for (qsizetype i = 0; i < m_items.size(); ++i) {
    QAction *item = m_items.at(i);
    // value() returns a default UserTool past the end, so the loop can cover every item, including
    // those beyond the file's tools.
    const UserTool tool = tools.value(i);
    // A tool without a name would be an empty line nobody can tell apart.
    item->setVisible(i < tools.size() && !tool.name.isEmpty());
    item->setText(i < tools.size() ? tool.name : QString());
    // The command line is kept in the action's data and shown as its status tip.
    item->setData(i < tools.size() ? tool.command : QString());
    item->setStatusTip(item->data().toString());
  }
}

void ToolCommands::customize() {
  {
    // The dialog lives in its own scope, so it is gone before the menu is rebuilt from the file.
    std::optional<BusyPointer> busy(std::in_place);
    frmTools dialog(&m_frame, UserToolsFile());
    busy.reset();
    dialog.exec();
  }
  rebuildMenu();
  m_frame.focusActiveDocument();
}

void ToolCommands::runTool(int number) {
  // Only console tools set this flag; a waited or detached tool never raises it.
  if (m_console.toolRunning()) {
    Prompt(QStringLiteral("There is still running a Tool.") + kCrLf +
               QStringLiteral("Wait until it's finished and try it again."),
           PromptIcon::Critical);
    return;
  }
  // The file is read again here rather than taken from the menu, so the number indexes the tools
  // as they are now. A number out of range, for example after the file shrank, does nothing.
  const QVector<UserTool> tools = ReadUserTools(UserToolsFile());
  if (number < 1 || number > tools.size()) return;
  const UserTool tool = tools.at(number - 1);
  // The rule is set first, so that a double-click in the Console page parses against this tool's
  // rule.
  m_console.setOutputRule(tool.outputRule);

  // The document the tool is for is the one in front now, whatever saving brings to the front.
  frmDocument *target = m_lifecycle.activeDocument();
  // A false from saveFirst means the user cancelled or the file still has no name, and the tool is
  // not run.
  if (target && !saveFirst(tool, target)) return;

  ToolPlaces places;
  if (target) {
    places.file = target->Filename();
    // An unnamed document leaves both file and documentFolder empty.
    if (!places.file.isEmpty()) places.documentFolder = QFileInfo(places.file).absolutePath();
  }
  const QString project = m_frame.project()->ProjectName();
  if (!project.isEmpty()) places.projectFolder = QFileInfo(project).absolutePath();

  const ProgramCall call = UserToolCall(tool.command, places);
  // An empty call is reported as a missing program.
  if (call.isEmpty()) return programMissing();
  // Each program runs in its own folder; the editor's own stays where it was started.
  const QString folder = UserToolFolder(tool.dir, UserToolProgramFolder(call), places);

  // The target is recorded before each start. The detached case clears it again, since nothing
  // reports that program's end.
  m_target = target;
  m_targetStamp = stampOf(places.file);
  if (tool.console) return startConsole(tool, call, folder);
  if (tool.wait) return startWaiting(tool, call, folder);
  // The window mode is a wish a desktop program may ignore; there is no portable way to hand
  // it over.
  m_target.clear();
  // An empty reason is passed, so the prompt names only the program.
  if (!startProgram(call, folder)) couldNotStart(call.program, QString());
}

bool ToolCommands::saveFirst(const UserTool &tool, frmDocument *target) {
  // A backup needs a file name to derive from, so an unnamed document gets none. Example: page.htm
  // is copied to page.htm.bak.
  if (tool.backup && !target->Filename().isEmpty()) {
    Procedure proc(kModule, QStringLiteral("mnuTools_Click"));
    proc.step([&] {
      if (!target->SaveCopy(target->Filename() + QStringLiteral(".bak")))
        throw QvError(QStringLiteral("The backup copy '%1' could not be written.")
                          .arg(target->Filename() + QStringLiteral(".bak")));
    });
    if (proc.left()) return false;
  }
  // SaveActive with promptSave asks first; without it, the document is saved at once.
  if (tool.save == UserTool::SaveActive && unsaved(*target)) {
    if (tool.promptSave) {
      if (!saveAsked(target)) return false;
    } else {
      m_lifecycle.saveWindow(target);
    }
  } else if (tool.save == UserTool::SaveAll) {
    // The target is held in a QPointer across the loop. If it has been destroyed meanwhile, the
    // run is off.
    const QPointer<frmDocument> kept(target);
    for (frmDocument *doc : m_lifecycle.documents()) {
      // The first Cancel stops the run at once, and any later documents are not asked.
      if (unsaved(*doc) && !saveAsked(doc)) return false;
    }
    if (!kept) return false;
  }
  // Every save mode needs the target on disk. A document that is still unnamed after the saves
  // (after No, or an aborted Save as) ends the run.
  if (tool.save != UserTool::SaveNothing && target->Filename().isEmpty()) return false;
  // Save as may have brought another document to the front; the tool's output is about this one.
  if (m_lifecycle.activeDocument() != target) m_frame.activateDocument(target->subWindow(), false);
  return true;
}

bool ToolCommands::saveAsked(frmDocument *doc) {
  const PromptAnswer answer =
      Prompt(QStringLiteral("Save the file '") + doc->caption() + QStringLiteral("' before running this tool?"),
             PromptIcon::Question, PromptButtons::YesNoCancel);
  // No lets the run go on unsaved; only Cancel ends it.
  if (answer == PromptAnswer::Cancel) return false;
  if (answer == PromptAnswer::Yes) m_lifecycle.saveWindow(doc);
  return true;
}

void ToolCommands::startConsole(const UserTool &, const ProgramCall &call, const QString &folder) {
  StdShell &shell = m_console.ShellClass();
  m_frame.setStatusText(StatusPanel::Browser, QStringLiteral("Running Program..."));
  m_frame.output().showPage(OutputPage::Console);
  // This lets the status text and the page show before the program starts, while user input stays
  // queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The flag is raised before Execute; toolFinished lowers it on ProcessComplete.
  m_console.setToolRunning(true);
  QString failure;
  // Error is heard only while Execute runs. The lambda holds a reference to the local failure, so
  // it is disconnected right after.
  const QMetaObject::Connection heard =
      connect(&shell, &StdShell::Error, this, [&failure](qint64, const QString &text) { failure = text; });
  const bool started = shell.Execute(call.program, call.arguments, folder);
  disconnect(heard);
  m_frame.focusActiveDocument();
  if (started) return;
  // No end will be reported for a program that never started.
  m_target.clear();
  m_console.setToolRunning(false);
  m_frame.setStatusText(StatusPanel::Browser, QString());
  couldNotStart(call.program, failure);
}

void ToolCommands::startWaiting(const UserTool &tool, const ProgramCall &call, const QString &folder) {
  // This shell is separate and lives on the stack for this call only. Its ProcessComplete never
  // reaches toolFinished, so the console's running flag stays untouched.
  StdShell shell;
  QString failure;
  connect(&shell, &StdShell::Error, this, [&failure](qint64, const QString &text) { failure = text; });
  if (!shell.Execute(call.program, call.arguments, folder)) {
    m_target.clear();
    return couldNotStart(call.program, failure);
  }
  bool stopped = false;
  {
    // The dialog's scope ends before the file is checked, so the dialog is closed by then.
    ToolWaitDialog wait(&m_frame, tool.name, shell);
    stopped = wait.waitForEnd();
  }
  if (stopped) m_frame.setStatusText(StatusPanel::Browser, QStringLiteral("The program was stopped."));
  // The call is made here directly, because this shell is not connected to takeChangedFile.
  takeChangedFile();
  m_frame.focusActiveDocument();
}

void ToolCommands::couldNotStart(const QString &program, const QString &reason) {
  QString text = QStringLiteral("The program '%1' could not be started.").arg(program);
  if (!reason.isEmpty()) text += kCrLf + reason;
  Prompt(text, PromptIcon::Critical);
}

void ToolCommands::takeChangedFile() {
  // The target is copied and cleared before any prompt, so each run's file is taken at most once.
  const QPointer<frmDocument> doc = m_target;
  const FileStamp before = m_targetStamp;
  m_target.clear();
  // Nothing is reloaded when the document has been closed, had no file, or now has another name
  // than when the tool started.
  if (!doc || before.path.isEmpty() || doc->Filename() != before.path) return;
  const FileStamp now = stampOf(before.path);
  // When the stamps are equal, or the file is gone (size -1), the document is left alone.
  if (now == before || now.size < 0) return;
  // A document without edits of its own is reloaded without asking.
  if (doc->isModified() &&
      Prompt(QStringLiteral("The file '") + before.path +
                 QStringLiteral("' was changed by the tool.") + kCrLf +
                 QStringLiteral("Load it again? The changes made here will go lost."),
             PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  Procedure proc(kModule, QStringLiteral("mnuTools_Click"));
  proc.step([&] {
    htmText *editor = doc->editor();
    // Only the selection's start line is kept, and only when the reloaded text still has that
    // line; the caret goes to the start of it.
    const htmRange was = editor ? editor->GetSel() : htmRange{};
    if (!doc->LoadFile(before.path)) throw QvError(QStringLiteral("The file '%1' could not be read.").arg(before.path));
    if (editor && was.StartLine < editor->LineCount())
      editor->SetSel(htmRange{was.StartLine, 0, was.StartLine, 0});
  });
}

}  // namespace qv
