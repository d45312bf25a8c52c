#include "mainwindow/frame/frmmain.h"
#include "markupdialogs/fileinsertion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <cstdlib>
#include <optional>

#include "controls/errptnr.h"
#include "controls/twips.h"
#include "core/apppaths.h"
#include "core/clock.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/ini.h"
#include "core/launch.h"
#include "core/prompt.h"
#include "core/recentfiles.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "core/settingsnotice.h"
#include "core/startup.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "document/framedocument.h"
#include "document/frmdocument.h"
#include "document/previewrules.h"
#include "document/recoverystore.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/browserbar.h"
#include "mainwindow/frame/frmabout.h"
#include "mainwindow/frame/frmclipboard.h"
#include "mainwindow/frame/frmwindows.h"
#include "mainwindow/frame/helpmenu.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
// Below this many pixels of workspace a stored window size is kept as it is.
constexpr int kLeastRoom = 200;
// The document tool bar's buttons that a document makes usable, and those that follow the
// state of the active one (UpdateItems).
const char *const kDocumentButtons[] = {"Save",  "SaveAll", "SaveAs",   "Close",     "CloseAll",
                                        "Print", "Find",    "DateTime", "InsertFile"};
const char *const kStateButtons[] = {"Cut", "Copy", "Paste", "Undo", "Redo", "Prop"};
// Save and Save as stay for an open project when the last document has gone.
bool savesProject(const char *key) { return qstrcmp(key, "Save") == 0 || qstrcmp(key, "SaveAs") == 0; }

// Shows a hidden bar or hides a shown one, and remembers which for the next start.
void flipBar(QWidget *bar, const SettingKey &key, const QString &procedure) {
  Procedure proc(kModule, procedure);
  proc.step([&] {
    bar->setVisible(bar->isHidden());
    key.write(bar->isHidden() ? QStringLiteral("0") : QStringLiteral("-1"));
  });
}

// Editing seconds as a time of day in the user's time format.
QString editTimeText(qint64 milliseconds) {
  const qint64 seconds = (milliseconds + 500) / 1000;
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  return QLocale().toString(QTime(0, 0).addSecs(static_cast<int>(seconds % 86400)), format.trimmed());
}
}  // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Quorvel"));
  setContextMenuPolicy(Qt::PreventContextMenu);
  m_commandLine = ParseLaunch(QCoreApplication::arguments().mid(1)).commandLine;

  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName(QStringLiteral("mdiArea"));
  // A window larger than the workspace (Resize Documentwindow asks for sizes of whole screens)
  // would otherwise keep its edge, its scroll bars and its buttons out of reach.
  m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_mdi);

  m_tbDoc = addToolBar(QStringLiteral("Main"));
  m_tbDoc->setObjectName(QStringLiteral("tbDoc"));
  m_tbDoc->setMovable(false);
  addToolBarBreak(Qt::TopToolBarArea);
  m_strip = new ToolbarStrip(this);
  addToolBar(Qt::TopToolBarArea, m_strip);

  m_windowBar = new WindowBar(this);
  addToolBar(Qt::BottomToolBarArea, m_windowBar);
  addToolBarBreak(Qt::BottomToolBarArea);
  m_output = new OutputPane(this);
  addToolBar(Qt::BottomToolBarArea, m_output);
  m_output->hide();

  m_status = new StatusPanels(this);
  setStatusBar(m_status);
  m_commands = new CommandRegistry(*this);
  m_menus = new MainMenus(*this);
  m_helpMenu = new HelpMenu(*this);
  m_project = new WebProject(this);
  m_browserBar = new BrowserBar(*this);

  m_tmrMod = new QTimer(this);
  m_tmrMod->setObjectName(QStringLiteral("tmrMod"));
  m_tmrMod->setInterval(1000);
  connect(m_tmrMod, &QTimer::timeout, this, &frmMain::tmrMod_Timer);

  connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMain::onSubWindowActivated);
  connect(m_windowBar, &WindowBar::navigate, this, &frmMain::LoopDocs);
  connect(m_windowBar, &WindowBar::tabPressed, this, [this](const QString &key) {
    Procedure proc(kModule, QStringLiteral("activateDocument"));
    proc.step([&] {
      if (QMdiSubWindow *w = findDocument(key)) activateDocument(w, true);
    });
  });
  connect(m_windowBar, &WindowBar::tabMenuRequested, this,
          [this](const QPoint &pos) { m_menus->tabWindowsMenu()->popup(pos); });
  connect(m_windowBar, &WindowBar::navMenuRequested, this,
          [this](const QPoint &pos) { m_menus->windowMenu()->popup(pos); });
  connect(m_strip, &ToolbarStrip::menuRequested, this,
          [this](const QPoint &pos) { m_menus->toolbarsMenu()->popup(pos); });
  connect(m_strip, &ToolbarStrip::barSelected, this, [this] {
    Procedure quiet(kModule, QStringLiteral("focusActiveDocument"), Procedure::Mode::Quiet);
    quiet.step([&] { focusActiveDocument(); });
  });
  connect(m_status, &StatusPanels::panelClicked, this, &frmMain::onPanelClicked);
  // What the frame keeps of the settings follows every change, not only the next start.
  SettingsNotice::follow(this, {keys::LowerCaseTags},
                         [this] { m_lowerCaseTags = keys::LowerCaseTags.flag(); });
  SettingsNotice::follow(this, {keys::ShowEditTime}, [this] {
    m_showEditTime = keys::ShowEditTime.flag();
    if (!m_showEditTime) setStatusText(StatusPanel::ModTime, QString());
  });

  // Ending the program after a failure in the frame's own procedures closes it the ordinary
  // way, with every question a close asks; a failure anywhere else ends the program at once.
  // A frame that is gone ends nothing: a newer one has put its own handler in.
  setEndProgramHandler([frame = QPointer<frmMain>(this)](const QString &module) {
    if (!frame) return;
    if (module == kModule)
      frame->close();
    else
      frame->EndProgram();
  });
  m_processEnder = [](int exitCode) { std::_Exit(exitCode); };
}

frmMain::~frmMain() {
  // Document windows die with the frame; their last signals must not reach a frame that is
  // half gone.
  m_mdi->disconnect(this);
  for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it) it.key()->disconnect(this);
}

OutputPages &frmMain::output() const { return *m_output; }

QAction *frmMain::docButton(const QString &key) const {
  return m_commands->action(QStringLiteral("toolbar.Main.") + key);
}

void frmMain::MDIForm_Load() {
  Procedure proc(kModule, QStringLiteral("MDIForm_Load"));
  // Before the first document, which keeps its unsaved text there from its first change.
  proc.step([&] {
    m_recovery = std::make_shared<RecoveryStore>(appPaths().profileDir + QStringLiteral("recovery"));
    m_recovery->start();
  });
  proc.step([&] { m_insertImmediately = keys::InsertImmediately.flag(); });
  proc.step([&] { emit loadStarted(); });
  proc.step([&] { m_windowBar->clearTabs(); });
  proc.step([&] {
    // No document is open yet.
    setDocumentButtons(false, false);
  });
  proc.step([&] { m_showEditTime = keys::ShowEditTime.flag(); });
  proc.step([&] {
    if (!keys::MainToolbar.flag()) m_tbDoc->hide();
  });
  for (const QString &name : ToolbarStrip::barNames())
    proc.step([&] {
      if (!keys::toolbar(name).flag()) m_strip->dropAtStart(name);
    });
  proc.step([&] { m_output->setPaneHeight(TwipsToPixels(keys::OutputHeight.number())); });
  proc.step([&] {
    if (!keys::WindowBar.flag()) m_windowBar->hide();
  });
  proc.step([&] { m_lowerCaseTags = keys::LowerCaseTags.flag(); });
  proc.step([&] {
    if (!keys::StatusBar.flag()) m_status->hide();
  });
  proc.step([&] { UpdateRecentFiles(QString()); });
  proc.step([&] {
    m_activation =
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &frmMain::onApplicationStateChanged);
  });
  setEnabled(false);

  long left = keys::MainLeft.defaultValue.toLong(), top = keys::MainTop.defaultValue.toLong();
  long width = keys::MainWidth.defaultValue.toLong(), height = keys::MainHeight.defaultValue.toLong();
  proc.step([&] { left = keys::MainLeft.number(); });
  proc.step([&] { top = keys::MainTop.number(); });
  proc.step([&] { width = keys::MainWidth.number(); });
  proc.step([&] { height = keys::MainHeight.number(); });
  proc.step([&] {
    move(TwipsToPixels(left), TwipsToPixels(top));
    resize(TwipsToPixels(width), TwipsToPixels(height));
  });
  proc.step([&] {
    switch (keys::MainWinState.number()) {
      case 0:
        setWindowState(Qt::WindowNoState);
        break;
      case 1:
        setWindowState(Qt::WindowMinimized);
        break;
      case 2:
        setWindowState(Qt::WindowMaximized);
        break;
      default:
        throw QvError(QStringLiteral("Invalid property value"), errInvalidPropertyValue);
    }
  });
  proc.step([&] {
    if (keys::ClipboardShow.flag()) openClipboardViewer();
  });
  proc.step([&] { emit loadingToolWindows(); });
  proc.step([&] {
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  proc.step([&] { openFirstDocument(); });

  // Even a load that was left early must not leave an invisible or dead frame behind,
  // unless the user chose to end the program.
  if (m_unloaded) return;
  if (!isVisible()) show();
  setEnabled(true);
  if (m_recoveryOffer) proc.step([&] { m_recoveryOffer(); });
  // A disabled frame neither activates the documents it opens nor gives them the keyboard:
  // the last one opened comes to the front now.
  if (m_frontDocument && activeDocument() != m_frontDocument) m_mdi->setActiveSubWindow(m_frontDocument);
  focusActiveDocument();
}

void frmMain::openFirstDocument() {
  int start = 0;
  QString mostRecent;
  if (m_commandLine.isEmpty()) {
    start = static_cast<int>(keys::StartAction.number());
    mostRecent = keys::recentFile(0).read();
  }
  const FirstDocument first = ChooseFirstDocument(m_commandLine, start, mostRecent);
  switch (first.action) {
    case StartAction::OpenFiles:
      for (const QString &file : first.files) LoadNewDoc(file, false, false, QString());
      break;
    case StartAction::DefaultDocument:
      LoadNewDoc(QString(), false, false, QString());
      break;
    case StartAction::OpenDialog:
      m_commands->trigger(QStringLiteral("file.open.file"));
      break;
    case StartAction::TemplateDialog:
      m_commands->trigger(QStringLiteral("file.new.template"));
      break;
    case StartAction::Nothing:
      break;
  }
}

void frmMain::LoadNewDoc(const QString &file, bool asTemplate, bool emptyDoc, const QString &extension) {
  m_docRequests.push_back({file, asTemplate, emptyDoc, extension});
  const DocRequest request = m_docRequests.constLast();
  if (m_opener) m_opener(request);
}

void frmMain::BackupFile(const QString &path) {
  Procedure proc(kModule, QStringLiteral("BackupFile"));
  proc.step([&] {
    if (!keys::Backup.flag()) return;
    FileError error;
    if (!MoveToBackup(path, &error)) throw QvError(error.description, error.number);
  });
}

bool frmMain::event(QEvent *event) {
  // When Qt replaces the frame's native window (see prepareForPageView), the window system does
  // not hand the keyboard to the new one by itself.
  if (event->type() == QEvent::WinIdChange && isVisible() && internalWinId() && !QApplication::activeWindow())
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && !QApplication::activeWindow()) activateWindow();
    });
  return QMainWindow::event(event);
}

void frmMain::prepareForPageView() {
  // Where there is OpenGL, a page view draws through it, and the first one in a window makes Qt
  // replace the window's native window with one of that kind. A frame drawn through OpenGL from
  // the start costs time and memory a session without a page view never uses, so the surface is
  // made here, on the first page view. Keys typed while the window is replaced have no window to
  // go to: the page view is made only once the new window has the keyboard, so the keys that
  // follow it reach the page.
  if (m_pageViewPrepared) return;
  m_pageViewPrepared = true;
  // The browser engine made the context every window's OpenGL shares as the program started;
  // it is invalid where there is no OpenGL to draw with.
  const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  if (!shared || !shared->isValid()) return;
  const bool hadKeyboard = isActiveWindow();
  auto *openGlSurface = new QOpenGLWidget(this);
  openGlSurface->setObjectName(QStringLiteral("openGlSurface"));
  openGlSurface->setFixedSize(1, 1);
  openGlSurface->hide();
  if (!hadKeyboard || !isVisible()) return;
  QEventLoop wait;
  QTimer limit;
  limit.setSingleShot(true);
  connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  QTimer poll;
  connect(&poll, &QTimer::timeout, &wait, [&] {
    if (isActiveWindow()) wait.quit();
  });
  limit.start(1000);
  poll.start(10);
  // Input that comes meanwhile waits for the page view rather than landing half-way.
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::closeEvent(QCloseEvent *event) {
  Procedure proc(kModule, QStringLiteral("closeEvent"));
  // Every changed document is asked once, before any window closes: Cancel ends the exit and
  // leaves every window as it was.
  bool cancel = false;
  proc.step([&] {
    for (QMdiSubWindow *w : documentWindows()) {
      FrameDocument *doc = frameDocument(w);
      if (doc && !doc->settleChanges()) {
        cancel = true;
        return;
      }
    }
  });
  proc.step([&] {
    if (!cancel && m_projectSettler && !m_projectSettler()) cancel = true;
  });
  proc.step([&] {
    if (cancel) return;
    const QList<QMdiSubWindow *> windows = documentWindows();
    const QList<QPointer<QMdiSubWindow>> guarded(windows.begin(), windows.end());
    for (const QPointer<QMdiSubWindow> &w : guarded) {
      if (!w) continue;
      if (FrameDocument *doc = frameDocument(w))
        doc->closeSettled();
      else
        w->close();
    }
  });
  if (cancel || !documentWindows().isEmpty()) {
    event->ignore();
    return;
  }
  MDIForm_Unload();
  event->accept();
}

void frmMain::EndProgram() {
  // Nothing here may ask the user anything, nor stop before the process ends. The recovery store
  // keeps the unsaved texts for the next start, which offers them.
  for (QMdiSubWindow *w : documentWindows()) {
    FrameDocument *doc = frameDocument(w);
    if (!doc) continue;
    try {
      doc->keepForRecovery();
    } catch (...) {
    }
  }
  try {
    if (m_recovery) m_recovery->flush();
    DeleteTempFiles();
  } catch (...) {
  }
  m_processEnder(1);
}

void frmMain::MDIForm_Unload() {
  m_unloaded = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Procedure proc(kModule, QStringLiteral("MDIForm_Unload"));
  proc.step([&] { emit unloading(); });
  proc.step([&] {
    if (m_clipboard) m_clipboard->closeWithFrame();
  });
  proc.step([] { DeleteTempFiles(); });
  // Every document is closed: saved or let go, nothing is left to recover.
  proc.step([&] {
    if (m_recovery) m_recovery->finish();
  });
  proc.step([&] {
    disconnect(m_activation);
    m_tmrMod->stop();
  });
  proc.step([&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w != this && w->isVisible()) w->close();
  });
  const Qt::WindowStates state = windowState();
  proc.step([&] {
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    keys::MainLeft.write(PixelsToTwips(x()));
    keys::MainTop.write(PixelsToTwips(y()));
    keys::MainWidth.write(PixelsToTwips(width()));
    keys::MainHeight.write(PixelsToTwips(height()));
  });
  proc.step([&] {
    if (state & Qt::WindowMinimized) return;
    keys::MainWinState.write(state & Qt::WindowMaximized ? 2L : 0L);
  });
  proc.step([&] {
    keys::OutputHeight.write(PixelsToTwips(m_output->paneHeight()));
    keys::InsertImmediately.write(m_insertImmediately ? 1L : 0L);
  });
  proc.step([] { destroyErrPtnr(); });
  QApplication::restoreOverrideCursor();
}

QRect frmMain::fittedPlacement(const QRect &placement) const {
  // A stored size larger than today's workspace (a smaller screen, the explorer beside it)
  // would put the window's edge and scroll bars out of reach.
  const QSize room = m_mdi->viewport()->size();
  if (room.width() < kLeastRoom || room.height() < kLeastRoom) return placement;
  QRect fitted = placement;
  if (fitted.right() >= room.width()) {
    fitted.moveLeft(qMax(0, qMin(fitted.left(), room.width() - kLeastRoom)));
    fitted.setWidth(qMin(fitted.width(), room.width() - fitted.left()));
  }
  if (fitted.bottom() >= room.height()) {
    fitted.moveTop(qMax(0, qMin(fitted.top(), room.height() - kLeastRoom)));
    fitted.setHeight(qMin(fitted.height(), room.height() - fitted.top()));
  }
  return fitted;
}

void frmMain::openClipboardViewer() {
  BusyPointer busy;
  m_clipboard = new frmClipboard(this);
  m_clipboard->show();
}

frmClipboard *frmMain::clipboardViewer() const { return m_clipboard; }

void frmMain::switchClipboardViewer() {
  Procedure proc(kModule, QStringLiteral("switchClipboardViewer"));
  proc.step([&] {
    if (m_clipboard)
      m_clipboard->close();
    else
      openClipboardViewer();
  });
}

void frmMain::addDocumentWindow(QMdiSubWindow *window, const QRect &placement, Qt::WindowStates state) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The tab comes first: the window may come to the front as soon as it joins the others.
  m_captions.insert(window, window->windowTitle());
  connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString &caption) {
    // A document saved under a new name keeps its place in the window bar.
    const QString old = m_captions.value(window);
    if (!old.isEmpty() && old != caption && m_windowBar->keys().contains(old))
      m_windowBar->replaceTab(old, caption);
    m_captions.insert(window, caption);
  });
  connect(window, &QObject::destroyed, this, [this](QObject *gone) {
    m_windowBar->removeTab(m_captions.take(gone));
    ListWindows();
  });
  m_windowBar->addTab(window->windowTitle());
  // A new window joins the others as they are: placed after it is shown, it would leave a
  // maximized set as a bare box in the corner.
  const QMdiSubWindow *front = activeDocument();
  if (front && front->isMaximized()) state = Qt::WindowMaximized;
  m_mdi->addSubWindow(window);
  if (!placement.isNull()) window->setGeometry(fittedPlacement(placement));
  window->setWindowState(state);
  window->show();
  m_frontDocument = window;
  m_mdi->setActiveSubWindow(window);
  m_windowBar->selectTab(window->windowTitle());
  ListWindows();
  emit documentWindowAdded(window);
}

QList<QMdiSubWindow *> frmMain::documentWindows() const {
  return m_mdi->subWindowList(QMdiArea::CreationOrder);
}

QMdiSubWindow *frmMain::activeDocument() const { return m_mdi->currentSubWindow(); }

QMdiSubWindow *frmMain::findDocument(const QString &caption) const {
  for (QMdiSubWindow *w : documentWindows())
    if (w->windowTitle() == caption) return w;
  return nullptr;
}

FrameDocument *frmMain::frameDocument(QMdiSubWindow *window) {
  if (!window) return nullptr;
  if (auto *doc = dynamic_cast<FrameDocument *>(window)) return doc;
  return dynamic_cast<FrameDocument *>(window->widget());
}

void frmMain::activateDocument(QMdiSubWindow *window, bool restoreMinimized) {
  if (restoreMinimized && window->isMinimized()) window->showNormal();
  m_frontDocument = window;
  m_mdi->setActiveSubWindow(window);
  focusActiveDocument();
}

void frmMain::focusActiveDocument() {
  if (FrameDocument *doc = frameDocument(activeDocument())) doc->focusView();
}

bool frmMain::closeDocuments() {
  const QList<QMdiSubWindow *> windows = documentWindows();
  const QList<QPointer<QMdiSubWindow>> guarded(windows.begin(), windows.end());
  for (const QPointer<QMdiSubWindow> &w : guarded)
    if (w) w->close();
  return documentWindows().isEmpty();
}

void frmMain::onSubWindowActivated(QMdiSubWindow *window) {
  for (QMdiSubWindow *w : documentWindows())
    if (FrameDocument *doc = frameDocument(w)) doc->setActive(w == window);
  if (!window) return;
  m_windowBar->selectTab(window->windowTitle());
  ListWindows();
  // Every way a document comes to the front ends here. The same document activated again
  // (the program came back from another one) keeps whatever had the keyboard in it.
  if (window != m_keyboardDocument) {
    m_keyboardDocument = window;
    focusActiveDocument();
  }
}

void frmMain::ListWindows() { m_menus->listWindows(); }

void frmMain::LoopDocs(LoopTarget which) {
  Procedure quiet(kModule, QStringLiteral("LoopDocs"), Procedure::Mode::Quiet);
  quiet.step([&] {
    const QStringList keys = m_windowBar->keys();
    if (keys.isEmpty()) return;
    const int last = static_cast<int>(keys.size()) - 1;
    const int selected = m_windowBar->selectedIndex();
    int target = 0;
    switch (which) {
      case LoopTarget::First:
        target = 0;
        break;
      case LoopTarget::Previous:
        target = selected <= 0 ? last : selected - 1;
        break;
      case LoopTarget::Next:
        target = selected >= last || selected < 0 ? 0 : selected + 1;
        break;
      case LoopTarget::Last:
        target = last;
        break;
    }
    if (QMdiSubWindow *w = findDocument(keys.at(target))) activateDocument(w, false);
  });
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::UpdateItems() {
  FrameDocument *doc = frameDocument(activeDocument());
  if (!doc) return;
  Procedure quiet(kModule, QStringLiteral("UpdateItems"), Procedure::Mode::Quiet);
  const struct {
    const char *key;
    bool (FrameDocument::*enabled)() const;
  } items[] = {{"Undo", &FrameDocument::canUndo},     {"Redo", &FrameDocument::canRedo},
               {"Cut", &FrameDocument::hasSelection}, {"Copy", &FrameDocument::hasSelection},
               {"Paste", &FrameDocument::canPaste},   {"Prop", &FrameDocument::hasFileName}};
  for (const auto &item : items)
    quiet.step([&] {
      if (QAction *button = docButton(QLatin1String(item.key))) button->setEnabled((doc->*item.enabled)());
    });
}

void frmMain::UpdateRecentFiles(const QString &path) {
  Procedure quiet(kModule, QStringLiteral("UpdateRecentFiles"), Procedure::Mode::Quiet);
  const RecentFiles recent(appPaths().iniFile);
  quiet.step([&] { recent.update(path); });
  quiet.step([&] { m_menus->showRecentFiles(recent.menuEntries()); });
}

void frmMain::switchMainToolbar() {
  flipBar(m_tbDoc, keys::MainToolbar, QStringLiteral("switchMainToolbar"));
}

void frmMain::switchWindowBar() { flipBar(m_windowBar, keys::WindowBar, QStringLiteral("switchWindowBar")); }

void frmMain::switchStatusBar() { flipBar(m_status, keys::StatusBar, QStringLiteral("switchStatusBar")); }

void frmMain::switchOutputPane() {
  Procedure proc(kModule, QStringLiteral("switchOutputPane"));
  proc.step([&] { m_output->setVisible(m_output->isHidden()); });
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::showAbout() {
  Procedure proc(kModule, QStringLiteral("showAbout"));
  proc.step([&] {
    frmAbout box(this);
    box.exec();
  });
}

void frmMain::showWindowsDialog() {
  Procedure proc(kModule, QStringLiteral("showWindowsDialog"));
  proc.step([&] {
    std::optional<BusyPointer> busy(std::in_place);
    frmWindows dialog(*this);
    busy.reset();
    dialog.exec();
  });
}

void frmMain::onApplicationStateChanged(Qt::ApplicationState state) {
  FrameDocument *doc = frameDocument(activeDocument());
  if (!doc) return;
  Procedure proc(kModule, QStringLiteral("onApplicationStateChanged"));
  proc.step([&] {
    if (state != Qt::ApplicationActive && !m_appInactive) {
      m_appInactive = true;
      m_deactivatedAt = TickCount();
      doc->hideCompletion();
    } else if (state == Qt::ApplicationActive && m_appInactive) {
      m_appInactive = false;
      // A document that is not counting must not start counting from this shift.
      if (doc->startTime() != 0) doc->setStartTime(doc->startTime() + (TickCount() - m_deactivatedAt));
      m_deactivatedAt = 0;
    }
  });
}

void frmMain::tmrMod_Timer() {
  Procedure proc(kModule, QStringLiteral("tmrMod_Timer"));
  proc.step([&] {
    if (!m_showEditTime) return;
    FrameDocument *doc = frameDocument(activeDocument());
    if (doc && doc->startTime() != 0 && !m_appInactive)
      setStatusText(StatusPanel::ModTime, editTimeText(TickCount() - doc->startTime()));
    else
      setStatusText(StatusPanel::ModTime, QString());
  });
}

void frmMain::onPanelClicked(int number) {
  FrameDocument *doc = frameDocument(activeDocument());
  if (!doc) return;
  Procedure proc(kModule, QStringLiteral("onPanelClicked"));
  proc.step([&] {
    switch (static_cast<StatusPanel>(number)) {
      case StatusPanel::Pos:
        doc->goToLine();
        break;
      case StatusPanel::ReadOnly:
        doc->setReadOnly(!doc->isReadOnly());
        break;
      case StatusPanel::Modified:
        doc->setModified(!doc->isModified());
        setStatusText(StatusPanel::Modified,
                      doc->isModified() ? QStringLiteral("Modified") : QStringLiteral("Not modified"));
        break;
      default:
        break;
    }
  });
}

void frmMain::documentOpened(QMdiSubWindow *window) {
  const bool first = m_openDocuments.isEmpty();
  m_openDocuments.insert(window);
  emit documentListChanged();
  if (!first) return;
  Procedure proc(kModule, QStringLiteral("documentOpened"));
  proc.step([&] {
    for (const char *key : kDocumentButtons)
      if (QAction *button = docButton(QLatin1String(key))) button->setEnabled(true);
    m_strip->setEnabled(true);
  });
  proc.step([&] {
    if (keys::LogEditTime.flag()) m_tmrMod->start();
  });
}

void frmMain::documentClosed(QMdiSubWindow *window) {
  if (!m_openDocuments.remove(window)) return;
  emit documentListChanged();
  if (!m_openDocuments.isEmpty()) return;
  noDocumentLeft();
}

void frmMain::setDocumentButtons(bool enabled, bool keepProjectSaves) {
  const auto apply = [&](const char *key) {
    QAction *button = docButton(QLatin1String(key));
    if (!button) return;
    if (!enabled && keepProjectSaves && savesProject(key)) return;
    button->setEnabled(enabled);
  };
  for (const char *key : kDocumentButtons) apply(key);
  for (const char *key : kStateButtons) apply(key);
}

void frmMain::noDocumentLeft() {
  Procedure proc(kModule, QStringLiteral("noDocumentLeft"));
  proc.step([&] {
    const bool projectOpen = !m_project->ProjectName().isEmpty() || !m_project->ProjectFiles().isEmpty();
    setDocumentButtons(false, projectOpen);
    if (!m_strip->tabKeys().isEmpty()) m_strip->selectTab(m_strip->tabKeys().constFirst());
    m_strip->setEnabled(false);
    setStatusText(StatusPanel::Pos, QStringLiteral("Pos:"));
    for (StatusPanel panel : {StatusPanel::Modified, StatusPanel::ReadOnly, StatusPanel::ModTime})
      setStatusText(panel, QString());
    m_tmrMod->stop();
  });
  proc.step([&] {
    // The tools that work on a document go with the last one; the explorer and the clipboard
    // viewer live on their own.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w) && w->isVisible() && w->objectName() != QLatin1String("frmDock") &&
          w->objectName() != QLatin1String("frmClipboard"))
        w->close();
  });
}

void frmMain::setStatusText(StatusPanel panel, const QString &text) {
  m_status->setPanelText(StatusPanels::keyOf(panel), text);
}

void frmMain::setOvertype(bool overtype) {
  if (overtype == m_overtype) return;
  m_overtype = overtype;
  for (QMdiSubWindow *w : documentWindows())
    if (FrameDocument *doc = frameDocument(w)) doc->setOvertype(overtype);
}

PreviewServer frmMain::previewServer() const {
  // A named project's own server, else the one of the settings file.
  if (m_project->ProjectName().isEmpty()) return PreviewServerFromSettings(appPaths().iniFile);
  return PreviewServer{m_project->PSReplaceRoot(), m_project->PSServerAdd(), m_project->PSRootDir()};
}

bool frmMain::SaveAs(frmDocument &doc) { return m_saveAs ? m_saveAs(doc) : doc.saveUnderChosenName(); }

void frmMain::setControllers(MarkupCommands *markup, TagBoxes *tagBoxes, EditMenu *editMenu,
                             ColorPicker *colorPicker) {
  m_markup = markup;
  m_tagBoxes = tagBoxes;
  m_editMenu = editMenu;
  m_colorPicker = colorPicker;
}

void frmMain::runCommand(const QString &id) { m_commands->trigger(id); }

frmDocument *frmMain::activeForm() const {
  QMdiSubWindow *window = activeDocument();
  return window ? qobject_cast<frmDocument *>(window->widget()) : nullptr;
}

void frmMain::Einfuegen(const QString &open, const QString &close) {
  insertion().wrap(open, close, insertion().userTagCase());
}

void frmMain::EinfuegenOne(const QString &text) { insertion().insertText(text, insertion().userTagCase()); }

void frmMain::insertDroppedFiles(const QStringList &paths) { insertFilesByType(insertion(), paths); }

void frmMain::showContextHelp(const QString &word) { m_helpMenu->DisplayHelp(word); }

QStringList frmMain::toolbarTabs() const { return m_strip->tabKeys(); }

QString frmMain::frontToolbar() const {
  return m_strip->tabBar()->currentIndex() < 0 ? QString() : m_strip->selectedKey();
}

void frmMain::showToolbar(const QString &name) { m_strip->selectTab(name); }

}  // namespace qv
