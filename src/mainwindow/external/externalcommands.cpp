/*
 * Registers the View menu's external-program commands and the Extras menu's tools in the frame's
 * command registry, and carries them out. Each program item is enabled only while its name setting
 * is non-empty, and it takes its caption from that setting each time the View menu opens. The
 * browser commands pass the active document to the browser as a file URL of a copy written for it.
 * The TinyWeb server object is made on first use and stopped when the frame signals unloading.
 */
#include "mainwindow/external/externalcommands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryFile>
#include <QUrl>

#include "core/desktop.h"
#include "core/errorreport.h"
#include "core/paths.h"
#include "core/processrunner.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/startup.h"
#include "document/frmdocument.h"
#include "external/programcall.h"
#include "external/programsearch.h"
#include "external/rundialog.h"
#include "external/tinyweb.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");

// Used both when a program's call comes out empty and when starting it fails, so the user sees the
// same message in either case.
void programMissing() {
  Prompt(QStringLiteral("This Program doesn't exist.") + kCrLf +
             QStringLiteral("Check the Path to this Program in the Options Dialog."),
         PromptIcon::Critical);
}

// A program item of the View menu: its command id, its settings and its caption without a name.
struct ProgramItem {
  QString id;
  SettingKey name;
  QString fixedCaption;
};

// Builds five items in a fixed order: browser slots 0 to 2 at indices 0 to 2, then FTP at 3 and
// graphics at 4. addViewCommands reaches items by these indices, so inserting an item shifts them.
// For example, slot 0 gets the id "view.externalBrowser.1".
QVector<ProgramItem> programItems() {
  QVector<ProgramItem> items;
  for (int slot = 0; slot < 3; ++slot)
    items.append({QStringLiteral("view.externalBrowser.%1").arg(slot + 1), keys::browserName(slot),
                  QStringLiteral("Extetrnal Browser%1").arg(slot + 1)});
  items.append({QStringLiteral("view.ftpProgram"), keys::FtpProgramName, QStringLiteral("FTP Program")});
  items.append(
      {QStringLiteral("view.graphicsProgram"), keys::GraphicsProgramName, QStringLiteral("Graphicprogram")});
  return items;
}
}  // namespace

ExternalCommands::ExternalCommands(frmMain &frame)
    : QObject(&frame), m_frame(frame), m_commands(*frame.commands()) {
  addViewCommands();
  addExtrasCommands();
  // Without a View menu in the registry, the items keep their fixed captions.
  if (QMenu *view = m_commands.menu(QStringLiteral("View")))
    connect(view, &QMenu::aboutToShow, this, &ExternalCommands::showProgramNames);
  // The server ends with the program, before the frame's windows go.
  connect(&m_frame, &frmMain::unloading, this, [this] {
    int exitCode = 0;
    // There is nothing to stop if TinyWeb was never switched on, because the server object only
    // exists after the first switch.
    if (m_tinyWeb) m_tinyWeb->StopTiny(exitCode);
  });
}

void ExternalCommands::addViewCommands() {
  const QVector<ProgramItem> items = programItems();
  for (int slot = 0; slot < 3; ++slot)
    m_commands.add(items.at(slot).id, items.at(slot).fixedCaption, [this, slot] { externalBrowser(slot); })
        .procedure(QStringLiteral("mnuViewExt_Click"));
  m_commands.add(items.at(3).id, items.at(3).fixedCaption, [this] { ftpProgram(); })
      .procedure(QStringLiteral("mnuViewFTP_Click"));
  m_commands.add(items.at(4).id, items.at(4).fixedCaption, [this] { graphicsProgram(); })
      .procedure(QStringLiteral("mnuViewGrafProg_Click"));
  // The enabled test reads the name setting each time it runs, not the program path. A copy of the
  // key is captured so the lambda still works after the item vector is gone.
  for (const ProgramItem &item : items) {
    const SettingKey name = item.name;
    m_commands.find(item.id)->enabledWhen([name] { return !name.read().isEmpty(); });
  }
}

void ExternalCommands::showProgramNames() {
  for (const ProgramItem &item : programItems()) {
    const QString name = item.name.read();
    // An empty name falls back to the fixed caption, for example "FTP Program".
    m_commands.action(item.id)->setText(name.isEmpty() ? item.fixedCaption : name);
  }
}

void ExternalCommands::addExtrasCommands() {
  Command &tiny = m_commands.add(QStringLiteral("extras.tinyWeb"), QStringLiteral("Start TinyWeb"),
                                 [this] { switchTinyWeb(); });
  tiny.procedure(QStringLiteral("mnuExtrasTW_Click"));
  m_commands
      .add(QStringLiteral("extras.defaultApplication"), QStringLiteral("Default Application"),
           [this] { defaultApplication(); })
      .enabledWhen([this] {
        const frmDocument *doc = m_frame.activeForm();
        return doc && !doc->Filename().isEmpty();
      })
      .procedure(QStringLiteral("mnuToolsDefApp_Click"));
  m_commands.add(QStringLiteral("extras.run"), QStringLiteral("Run..."), [this] { runDialog(); })
      .procedure(QStringLiteral("mnuToolsLaunch_Click"));
  m_commands
      .add(QStringLiteral("extras.findFile"), QStringLiteral("Find File/Folder"), [this] { findFile(); })
      .procedure(QStringLiteral("mnuToolsFindFile_Click"));
}

// Writes the active document to a copy for a browser to load. A saved document's copy sits next to
// its file, named "~qv_" plus the file name. An untitled document goes to a new temporary file.
// The path is passed to AddTempFile before saving. The result is empty when there is no document,
// the temporary file won't open, or the save fails.
QString ExternalCommands::browserCopy() {
  frmDocument *doc = m_frame.activeForm();
  if (!doc) return {};
  QString path;
  if (!doc->Filename().isEmpty()) {
    path = ExtractPath(doc->Filename()) + QStringLiteral("~qv_") + ExtractFilename(doc->Filename());
  } else {
    // Made here, by name no other program could have taken first.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("qv_XXXXXX.htm")));
    // The file is kept after this QTemporaryFile object goes out of scope at the end of the block.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    path = file.fileName();
  }
  AddTempFile(path);
  return doc->SaveCopy(path) ? path : QString();
}

void ExternalCommands::externalBrowser(int slot) {
  const QString command = keys::browserProgram(slot).read();
  // The configured command is checked before any copy is written, so a missing browser leaves no
  // file behind.
  if (programCall(command).isEmpty()) return programMissing();
  QStringList address;
  if (m_frame.activeForm()) {
    const QString copy = browserCopy();
    if (copy.isEmpty()) return;
    // Without an active document, the browser starts with no address.
    address << QUrl::fromLocalFile(copy).toString(QUrl::FullyEncoded);
  }
  if (!startProgram(programCall(command, QString(), address))) programMissing();
}

void ExternalCommands::ftpProgram() {
  const frmDocument *doc = m_frame.activeForm();
  // An absent document passes an empty file name.
  const QString file = doc ? GetShortFileName(doc->Filename()) : QString();
  if (!startProgram(programCall(keys::FtpProgram.read(), file))) programMissing();
}

void ExternalCommands::graphicsProgram() {
  if (!startProgram(programCall(keys::GraphicsProgram.read()))) programMissing();
}

void ExternalCommands::defaultApplication() {
  const frmDocument *doc = m_frame.activeForm();
  if (!doc || doc->Filename().isEmpty()) return;
  const QString file = doc->Filename();
  // Without an application for the file's type the desktop may still offer its choice of one.
  if (desktop().openFile(file) || desktop().chooseApplicationFor(file)) return;
  Prompt(QStringLiteral("There is no program on this system to open '") + file + QStringLiteral("'."),
         PromptIcon::Critical);
}

void ExternalCommands::runDialog() {
  {
    // The dialog is scoped so that it is destroyed before focus goes back to the document.
    RunDialog dialog(&m_frame);
    dialog.exec();
  }
  m_frame.focusActiveDocument();
}

void ExternalCommands::findFile() {
  const frmDocument *doc = m_frame.activeForm();
  // The search starts in the active document's folder, or in the home folder when the document is
  // untitled or there is none.
  const QString folder =
      doc && !doc->Filename().isEmpty() ? QFileInfo(doc->Filename()).absolutePath() : QDir::homePath();
  const FoundProgram search = FindFileSearch();
  bool started = false;
  if (!search.command.isEmpty()) {
    // gnome-search-tool takes the folder as "--path=<folder>"; any other search program gets the
    // bare folder as its argument.
    const bool gnomeSearch = QFileInfo(search.command).fileName() == QLatin1String("gnome-search-tool");
    started = startProgram(
        ProgramCall{search.command, {gnomeSearch ? QStringLiteral("--path=") + folder : folder}});
  }
  // If no search program is found or it fails to start, the file manager is opened at the folder;
  // failing that, a message is shown.
  if (!started) started = desktop().revealFolder(folder);
  if (!started)
    Prompt(QStringLiteral("There is no file search and no file manager installed."), PromptIcon::Critical);
}

void ExternalCommands::switchTinyWeb() {
  if (!m_tinyWeb) {
    // The object is parented to this one, and the caption connection is made only once, here.
    m_tinyWeb = new cTinyWeb(this);
    // The item says what choosing it will do, also after a server that ended by itself.
    connect(m_tinyWeb, &cTinyWeb::runningChanged, this, [this](bool running) {
      m_commands.action(QStringLiteral("extras.tinyWeb"))
          ->setText(running ? QStringLiteral("Stop TinyWeb") : QStringLiteral("Start TinyWeb"));
    });
  }
  // A running server is stopped, with its exit code shown in the message, and the command ends
  // there; otherwise a new run is started.
  if (m_tinyWeb->TinyRunning()) {
    int exitCode = 0;
    if (m_tinyWeb->StopTiny(exitCode))
      Prompt(QStringLiteral("TinyWeb was terminated successfully.") + kCrLf + QStringLiteral("Exitcode: ") +
                 QString::number(exitCode),
             PromptIcon::Information);
    else
      Prompt(QStringLiteral("Can't terminate TinyWeb, use the Taskmanager."), PromptIcon::Critical);
    return;
  }
  if (m_tinyWeb->StartTiny())
    Prompt(QStringLiteral("TinyWeb was launched successfully."), PromptIcon::Information);
  else
    Prompt(QStringLiteral("Can't launch TinyWeb."), PromptIcon::Critical);
}

}  // namespace qv
