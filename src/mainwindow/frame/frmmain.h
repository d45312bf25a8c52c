#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QVector>
#include <functional>

#include "document/documenthost.h"

class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace qv {

enum class LoopTarget : int;
class BrowserBar;
class ColorPicker;
class CommandRegistry;
class DocLifecycle;
class DocumentInsertion;
class frmClipboard;
class EditMenu;
class FrameDocument;
class MainMenus;
class HelpMenu;
class MarkupCommands;
class OutputPane;
class OutputPages;
class StatusPanels;
class TagBoxes;
class ToolbarStrip;
class WindowBar;
class WebProject;

// The frame of the editor: owns the bars, panes, menus and the client area that holds the
// document windows, restores its layout from the settings file when it loads and writes it
// back when it is closed. It is the documents' host: what they ask of a frame, they ask here.
class frmMain : public QMainWindow, public DocumentHost {
  Q_OBJECT
 public:
  // A request that reached LoadNewDoc.
  struct DocRequest {
    QString file;
    bool asTemplate = false;
    bool emptyDoc = false;
    QString extension;
  };

  explicit frmMain(QWidget *parent = nullptr);
  ~frmMain() override;

  // The load sequence: layout and bars from the settings file, then the first document.
  void MDIForm_Load();
  // The command line the load sequence opens; by default the program's arguments.
  void setCommandLine(const QString &commandLine) { m_commandLine = commandLine; }

  QToolBar *tbDoc() const { return m_tbDoc; }
  // A button of the document tool bar by its key, when it exists.
  QAction *docButton(const QString &key) const;
  ToolbarStrip *toolbarStrip() const { return m_strip; }
  WindowBar *windowBar() const { return m_windowBar; }
  OutputPane *outputPane() const { return m_output; }
  // Where programs write their output: the output pane's pages.
  OutputPages &output() const;
  StatusPanels *statusPanels() const { return m_status; }
  QMdiArea *mdiArea() const { return m_mdi; }
  MainMenus *menus() const { return m_menus; }
  HelpMenu *helpMenu() const { return m_helpMenu; }
  // Every command of the program, and the menus made from them.
  CommandRegistry *commands() const { return m_commands; }
  BrowserBar *browserBar() const { return m_browserBar; }
  QTimer *tmrMod() const { return m_tmrMod; }
  TagBoxes *tagBoxes() const { return m_tagBoxes; }
  MarkupCommands *markupCommands() const { return m_markup; }
  EditMenu *editMenu() const { return m_editMenu; }
  ColorPicker *colorPicker() const { return m_colorPicker; }
  // The controllers the program's start-up makes for this frame; the frame owns them.
  void setControllers(MarkupCommands *markup, TagBoxes *tagBoxes, EditMenu *editMenu,
                      ColorPicker *colorPicker);
  // What Save as does for a document; the document commands put theirs in, a frame without
  // them asks the document itself.
  void setSaveAsHandler(std::function<bool(frmDocument &)> handler) { m_saveAs = std::move(handler); }
  // What the frame does once it is shown to offer what a run that did not end normally left
  // behind; the document commands put theirs in.
  void setRecoveryOffer(std::function<void()> offer) { m_recoveryOffer = std::move(offer); }
  // The document commands, once installed; frames in tests may do without them.
  DocLifecycle *lifecycle() const { return m_lifecycle; }
  // Asked when the program ends, after the documents: false keeps the program running.
  void setProjectSettler(std::function<bool()> settler) { m_projectSettler = std::move(settler); }
  void setLifecycle(DocLifecycle *lifecycle) { m_lifecycle = lifecycle; }

  // Document windows, in the order they were opened.
  // Takes a document window in at its place and in its state (the client area's own placement
  // when placement is null); maximized when the window in front is.
  void addDocumentWindow(QMdiSubWindow *window, const QRect &placement = QRect(),
                         Qt::WindowStates state = Qt::WindowNoState) override;
  QList<QMdiSubWindow *> documentWindows() const;
  // Document windows loaded and not yet unloaded.
  int openDocumentCount() const { return static_cast<int>(m_openDocuments.size()); }
  QMdiSubWindow *activeDocument() const override;
  // The active document window's form; nullptr without one.
  frmDocument *activeForm() const;
  QMdiSubWindow *findDocument(const QString &caption) const;
  static FrameDocument *frameDocument(QMdiSubWindow *window);
  // Brings the window to the front with the keyboard in its current view; a minimized one is
  // restored first only when asked.
  void activateDocument(QMdiSubWindow *window, bool restoreMinimized) override;
  // The keyboard goes to the active document's current view: its editor or its page.
  void focusActiveDocument();
  // Closes every document window in turn; true when none is left open.
  bool closeDocuments();
  // Ends the program at once after a failure the user chose not to survive: the text of every
  // document with unsaved changes goes to a recovery copy in the profile folder first, the
  // next start tells where, and nothing is asked.
  void EndProgram();
  // How the process ends; tests put their own in.
  using ProcessEnder = std::function<void(int exitCode)>;
  void setProcessEnder(ProcessEnder ender) { m_processEnder = std::move(ender); }

  void ListWindows();
  // Activates the window of the first, previous, next or last tab of the window bar.
  void LoopDocs(LoopTarget which);
  void UpdateItems() override;
  void UpdateRecentFiles(const QString &path) override;
  // The current web project and its members: every document opened or created joins it.
  WebProject *project() const { return m_project; }
  void AddProjFile(const QString &path);
  void RemoveProjFile(const QString &path) override;
  bool IsInProject(const QString &path) const;
  // Line ends of new document editors: CR LF unless the project asks for LF.
  bool EnableCRLF() const override;
  // Every way of opening a document ends here.
  void LoadNewDoc(const QString &file, bool asTemplate, bool emptyDoc, const QString &extension);
  // What LoadNewDoc does with a request besides recording it; the program installs the
  // document windows' opener, frame tests leave it empty.
  using DocumentOpener = std::function<void(const DocRequest &)>;
  void setDocumentOpener(DocumentOpener opener) { m_opener = std::move(opener); }
  // Before a file is replaced by a new one: when backups are on, the old file becomes
  // path + ".bak".
  void BackupFile(const QString &path) override;
  const QVector<DocRequest> &docRequests() const { return m_docRequests; }

  void switchMainToolbar();
  void switchWindowBar();
  void switchStatusBar();
  // View > "Clipboard": closes an open viewer, else opens it.
  void switchClipboardViewer();
  frmClipboard *clipboardViewer() const;
  void switchOutputPane();
  void showAbout();
  void showWindowsDialog();

  bool insertImmediately() const { return m_insertImmediately; }
  void setInsertImmediately(bool on) { m_insertImmediately = on; }
  bool lowerCaseTags() const { return m_lowerCaseTags; }
  void setLowerCaseTags(bool on) { m_lowerCaseTags = on; }

  // What the dialogs hold of the frame: the active document and the insertion into it.
  DocumentInsertion &insertion() { return *m_insertion; }
  void setInsertion(DocumentInsertion *insertion) { m_insertion = insertion; }
  // The one way markup enters the active document: open and close round the selection, or
  // text in place of it, with the house rules for indentation, view and caret, and the case
  // the user's lower-case option asks for.
  void Einfuegen(const QString &open, const QString &close);
  void EinfuegenOne(const QString &text);
  bool showsEditTime() const { return m_showEditTime; }

  // Time spent while another program is in front does not count as editing time.
  void onApplicationStateChanged(Qt::ApplicationState state);
  void tmrMod_Timer();
  void onPanelClicked(int number);

  // DocumentHost
  void documentOpened(QMdiSubWindow *window) override;
  void documentClosed(QMdiSubWindow *window) override;
  void setStatusText(StatusPanel panel, const QString &text) override;
  bool overtype() const override { return m_overtype; }
  void setOvertype(bool overtype) override;
  PreviewServer previewServer() const override;
  bool SaveAs(frmDocument &doc) override;
  void runCommand(const QString &id) override;
  void insertDroppedFiles(const QStringList &paths) override;
  void showContextHelp(const QString &word) override;
  QStringList toolbarTabs() const override;
  QString frontToolbar() const override;
  void showToolbar(const QString &name) override;
  void prepareForPageView() override;
  std::shared_ptr<RecoveryStore> recoveryStore() const override { return m_recovery; }

 signals:
  // A document window joined the client area.
  void documentWindowAdded(QMdiSubWindow *window);
  // A document window was opened or closed.
  void documentListChanged();
  // The frame is closing for good: tool windows write where they were.
  void unloading();
  // The frame is being loaded: tool windows that were open last time come back.
  void loadingToolWindows();
  // The load sequence has begun: controllers read what they show from the settings.
  void loadStarted();

 protected:
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

 private:
  void MDIForm_Unload();
  void openClipboardViewer();
  QRect fittedPlacement(const QRect &placement) const;
  void openFirstDocument();
  void onSubWindowActivated(QMdiSubWindow *window);
  // The last document window has gone: the frame shows that nothing is open.
  void noDocumentLeft();
  // Every document tool bar button that needs a document; Save and Save as may stay as they
  // are for an open project.
  void setDocumentButtons(bool enabled, bool keepProjectSaves);

  QToolBar *m_tbDoc;
  ToolbarStrip *m_strip;
  WindowBar *m_windowBar;
  OutputPane *m_output;
  StatusPanels *m_status;
  QMdiArea *m_mdi;
  CommandRegistry *m_commands;
  MainMenus *m_menus;
  HelpMenu *m_helpMenu = nullptr;
  WebProject *m_project;
  BrowserBar *m_browserBar;
  QTimer *m_tmrMod;
  TagBoxes *m_tagBoxes = nullptr;
  MarkupCommands *m_markup = nullptr;
  EditMenu *m_editMenu = nullptr;
  ColorPicker *m_colorPicker = nullptr;
  std::function<bool(frmDocument &)> m_saveAs;
  std::function<void()> m_recoveryOffer;
  // Shared with the documents, which may outlive the frame's own members as it is torn down.
  std::shared_ptr<RecoveryStore> m_recovery;
  DocLifecycle *m_lifecycle = nullptr;
  DocumentInsertion *m_insertion = nullptr;
  QPointer<frmClipboard> m_clipboard;
  bool m_pageViewPrepared = false;
  std::function<bool()> m_projectSettler;
  // Document windows loaded and not yet unloaded.
  QSet<QMdiSubWindow *> m_openDocuments;
  bool m_overtype = false;
  QString m_commandLine;
  QVector<DocRequest> m_docRequests;
  DocumentOpener m_opener;
  ProcessEnder m_processEnder;
  QHash<QObject *, QString> m_captions;
  // The document that last came to the front, so that its coming back is told from a switch.
  QPointer<QMdiSubWindow> m_keyboardDocument;
  // The document last brought to the front by a command.
  QPointer<QMdiSubWindow> m_frontDocument;
  QMetaObject::Connection m_activation;
  bool m_insertImmediately = false;
  bool m_lowerCaseTags = false;
  bool m_showEditTime = true;
  bool m_appInactive = false;
  qint64 m_deactivatedAt = 0;
  bool m_unloaded = false;
};

}  // namespace qv
