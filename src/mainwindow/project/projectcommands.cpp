/*
 * Registers the Project, Extras and View > Explorer commands with the frame's command registry and
 * carries out opening, saving, clearing and closing of the web project. The constructor ties each
 * command's enabled or checked state to the project or frame, hands the lifecycle its project
 * opener and saver and the frame its settler, and follows the frame's load and unload signals for
 * the explorer. OpenProject clears the old project, reads the file and passes its members through
 * addMembers, which keeps m_opening set so that a nested open is ignored; reportMissing then sums
 * up the members left out. The explorer dock and the project link report are made only when first
 * needed and held through QPointer, so a deleted window reads as null.
 */
#include "mainwindow/project/projectcommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <limits>

#include "controls/twips.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/explorer/frmdock.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/project/frmchecklinks.h"
#include "mainwindow/project/frmcheckprojectlinks.h"
#include "mainwindow/project/frmprojoptions.h"
#include "project/projectfile.h"
#include "project/projectlinkcheck.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");
const QString kFilter = QStringLiteral("Quorvel Projects (*.qvp)|*.qvp");
const QString kExtension = QStringLiteral("qvp");
// How often a long opening lets the bar and the tree be painted.
constexpr qint64 kPaintEveryMs = 100;
// How many missing members the message names; the rest are counted.
constexpr int kMissingListed = 200;

QString modifiedQuestion(const QString &name) {
  return QStringLiteral("The File '") + name + QStringLiteral("' is modified, would you like to save it?");
}
}  // namespace

ProjectCommands::ProjectCommands(DocLifecycle &lifecycle)
    : QObject(&lifecycle),
      m_life(lifecycle),
      m_frame(lifecycle.frame()),
      m_project(*lifecycle.frame().project()) {
  setObjectName(QStringLiteral("ProjectCommands"));
  CommandRegistry &commands = *m_frame.commands();
  // Each command made here calls the given member function on this object and is tagged with the
  // procedure "ProjectCommands"; the Command is returned so the caller can chain enabledWhen or
  // checkedWhen.
  const auto add = [&](const char *id, const char *caption, void (ProjectCommands::*command)()) -> Command & {
    return commands
        .add(QLatin1String(id), QString::fromLatin1(caption), [this, command] { (this->*command)(); })
        .procedure(QStringLiteral("ProjectCommands"));
  };
  // Shared by Close, Save, Save as and the project link check, which are all off while the project
  // has no members.
  const auto hasFiles = [this] { return !m_project.ProjectFiles().isEmpty(); };
  commands
      .add(QStringLiteral("project.open"), QStringLiteral("Open..."),
           [this] {
             const FileChoice choice =
                 DLG_Open(&m_frame, kFilter, QString(), kExtension, ofn::FileMustExist | ofn::HideReadOnly,
                          QStringLiteral("Open Project"), 1, QString());
             if (!choice.chosen) return;
             m_frame.LoadNewDoc(choice.fileName, false, false, QString());
             m_frame.UpdateRecentFiles(choice.fileName);
           })
      .procedure(QStringLiteral("OpenProject"));
  // Enabled only while the project settings name an index file, so the command never tries to load
  // an empty path.
  add("project.loadIndex", "Load Indexfile", &ProjectCommands::loadIndexFile).enabledWhen([this] {
    return !m_project.PSIndexFile().isEmpty();
  });
  add("project.close", "Close", &ProjectCommands::closeProject).enabledWhen(hasFiles);
  add("project.save", "Save", &ProjectCommands::saveProject).enabledWhen(hasFiles);
  add("project.saveAs", "Save as...", &ProjectCommands::saveProjectAs).enabledWhen(hasFiles);
  add("project.addFiles", "Add File...", &ProjectCommands::addFiles);
  add("project.options", "Projectoptions...", &ProjectCommands::showOptions);

  // The Extras menu starts with the link checker; the other extras join it as they come.
  add("extras.checkLinks", "Check Links...", &ProjectCommands::checkLinks).enabledWhen([this] {
    return m_frame.activeForm() != nullptr;
  });
  add("extras.checkProjectLinks", "Check Links in Project...", &ProjectCommands::checkProjectLinks)
      .enabledWhen(hasFiles);
  add("extras.useServer", "Use Serveraddress", &ProjectCommands::toggleServerAddress).checkedWhen([this] {
    return UsesServerAddress(m_project);
  });
  add("view.explorer", "Explorer", &ProjectCommands::toggleExplorer).checkedWhen([this] {
    return m_explorer && m_explorer->isVisible();
  });
  // When the frame loads its tool windows, the explorer appears only if the settings recorded it
  // as shown.
  connect(&m_frame, &frmMain::loadingToolWindows, this, [this] {
    if (keys::ExplorerShow.flag()) showExplorer();
  });
  // Before the frame unloads, a visible explorer is closed with the closed-by-program flag set
  // first; a hidden or never-made explorer is left alone.
  connect(&m_frame, &frmMain::unloading, this, [this] {
    if (!m_explorer || !m_explorer->isVisible()) return;
    m_explorer->setClosedByProgram(true);
    m_explorer->close();
  });

  // The lifecycle and the frame reach the project through these callbacks only, so they need no
  // knowledge of this class.
  m_life.setProjectOpener([this](const QString &path) { OpenProject(path); });
  m_life.setProjectSaver([this](const QString &path) { SaveProject(path); });
  m_frame.setProjectSettler([this] { return settleProject(); });
}

// An unnamed or saved project passes without a question. Yes saves under the current name and
// passes only if that write succeeded, No lets the changes go, and Cancel keeps the project.
bool ProjectCommands::mayLeave() {
  if (m_project.ProjectName().isEmpty() || m_project.ProjectSaved()) return true;
  const PromptAnswer answer =
      Prompt(modifiedQuestion(m_project.ProjectName()), PromptIcon::Question, PromptButtons::YesNoCancel);
  if (answer == PromptAnswer::Cancel) return false;
  if (answer == PromptAnswer::Yes) return SaveProject(m_project.ProjectName());
  return true;
}

bool ProjectCommands::settleProject() {
  // Starts true, so if the step ends before mayLeave returns, the caller goes on as if the project
  // was let go.
  bool leave = true;
  Procedure proc(kModule, QStringLiteral("settleProject"));
  proc.step([&] { leave = mayLeave(); });
  return leave;
}

bool ProjectCommands::SaveProject(const QString &path) {
  bool saved = false;
  Procedure proc(kModule, QStringLiteral("SaveProject"));
  // With no members, a message is shown and nothing is written. A failed write throws QvError with
  // errFileAccess inside the step, and saved stays false.
  proc.step([&] {
    if (m_project.ProjectFiles().isEmpty()) {
      Prompt(QStringLiteral("This project contains no files.") + kCrLf +
                 QStringLiteral("Add some files to this project, then you can save it."),
             PromptIcon::Critical);
      return;
    }
    BusyPointer busy;
    // The old file stays whole until the new one is complete.
    FileError error;
    if (!WriteFileAtomically(path, WriteProjectFile({m_project.ProjectFiles(), m_project.settings()}),
                             &error))
      throw QvError(QStringLiteral("The project '%1' can't be written: %2").arg(path, error.description),
                    errFileAccess);
    // Marked saved and renamed only after a complete write, so a Save as to a path that fails
    // keeps the old name and state.
    m_project.setProjectSaved(true);
    m_project.setProjectName(path);
    if (m_explorer) m_explorer->refreshProject();
    saved = true;
  });
  return saved;
}

bool ProjectCommands::ClearProject() {
  // Documents close first; if any stays open, the project is not touched and false is returned.
  if (!m_frame.closeDocuments()) return false;
  m_project.clearProject();
  return true;
}

bool ProjectCommands::OpenProject(const QString &path) {
  bool opened = false;
  Procedure proc(kModule, QStringLiteral("OpenProject"));
  proc.step([&] {
    // A request that comes while addMembers lets events be handled during an open is dropped and
    // returns false.
    if (m_opening) return;
    BusyPointer busy;
    // The old project must be let go and every document closed, in that order; if either refuses,
    // the old project stays.
    if (!mayLeave() || !ClearProject()) return;
    const QFileInfo info(path);
    // The canonical path is empty when the file does not exist, so the absolute path is used
    // instead and the name is still a full path.
    const QString name =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    m_project.setProjectName(name);
    m_frame.UpdateRecentFiles(name);
    // Set before the file is read: an unreadable or unsupported file still returns true, leaving
    // an empty project under the new name.
    opened = true;
    // The explorer must exist before addMembers, which calls beginFilling on it without a null
    // check.
    if (!m_explorer || !m_explorer->isVisible()) showExplorer();
    m_explorer->refreshProject();
    m_explorer->showPage(frmDock::Page::Project);
    // With nothing else open the tree takes the keyboard, so its files open with the arrows and
    // Return; later, as a frame that is still loading cannot give it yet.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_explorer && !m_frame.activeForm()) m_explorer->projectTree()->setFocus();
        },
        Qt::QueuedConnection);

    QFile file(name);
    std::optional<ProjectFileRead> content;
    if (file.open(QIODevice::ReadOnly)) content = ReadProjectFile(file.readAll());
    file.close();
    if (!content) {
      Prompt(QStringLiteral("This Fileformat is not supported.") + kCrLf +
                 QStringLiteral("Can't load this File"),
             PromptIcon::Critical);
      // An empty project from a bad file is marked saved, so leaving it asks no question.
      m_project.setProjectSaved(true);
      return;
    }
    m_project.setSettings(content->settings);
    QStringList firstMissing;
    const qsizetype missing = addMembers(content->files, firstMissing);
    // Members left out make the project unsaved, because the file on disk still lists them while
    // the project in memory does not.
    m_project.setProjectSaved(missing == 0);
    if (QAction *save = m_frame.docButton(QStringLiteral("Save"))) save->setEnabled(true);
    reportMissing(firstMissing, missing);
  });
  return opened;
}

qsizetype ProjectCommands::addMembers(const ProjectFilePaths &paths, QStringList &firstMissing) {
  // The bar and the tree are painted while the members are read; the user's keys and clicks
  // wait until the project is whole.
  const QScopedValueRollback<bool> opening(m_opening, true);
  StatusPanels *status = m_frame.statusPanels();
  // The progress bar and the loop count in int, so a list longer than the int range is cut at its
  // maximum and the paths after that are not added.
  const int count = static_cast<int>(qMin<qsizetype>(paths.size(), std::numeric_limits<int>::max()));
  status->beginProgress(count);
  m_explorer->beginFilling();
  // Filling and progress are ended even when adding a member throws.
  const auto finish = qScopeGuard([&] {
    m_explorer->endFilling();
    status->endProgress();
  });
  QElapsedTimer sincePaint;
  sincePaint.start();
  qsizetype missing = 0;
  for (int i = 0; i < count; ++i) {
    // Joining looks at the disk once; a path that did not join names no file, or one listed
    // twice.
    const QString member = paths.at(i);
    m_frame.AddProjFile(member);
    // Because of the &&, missing is counted only for a member that did not join, and names stop
    // being collected after 200. For example, 250 absent files give missing 250 with the first 200
    // listed.
    if (!m_project.IsInProject(member) && ++missing <= kMissingListed) firstMissing << member;
    status->setProgress(i + 1);
    // Events are handled at most once every 100 ms and only while the bar is shown. Input and
    // socket notifiers are excluded, so clicks, keys and socket reads wait until the open is done.
    if (status->progressShown() && sincePaint.elapsed() >= kPaintEveryMs) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                      QEventLoop::ExcludeSocketNotifiers);
      sincePaint.restart();
    }
  }
  return missing;
}

void ProjectCommands::reportMissing(const QStringList &firstMissing, qsizetype missing) {
  if (missing == 0) return;
  // A single missing file gets its own message naming it.
  if (missing == 1) {
    Prompt(QStringLiteral("The File '") + firstMissing.first() + QStringLiteral("' doesn't exist.") + kCrLf +
               QStringLiteral("This file will be removed from your project."),
           PromptIcon::Exclamation);
    return;
  }
  // A project whose folder moved misses every member: one message names them in a list that
  // scrolls, instead of one box each.
  QStringList shown = firstMissing;
  // Continuing the example of 250 missing with 200 listed, the details hold 200 names followed by
  // "... and 50 more.".
  if (missing > firstMissing.size())
    shown << QStringLiteral("... and %1 more.").arg(missing - firstMissing.size());
  PromptRequest request;
  request.text = QStringLiteral("%1 Files of this project don't exist.").arg(missing) + kCrLf +
                 QStringLiteral("These files will be removed from your project.");
  request.icon = PromptIcon::Exclamation;
  request.details = shown.join(QLatin1Char('\n'));
  Prompt(request);
}

void ProjectCommands::closeProject() {
  Procedure proc(kModule, QStringLiteral("closeProject"));
  proc.step([&] {
    // ClearProject keeps the name, so a close that went through clears it here; if a document
    // refuses to close, nothing changes.
    if (!ClearProject()) return;
    m_project.setProjectName(QString());
    if (m_explorer) m_explorer->refreshProject();
  });
}

void ProjectCommands::saveProject() {
  // An unnamed project goes through Save as, so Save never writes to an empty path.
  if (m_project.ProjectName().isEmpty()) {
    saveProjectAs();
    return;
  }
  SaveProject(m_project.ProjectName());
}

void ProjectCommands::saveProjectAs() {
  Procedure proc(kModule, QStringLiteral("saveProjectAs"));
  proc.step([&] {
    const FileChoice choice =
        DLG_Save(&m_frame, kFilter, m_project.ProjectName(), kExtension,
                 ofn::OverwritePrompt | ofn::HideReadOnly, QStringLiteral("Save Project as"), 1, QString());
    if (!choice.chosen) return;
    // The recent-files list is updated only when the write succeeded.
    if (SaveProject(choice.fileName)) m_frame.UpdateRecentFiles(choice.fileName);
  });
}

void ProjectCommands::addFiles() {
  Procedure proc(kModule, QStringLiteral("addFiles"));
  proc.step([&] {
    const FileChoice choice = DLG_Open(&m_frame, QStringLiteral("All Files (*.*)|*.*"), QString(), QString(),
                                       ofn::AllowMultiSelect | ofn::FileMustExist | ofn::HideReadOnly,
                                       QStringLiteral("Add Files"), 1, QString());
    if (!choice.chosen) return;
    // A single choice may come only in fileName, so that is used when fileNames is empty.
    const QStringList files = choice.fileNames.isEmpty() ? QStringList(choice.fileName) : choice.fileNames;
    for (const QString &file : files) {
      // A file already in the project is reported and skipped, and the other chosen files are
      // still added.
      if (m_project.IsInProject(file))
        Prompt(QStringLiteral("The File '") + file + QStringLiteral("' is already a member of the project."),
               PromptIcon::Critical);
      else
        m_frame.AddProjFile(file);
    }
  });
}

void ProjectCommands::loadIndexFile() {
  Procedure proc(kModule, QStringLiteral("loadIndexFile"));
  proc.step([&] {
    const QString index = m_project.PSIndexFile();
    if (!index.isEmpty()) m_frame.LoadNewDoc(index, false, false, QString());
  });
}

frmDock *ProjectCommands::explorer(bool create) {
  if (!m_explorer && create) {
    BusyPointer busy;
    // Made hidden, with a callback through which the dock saves the project using SaveProject.
    m_explorer = new frmDock(m_frame, [this](const QString &path) { return SaveProject(path); });
    m_explorer->hide();
  }
  return m_explorer;
}

void ProjectCommands::showExplorer() {
  Procedure proc(kModule, QStringLiteral("showExplorer"));
  proc.step([&] {
    frmDock *dock = explorer(true);
    const long side = keys::ExplorerAlign.number();
    // The stored side 1 is top, 2 is bottom and 4 is right; any other value, stored or missing,
    // docks on the left.
    const Qt::DockWidgetArea area = side == 1   ? Qt::TopDockWidgetArea
                                    : side == 2 ? Qt::BottomDockWidgetArea
                                    : side == 4 ? Qt::RightDockWidgetArea
                                                : Qt::LeftDockWidgetArea;
    m_frame.addDockWidget(area, dock);
    // Sizes and positions are stored in twips and turned into pixels here.
    const int width = TwipsToPixels(keys::ExplorerWidth.number());
    const int height = TwipsToPixels(keys::ExplorerHeight.number());
    if (keys::ExplorerDocked.flag()) {
      dock->setFloating(false);
      dock->show();
      const bool across = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
      // A docked explorer takes at most half of the frame.
      m_frame.resizeDocks({dock},
                          {across ? qMin(height, m_frame.height() / 2) : qMin(width, m_frame.width() / 2)},
                          across ? Qt::Vertical : Qt::Horizontal);
    } else {
      dock->setFloating(true);
      // The floating position is stored relative to the frame's top-left corner and mapped to
      // screen coordinates.
      const QPoint at = m_frame.mapToGlobal(
          QPoint(TwipsToPixels(keys::ExplorerLeft.number()), TwipsToPixels(keys::ExplorerTop.number())));
      dock->setGeometry(QRect(at, QSize(width, height)));
      dock->show();
    }
  });
}

void ProjectCommands::toggleExplorer() {
  if (m_explorer && m_explorer->isVisible()) {
    m_explorer->close();
    return;
  }
  showExplorer();
}

void ProjectCommands::checkLinks() {
  Procedure proc(kModule, QStringLiteral("checkLinks"));
  proc.step([&] {
    frmDocument *doc = m_frame.activeForm();
    if (!doc) return;
    // The dialog lives on the stack: the check starts before exec, and everything is gone when the
    // modal dialog closes.
    frmCheckLinks checker(&m_frame, *doc);
    checker.check();
    checker.exec();
  });
}

frmCheckProjectLinks *ProjectCommands::linkReport() const { return m_linkReport; }

void ProjectCommands::checkProjectLinks() {
  Procedure proc(kModule, QStringLiteral("checkProjectLinks"));
  proc.step([&] {
    // One report window is reused. WA_DeleteOnClose deletes it when closed and the QPointer turns
    // null, so the next call builds a new one.
    if (!m_linkReport) {
      // Built anew for every run. Open documents with a file name give their current editor text
      // keyed by that name, so unsaved edits are checked.
      const auto pages = [this] {
        frmCheckProjectLinks::Pages run;
        run.pages = LinkCheckPages(m_project.ProjectFiles());
        // What the editor holds is what the user sees, saved or not.
        for (QMdiSubWindow *window : m_frame.documentWindows())
          if (auto *doc = qobject_cast<frmDocument *>(window->widget()); doc && !doc->Filename().isEmpty())
            run.openTexts.insert(doc->Filename(), doc->editor()->Text());
        return run;
      };
      // Returns null unless the page just loaded is the active document afterwards, for example
      // when loading failed.
      const auto open = [this](const QString &path) -> frmDocument * {
        m_frame.LoadNewDoc(path, false, false, QString());
        frmDocument *doc = m_frame.activeForm();
        if (!doc || doc->Filename() != path) return nullptr;
        m_frame.activateWindow();
        m_frame.focusActiveDocument();
        return doc;
      };
      m_linkReport = new frmCheckProjectLinks(&m_frame, pages, open);
      m_linkReport->setAttribute(Qt::WA_DeleteOnClose);
      // When the report finishes, the keyboard goes back to the active document.
      connect(m_linkReport, &QDialog::finished, &m_frame, [this] { m_frame.focusActiveDocument(); });
    }
    m_linkReport->show();
    m_linkReport->raise();
    m_linkReport->activateWindow();
    // Each choice of the command runs the check again, in a new window or in the one already open.
    m_linkReport->check();
  });
}

void ProjectCommands::toggleServerAddress() {
  Procedure proc(kModule, QStringLiteral("toggleServerAddress"));
  proc.step([&] { ToggleServerAddress(m_project); });
}

void ProjectCommands::showOptions() {
  Procedure proc(kModule, QStringLiteral("showOptions"));
  proc.step([&] {
    frmProjOptions options(&m_frame, m_project);
    options.exec();
  });
}

}  // namespace qv
