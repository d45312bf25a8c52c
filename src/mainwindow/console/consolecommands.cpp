/*
 * Runs two kinds of console program for the main frame and routes their text into the output pane.
 * One StdShell, made in the constructor, carries redirected tools into the Console page. A second,
 * made on the first search, carries the find in files tool into the SearchResults page. The flags
 * m_searchRunning and m_toolRunning are the shared state: a start sets one, a ProcessComplete
 * handler or a failed start clears it, updateStop mirrors their union onto the pane's stop button,
 * and the extras.stop command reads the same union for its enabled state. Double-clicked lines in
 * either page are parsed back into a line number, and for search hits a file, then selected in the
 * active document.
 */
#include "mainwindow/console/consolecommands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include <optional>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/processrunner.h"
#include "core/prompt.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "external/findrun.h"
#include "external/frmfindinfiles.h"
#include "external/stdshell.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/outputpane.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
// Appended instead of an exit code when the shell reports stopped(), so the page shows that the
// run was cut short.
const QString kStopped = QStringLiteral("\r\nStopped.");

// Gives a comparable form of a path, so that two spellings of one file compare equal. For an
// existing file this is the canonical path, with links and dot segments resolved. For a missing
// file canonicalFilePath returns empty, so the cleaned text is used instead.
QString sameFile(const QString &path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}
}  // namespace

ConsoleCommands::ConsoleCommands(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("consoleCommands"));
  m_shellClass = new StdShell(this);
  OutputPages &output = m_frame.output();
  // A tool's output text and error text both go to the Console page, in the order they arrive.
  const auto toConsole = [this](const QString &text) { m_frame.output().append(OutputPage::Console, text); };
  connect(m_shellClass, &StdShell::ConsoleOutput, this, toConsole);
  connect(m_shellClass, &StdShell::ConsoleError, this, toConsole);
  connect(m_shellClass, &StdShell::ProcessComplete, this, &ConsoleCommands::toolFinished);
  output.setLineHandler(OutputPage::SearchResults, [this](const QString &line) { searchLineClicked(line); });
  output.setLineHandler(OutputPage::Console, [this](const QString &line) { consoleLineClicked(line); });

  CommandRegistry &commands = *m_frame.commands();
  commands
      .add(QStringLiteral("extras.findInFiles"), QStringLiteral("Find in files..."),
           [this] { findInFiles(); })
      .procedure(QStringLiteral("mnuExtrasFindInFiles_Click"));
  // Stop is enabled while either program runs, because the test is the union of both flags.
  commands.add(QStringLiteral("extras.stop"), QStringLiteral("Stop"), [this] { stop(); })
      .enabledWhen([this] { return m_searchRunning || m_toolRunning; })
      .procedure(QStringLiteral("mnuExtrasStop_Click"));
  QToolButton *stopButton = m_frame.outputPane()->stopButton();
  // The pane's button triggers the registered command rather than calling stop() itself, so a
  // click runs the same command as Extras > Stop.
  connect(stopButton, &QToolButton::clicked, this,
          [this] { m_frame.commands()->trigger(QStringLiteral("extras.stop")); });
}

ConsoleCommands::~ConsoleCommands() = default;

// Finds the instance by the object name set in the constructor, looking only at the frame's direct
// children. It returns nullptr when none has been made for this frame.
ConsoleCommands *ConsoleCommands::of(frmMain &frame) {
  return frame.findChild<ConsoleCommands *>(QStringLiteral("consoleCommands"), Qt::FindDirectChildrenOnly);
}

// The name is appended straight to programDir, so programDir must already end with a separator.
QString ConsoleCommands::trawlPath() { return appPaths().programDir + QStringLiteral("trawl"); }

void ConsoleCommands::setToolRunning(bool running) {
  m_toolRunning = running;
  updateStop();
}

void ConsoleCommands::updateStop() {
  m_frame.outputPane()->stopButton()->setEnabled(m_searchRunning || m_toolRunning);
}

void ConsoleCommands::findInFiles() {
  // A second search is refused while one runs, because a single m_findShell carries every search.
  if (m_searchRunning) {
    Prompt(
        QStringLiteral("This Program still searches in files.\r\nWait until it's finished and try it again."),
        PromptIcon::Critical);
    return;
  }
  const QString tool = trawlPath();
  // This check comes before the dialog, so the user never fills it in for a tool that cannot run.
  if (!QFileInfo(tool).isFile()) {
    Prompt(QStringLiteral("The file '%1' doesn't exist.\r\nThis file is necessary to search in files.")
               .arg(tool),
           PromptIcon::Critical);
    return;
  }
  Procedure proc(kModule, QStringLiteral("mnuExtrasFindInFiles_Click"));
  // The busy pointer is held in an optional so it can be dropped with reset() before each modal
  // step (the dialog, a prompt) and raised again with emplace() for the work in between.
  std::optional<BusyPointer> busy(std::in_place);
  // Written into the profile: the program's folder may belong to someone else, and two users
  // searching at once must not share one file.
  const QString configFile = appPaths().profileDir + QStringLiteral("ff.cfg");
  const WebProject &project = *m_frame.project();
  frmFindInFiles dialog(&m_frame, !project.ProjectName().isEmpty(),
                        appPaths().profileDir + QStringLiteral("ffpaths.dat"));
  busy.reset();
  dialog.exec();
  if (dialog.Cancel()) {
    m_frame.focusActiveDocument();
    return;
  }
  busy.emplace();
  // FindConfigText of what dialog.run returns for the project's files is written to configFile,
  // the file that trawl is later given after -cf.
  proc.step([&] {
    FileError error;
    // The file is replaced whole, never deleted first: a failed write leaves the last run's.
    if (!WriteFileAtomically(configFile, FindConfigText(dialog.run(project.ProjectFiles())), &error))
      throw QvError(error.description, error.number);
  });
  // When proc.left() reports true, the search ends here, before the output is touched or trawl is
  // started.
  if (proc.left()) return;
  OutputPane &pane = *m_frame.outputPane();
  proc.step([&] {
    if (dialog.clearOutputFirst()) pane.clear(OutputPage::SearchResults);
  });
  // The search shell is created on the first search and kept for later ones. Its signals are
  // connected only at creation, so a repeated search does not append its output twice.
  if (!m_findShell) {
    m_findShell = new StdShell(this);
    connect(m_findShell, &StdShell::ConsoleOutput, this,
            [this](const QString &text) { m_frame.output().append(OutputPage::SearchResults, text); });
    connect(m_findShell, &StdShell::ProcessComplete, this, &ConsoleCommands::searchFinished);
  }
  pane.showPage(OutputPage::SearchResults);
  m_frame.setStatusText(StatusPanel::Browser, QStringLiteral("Searching in files..."));
  busy.reset();
  // The flag is set before Execute, so it is already true whenever searchFinished runs to clear
  // it.
  m_searchRunning = true;
  updateStop();
  QString failure;
  // Error is heard only while Execute runs. Its text is captured into the local failure for the
  // prompt below. The connection is removed straight after, because the lambda holds a reference
  // to that stack variable.
  const QMetaObject::Connection heard = connect(m_findShell, &StdShell::Error, this,
                                                [&failure](qint64, const QString &text) { failure = text; });
  const bool started = m_findShell->Execute(tool, {QStringLiteral("-cf"), configFile});
  disconnect(heard);
  m_frame.focusActiveDocument();
  if (started) return;
  // No end will be reported for a program that never started.
  m_searchRunning = false;
  updateStop();
  m_frame.setStatusText(StatusPanel::Browser, QString());
  Prompt(QStringLiteral("The program '%1' could not be started.\r\n%2").arg(tool, failure),
         PromptIcon::Critical);
}

void ConsoleCommands::stop() {
  // Any page other than Console counts as the search's page. Example: with SearchResults in front
  // and both programs running, the search is terminated and the tool keeps going. With Console in
  // front and only the search running, the idle tool shell is skipped and the search is stopped.
  const bool searchFirst = m_frame.outputPane()->currentPage() != OutputPage::Console;
  StdShell *shells[] = {searchFirst ? m_findShell : m_shellClass, searchFirst ? m_shellClass : m_findShell};
  for (StdShell *shell : shells) {
    if (!shell || !shell->running()) continue;
    int exitCode = 0;
    // At most one program is stopped per call, and exitCode is not read afterwards.
    shell->Terminate(exitCode);
    return;
  }
}

void ConsoleCommands::searchFinished() {
  // The stopped() test tells a run ended by stop() from one that finished on its own, so the
  // marker is written only after a stop.
  if (m_findShell->stopped()) m_frame.output().append(OutputPage::SearchResults, kStopped);
  m_frame.setStatusText(StatusPanel::Browser, QString());
  m_searchRunning = false;
  updateStop();
}

// Example: a tool that ends by itself with code 2 adds "\r\nExitcode: 2" to the Console page,
// while one ended by stop() adds "\r\nStopped." instead.
void ConsoleCommands::toolFinished(int exitCode) {
  m_frame.output().append(OutputPage::Console, m_shellClass->stopped()
                                                   ? kStopped
                                                   : QStringLiteral("\r\nExitcode: %1").arg(exitCode));
  m_frame.setStatusText(StatusPanel::Browser, QString());
  // This goes through setToolRunning so that the stop button is updated as well.
  setToolRunning(false);
}

void ConsoleCommands::searchLineClicked(const QString &line) {
  // Names the tool printed relative to where it ran.
  const QDir ranIn(startFolder());
  // The test passed in lets ParseHitLine check candidate names against files that exist in that
  // folder.
  const std::optional<HitPlace> hit = ParseHitLine(
      line, [&ranIn](const QString &name) { return QFileInfo(ranIn.absoluteFilePath(name)).isFile(); });
  if (!hit) return;
  const QString file = ranIn.absoluteFilePath(hit->file);
  // The file is loaded before the selection is made. selectLineInActiveDocument then checks that
  // the document in front really is that file.
  m_frame.LoadNewDoc(file, false, false, QString());
  selectLineInActiveDocument(hit->line, file);
}

void ConsoleCommands::consoleLineClicked(const QString &line) {
  // No line can be parsed without an output rule, so clicks are ignored until whoever starts a
  // tool sets one.
  if (m_outputRule.isEmpty()) return;
  const int number = RuleLineNumber(line, m_outputRule);
  // Only numbers from 1 upward jump. No file is compared, so the jump goes to whatever document is
  // active.
  if (number > 0) selectLineInActiveDocument(number, QString());
}

void ConsoleCommands::selectLineInActiveDocument(int line, const QString &file) {
  frmDocument *doc = m_frame.activeForm();
  if (!doc || !doc->editor()) return;
  // A file that did not open leaves another document in front, which is not the one meant.
  if (!file.isEmpty() && sameFile(doc->Filename()) != sameFile(file)) return;
  doc->editor()->SelectLine(line - 1);
  m_frame.activateWindow();
  m_frame.focusActiveDocument();
}

}  // namespace qv
