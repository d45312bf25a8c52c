/*
 * Opens, saves, reloads, closes and prints the frame's document windows, inserts date and time
 * stamps, and opens files dropped on the frame. Its constructor builds the File menu commands and
 * document tool bar on it and hands the frame callbacks for Save as, recovery and opening
 * documents. LoadNewDoc turns files, templates and empty pages into windows: it activates a window
 * already showing the file, passes project files to the project opener, and disables the document
 * tool bar while a window is built. FileSaveAs, saveUnderName and takeName keep caption, project
 * list and recent files in step with a new name.
 */
#include "mainwindow/lifecycle/doclifecycle.h"
#include "newpages/frmnewfromtemplate.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QTabBar>
#include <QToolBar>
#include <QUrl>

#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/clock.h"
#include "core/datetimetext.h"
#include "core/docfilefilter.h"
#include "core/errorreport.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/recentfiles.h"
#include "core/settingkeys.h"
#include "core/templatetext.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/webdoc.h"
#include "html/striptags.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/lifecycle/doctoolbar.h"
#include "mainwindow/lifecycle/filemenucommands.h"
#include "mainwindow/lifecycle/filepropertiesdialog.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");
// A stray Return must not throw the user's edits away.
constexpr int kNoButton = 1;

QString missingFileText(const QString &path) {
  return QStringLiteral("The File '") + path + QStringLiteral("' doesn't exist.");
}

// One spelling per file, so that two ways of naming it find the same window.
QString samePlace(const QString &path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path stands
  // in; "docs/../a.htm" and "a.htm" from one folder give the same string.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
}  // namespace

DocLifecycle *DocLifecycle::install(frmMain &frame) {
  if (DocLifecycle *existing = frame.lifecycle()) return existing;
  auto *lifecycle = new DocLifecycle(frame);
  frame.setLifecycle(lifecycle);
  return lifecycle;
}

DocLifecycle::DocLifecycle(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("DocLifecycle"));
  m_fileMenu = new FileMenuCommands(*this);
  m_toolbar = new DocToolbar(*this);
  m_frame.setSaveAsHandler([this](frmDocument &doc) { return FileSaveAs(&doc); });
  m_frame.setRecoveryOffer([this] { offerRecovery(); });
  m_frame.setDocumentOpener([this](const frmMain::DocRequest &request) {
    LoadNewDoc(request.file, request.asTemplate, request.emptyDoc, request.extension);
  });
  m_linkFinder = [](frmDocument &doc, QString *anchor, QString *kind) {
    return doc.GetLink(anchor, 0, 0, kind);
  };
  m_frame.setAcceptDrops(true);
  // Drag-enter and drop events on the frame now pass through eventFilter below.
  m_frame.installEventFilter(this);
}

DocLifecycle::~DocLifecycle() = default;

frmDocument *DocLifecycle::activeDocument() const {
  QMdiSubWindow *w = m_frame.activeDocument();
  // A sub-window holding anything other than a frmDocument gives nullptr here and is left out of
  // documents().
  return w ? qobject_cast<frmDocument *>(w->widget()) : nullptr;
}

QList<frmDocument *> DocLifecycle::documents() const {
  QList<frmDocument *> list;
  for (QMdiSubWindow *w : m_frame.documentWindows())
    if (auto *doc = qobject_cast<frmDocument *>(w->widget())) list << doc;
  return list;
}

void DocLifecycle::LoadNewDoc(const QString &file, bool asTemplate, bool emptyDoc, const QString &extension) {
  Procedure proc(kModule, QStringLiteral("LoadNewDoc"));
  proc.step([&] {
    // The active editor's completion list is closed before any other window is opened or
    // activated.
    if (frmDocument *active = activeDocument()) active->hideCompletion();
  });
  BusyPointer busy;
  // Set once an attempt needs the tool bar and window list tidied; activating an open window or
  // opening a project leaves it false.
  bool reachedWindow = false;
  proc.step([&] {
    if (!file.isEmpty()) {
      if (!QFileInfo::exists(file)) {
        Prompt(missingFileText(file), PromptIcon::Critical);
        reachedWindow = true;  // the bar and list are tidied as after any attempt
        return;
      }
      // A .qvp file, in any letter case, opens as a project rather than a document.
      if (FileExtension(file).compare(QLatin1String("qvp"), Qt::CaseInsensitive) == 0) {
        m_projectOpener(samePlace(file));
        return;
      }
      // Templates and empty pages always get a new window; a plain open activates a window whose
      // caption names the same file, if that file still exists on disk.
      if (!asTemplate && !emptyDoc) {
        const QString wanted = samePlace(file);
        for (frmDocument *doc : documents())
          if (samePlace(doc->caption()) == wanted && QFileInfo::exists(doc->caption())) {
            m_frame.activateDocument(doc->subWindow(), true);
            return;
          }
      }
    }
    reachedWindow = true;
    // Counted for every window attempt, even one that fails; newFromWizard compares it before and
    // after to tell whether a window was tried.
    ++m_counter;
    m_frame.tbDoc()->setEnabled(false);
    frmDocument *doc = nullptr;
    if (emptyDoc) {
      doc = frmDocument::newDocument(m_frame, m_counter, extension);
    } else if (!file.isEmpty() && !asTemplate) {
      // Paths are kept whole and clean, so the caption names the file one way only.
      doc = frmDocument::openFile(m_frame, QDir::cleanPath(QFileInfo(file).absoluteFilePath()), extension);
    } else {
      doc = openTemplate(file, extension);
    }
    // A failed open, new page or template stops here; reachedWindow is already set, so the tool
    // bar is enabled again below.
    if (!doc) return;
    adopt(doc);
    doc->RefreshDisp();
    if (!m_frame.IsInProject(doc->caption())) m_frame.AddProjFile(doc->caption());
  });
  if (reachedWindow) {
    m_frame.tbDoc()->setEnabled(true);
    m_frame.ListWindows();
  }
}

frmDocument *DocLifecycle::openTemplate(const QString &file, const QString &extension) {
  // Without a file the default template named in the settings is taken from the program's
  // Templates folder.
  const QString path =
      file.isEmpty() ? appPaths().programDir + QStringLiteral("Templates/") + keys::DefaultTemplate.read()
                     : file;
  const TemplateText content = ReadTemplate(path);
  // Both must hold: the path is a file and its text was read.
  if (!QFileInfo(path).isFile() || !content.read) {
    // A template that cannot be read is never opened as an empty page.
    Prompt(file.isEmpty()
               ? QStringLiteral("The Default Template '") + path + QStringLiteral("' doesn't exist.")
               : QStringLiteral("The template '") + path + QStringLiteral("' can't be read."),
           PromptIcon::Critical);
    return nullptr;
  }
  frmDocument *doc =
      frmDocument::newDocument(m_frame, m_counter, extension.isEmpty() ? FileExtension(path) : extension);
  htmText *editor = doc->editor();
  editor->setText(content.text);
  // Undo history is cleared so undo cannot remove the template text.
  editor->EmptyUndoBuffer();
  editor->SetSel(htmRange{content.line, content.column, content.line, content.column}, true);
  doc->setModified(false);
  return doc;
}

void DocLifecycle::adopt(frmDocument *doc) {
  connect(doc, &frmDocument::followLinkRequested, this, [this, doc] {
    // Only a request from the window that is active at the time is followed.
    if (m_frame.activeDocument() == doc->subWindow()) OpenFileFromLink();
  });
}

void DocLifecycle::FileOpen() {
  Procedure proc(kModule, QStringLiteral("FileOpen"));
  FileChoice choice;
  proc.step([&] {
    const QString recent = keys::recentFile(0).read();
    // The most recent file seeds the dialog, and its extension picks the filter, only while it is
    // still a file; otherwise filter 1 is shown.
    const bool useRecent = !recent.isEmpty() && QFileInfo(recent).isFile();
    choice = DLG_Open(&m_frame, DocumentFilter(), useRecent ? recent : QString(), QStringLiteral("htm"),
                      ofn::AllowMultiSelect | ofn::FileMustExist, QStringLiteral("Open File"),
                      useRecent ? FilterIndexForExtension(FileExtension(recent), true) : 1, QString());
  });
  if (!choice.chosen) return;
  const QString graphExt = keys::GraphicsExtensions.read();
  const QStringList files = choice.fileNames.isEmpty() ? QStringList(choice.fileName) : choice.fileNames;
  for (const QString &file : files)
    proc.step([&] {
      if (IsGraphicsFile(file, graphExt)) {
        m_frame.AddProjFile(file);
        return;
      }
      m_frame.LoadNewDoc(file, false, false, QString());
      // After LoadNewDoc the active window is the new one or the one already showing the file; it
      // takes the dialog's read-only choice.
      if (frmDocument *doc = activeDocument()) doc->setReadOnlyFlag(choice.readOnly);
      m_frame.UpdateRecentFiles(file);
    });
}

void DocLifecycle::saveProjectIfNamed() {
  const WebProject *project = m_frame.project();
  if (!project->ProjectName().isEmpty()) m_projectSaver(project->ProjectName());
}

void DocLifecycle::FileSave() {
  Procedure proc(kModule, QStringLiteral("FileSave"));
  proc.step([&] {
    if (frmDocument *doc = activeDocument()) saveWindow(doc);
  });
  proc.step([&] { saveProjectIfNamed(); });
}

void DocLifecycle::saveWindow(frmDocument *doc) {
  if (doc->Filename().isEmpty()) {
    // An unnamed document is brought to the front before its Save as dialog opens.
    m_frame.activateDocument(doc->subWindow(), true);
    FileSaveAs(doc);
  } else {
    doc->SaveFile(doc->Filename(), 0);
  }
}

bool DocLifecycle::FileSaveAs(frmDocument *doc) {
  // A null doc means the active window; with none at all, the dialog offers only project types.
  if (!doc) doc = activeDocument();
  Procedure proc(kModule, QStringLiteral("FileSaveAs"));
  bool saved = false;
  proc.step([&] {
    const FileChoice choice =
        doc ? DLG_Save(&m_frame, DocumentFilter(), QString(), QStringLiteral("htm"),
                       ofn::OverwritePrompt | ofn::HideReadOnly, QStringLiteral("Save as"),
                       FilterIndexForExtension(doc->Extension(), false), QString())
            : DLG_Save(&m_frame, ProjectFilter(), QString(), QStringLiteral("htm"),
                       ofn::OverwritePrompt | ofn::HideReadOnly, QStringLiteral("Save as"), 1, QString());
    if (!choice.chosen) return;
    const QString name = choice.fileName;
    // Choosing the project type saves the project under the name instead of the document; Save
    // stays enabled if there is a document or the project now has a name.
    if (choice.filterIndex == kProjectFilterIndex) {
      m_projectSaver(name);
      if (QAction *save = m_frame.docButton(QStringLiteral("Save")))
        save->setEnabled(doc || !m_frame.project()->ProjectName().isEmpty());
      m_frame.UpdateRecentFiles(name);
      return;
    }
    // A name already in the project list is refused, so two windows never hold the same file name.
    if (m_frame.IsInProject(name)) {
      Prompt(
          QStringLiteral("A file with this name is already opened.") + kCrLf +
              QStringLiteral("If you want to overwrite it, please close it before and try it again.") +
              kCrLf + kCrLf +
              QStringLiteral("Sadly it's not allowed to have two or more files opened with the same name.") +
              kCrLf + QStringLiteral("You can't do this in the Windows Explorer either ;-)!"),
          PromptIcon::Critical);
      return;
    }
    m_frame.BackupFile(name);
    BusyPointer busy;
    doc->setReadOnlyFlag(false);
    // Saving as text strips the tags in the editor first; if the write fails, Undo brings them
    // back, which takes setText as one undo step.
    if (choice.filterIndex == kTextFilterIndex) {
      doc->editor()->setText(StripHTML(doc->editor()->Text()));
      if (!doc->SaveFile(name)) {
        // Nothing was written, so the tags come back rather than vanish from an unsaved text.
        doc->editor()->Undo();
        return;
      }
    } else if (!doc->SaveFile(name, 0)) {
      // A file that was not written keeps the document under its old name.
      return;
    }
    takeName(doc, name);
    saved = true;
  });
  return saved;
}

void DocLifecycle::takeName(frmDocument *doc, const QString &name) {
  const QString old = doc->caption();
  doc->setFilename(name);
  doc->setCaption(name);
  // The old caption leaves the project list and the new name joins it, so the list follows the
  // rename.
  m_frame.RemoveProjFile(old);
  m_frame.AddProjFile(name);
  m_frame.UpdateRecentFiles(name);
}

void DocLifecycle::FileSaveAll() {
  Procedure proc(kModule, QStringLiteral("FileSaveAll"));
  // Each window is saved in its own step; unnamed ones open Save as one after another.
  for (frmDocument *doc : documents()) proc.step([&] { saveWindow(doc); });
  proc.step([&] { saveProjectIfNamed(); });
  proc.step([&] {
    // The Mod panel then shows whether the active window is still modified, e.g. after Save as was
    // cancelled.
    if (frmDocument *doc = activeDocument())
      m_frame.statusPanels()->setPanelText(QStringLiteral("Mod"), doc->isModified()
                                                                      ? QStringLiteral("Modified")
                                                                      : QStringLiteral("Not modified"));
  });
}

void DocLifecycle::reloadDocument() {
  frmDocument *doc = activeDocument();
  if (!doc || doc->Filename().isEmpty()) return;
  Procedure proc(kModule, QStringLiteral("reloadDocument"));
  proc.step([&] {
    // Any answer but Yes leaves the document as it is.
    if (Prompt(QStringLiteral("If you reload the Document made modifications will go lost.") + kCrLf +
                   QStringLiteral("Would you like to load the File again?"),
               PromptIcon::Exclamation, PromptButtons::YesNo, kNoButton) != PromptAnswer::Yes)
      return;
    const QString file = doc->Filename();
    // A file gone from the disk would take the only copy of the text with the closed window.
    if (!QFileInfo(file).isFile()) {
      Prompt(missingFileText(file), PromptIcon::Critical);
      return;
    }
    doc->setModified(false);
    QMdiSubWindow *window = doc->subWindow();
    window->close();
    // The window goes when control returns to the event loop; its caption must not make the
    // file look open still.
    delete window;
    // With the old window gone, LoadNewDoc finds no window for the file and reads it afresh into a
    // new one.
    m_frame.LoadNewDoc(file, false, false, QString());
  });
}

void DocLifecycle::closeDocument() {
  Procedure proc(kModule, QStringLiteral("closeDocument"));
  proc.step([&] {
    if (QMdiSubWindow *w = m_frame.activeDocument()) w->close();
  });
}

void DocLifecycle::closeAllDocuments() {
  Procedure proc(kModule, QStringLiteral("closeAllDocuments"));
  proc.step([&] { m_frame.closeDocuments(); });
}

void DocLifecycle::newFromTemplate() {
  Procedure proc(kModule, QStringLiteral("newFromTemplate"));
  proc.step([&] {
    QString chosen;
    if (m_templateChooser) {
      chosen = m_templateChooser();
    } else {
      chosen = chooseTemplate(&m_frame);
    }
    // Loaded as a template, so it becomes a new page even when that file is open.
    if (!chosen.isEmpty()) m_frame.LoadNewDoc(chosen, true, false, QString());
  });
}

bool DocLifecycle::newFromWizard(const QString &text, const QString &fileName) {
  bool done = false;
  Procedure proc(kModule, QStringLiteral("newFromWizard"));
  proc.step([&] {
    const int before = m_counter;
    // emptyDoc wins over asTemplate in LoadNewDoc, so this makes a blank htm page.
    m_frame.LoadNewDoc(QString(), true, true, QStringLiteral("htm"));
    frmDocument *doc = activeDocument();
    // An unchanged counter means LoadNewDoc stopped before making a window; done stays false.
    if (m_counter == before || !doc) return;
    doc->editor()->setText(text);
    doc->setMode(modeHtml);
    // Without a file name the page stays unsaved and counts as done; with one, done only when it
    // was written.
    done = fileName.isEmpty() || saveUnderName(doc, fileName);
  });
  return done;
}

bool DocLifecycle::saveUnderName(frmDocument *doc, const QString &fileName) {
  // The Save as steps for a known name: backup, clear read-only, write, then take the name.
  m_frame.BackupFile(fileName);
  doc->setReadOnlyFlag(false);
  if (!doc->SaveFile(fileName, 0)) return false;
  takeName(doc, fileName);
  return true;
}

void DocLifecycle::print(bool withDialog) {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  // Printing failures are not worth an interruption: the printer says what went wrong.
  Procedure quiet(kModule, QStringLiteral("print"), Procedure::Mode::Quiet);
  quiet.step([&] {
    std::unique_ptr<BusyPointer> busy;
    // The busy pointer is shown only when printing straight away, not over a print dialog.
    if (!withDialog) busy = std::make_unique<BusyPointer>();
    // Tab 0 is the source, printed by the editor; any other tab prints the page view.
    if (doc->tabDoc()->currentIndex() == 0)
      doc->editor()->PrintContents(nullptr, withDialog ? printWithDialog : printNoDialog);
    else
      doc->pageView()->ExecWB(webDoc::ExecPrint, withDialog ? webDoc::PrintAskUser : webDoc::PrintDirect);
  });
}

void DocLifecycle::showProperties() {
  frmDocument *doc = activeDocument();
  if (!doc || doc->Filename().isEmpty()) return;
  Procedure proc(kModule, QStringLiteral("showProperties"));
  proc.step([&] {
    FilePropertiesDialog dialog(doc->Filename(), &m_frame);
    dialog.exec();
  });
}

void DocLifecycle::insertStamp(Stamp stamp) {
  if (!activeDocument()) return;
  Procedure proc(kModule, QStringLiteral("insertStamp"));
  proc.step([&] {
    const QDateTime now = CurrentDateTime();
    // Date and time use the formats from the settings at each call; the year stamp always uses
    // four digits.
    const QString date = FormatDateTimeText(now, keys::DateFormat.read());
    const QString time = FormatDateTimeText(now, keys::TimeFormat.read());
    switch (stamp) {
      case Stamp::DateAndTime:
        m_frame.EinfuegenOne(date + QLatin1Char(' ') + time);
        break;
      case Stamp::Date:
        m_frame.EinfuegenOne(date);
        break;
      case Stamp::Year:
        m_frame.EinfuegenOne(FormatDateTimeText(now, QStringLiteral("yyyy")));
        break;
      case Stamp::Time:
        m_frame.EinfuegenOne(time);
        break;
    }
  });
}

void DocLifecycle::removeMissingRecent() {
  BusyPointer busy;
  // Entry i stands for recent slot i, so blanking a slot leaves the others where they are.
  const RecentFiles recent(appPaths().iniFile);
  const QStringList entries = recent.entries();
  for (int i = 0; i < entries.size(); ++i)
    if (!entries.at(i).isEmpty() && !QFileInfo(entries.at(i)).isFile()) keys::recentFile(i).write(QString());
}

void DocLifecycle::removeAllRecent() {
  const RecentFiles recent(appPaths().iniFile);
  const QStringList entries = recent.entries();
  for (int i = 0; i < entries.size(); ++i)
    if (!entries.at(i).isEmpty()) keys::recentFile(i).write(QString());
}

bool DocLifecycle::eventFilter(QObject *watched, QEvent *event) {
  // Accepting on DragEnter lets the drop follow; each event checks the data again.
  if (watched == &m_frame && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
    auto *drop = static_cast<QDropEvent *>(event);
    QStringList files;
    if (drop->mimeData()->hasUrls())
      for (const QUrl &url : drop->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    // Drags without local files return false and get the frame's usual handling.
    if (files.isEmpty()) return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
      for (const QString &file : files) m_frame.LoadNewDoc(file, false, false, QString());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv
