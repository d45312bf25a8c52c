/*
 * One document window: an htmText editor for the source, a web view for the preview, two rulers
 * and a tab strip, wrapped in an MDI sub-window that a DocumentHost places and tracks. The
 * constructor connects the editor's signals to the window's handlers and to recovery, then
 * Form_Load applies stored settings; newDocument, openFile and restore then name the window and
 * hand it to the frame. Loading reads the file in pieces as UTF-8 and reads it again as
 * Windows-1252 if that fails, keeping the encoding so saving writes the same form. Closing goes
 * through Form_QueryUnload for the save question and Form_Unload, which stores placement and ruler
 * settings and tells the host. Most host calls are guarded for a window without a host.
 */
#include "document/frmdocument.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>

#include "controls/ctlruler.h"
#include "controls/twips.h"
#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/clock.h"
#include "core/errorreport.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "core/settingsnotice.h"
#include "document/busypointer.h"
#include "document/docpreview.h"
#include "document/docrules.h"
#include "document/documenthost.h"
#include "document/documentrecovery.h"
#include "document/editlog.h"
#include "document/editsettings.h"
#include "document/filetype.h"
#include "document/helpfiles.h"
#include "document/htmtext.h"
#include "document/livepreview.h"
#include "document/lineends.h"
#include "document/macrofiles.h"
#include "document/recoverystore.h"
#include "document/tagcompletion.h"
#include "document/typedentities.h"
#include "document/webdoc.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmDocument");
// Joins the lines of message box texts.
const QString kCrLf = QStringLiteral("\r\n");

// Above these the editor drops colouring and wrapping: styling a huge text, or laying out one
// enormous line, would keep the window from answering.
constexpr qsizetype kPlainModeBytes = kLargeTextBytes;
// One line longer than this, 1 MiB, also switches to plain mode, whatever the total size.
constexpr qsizetype kPlainModeLine = 1024 * 1024;
// The editor copies its whole buffer to grow it once the gap left is no larger than what goes
// in: room for the first hours of typing keeps that copy out of loading and the first key.
constexpr qsizetype kTypingRoom = 64 * 1024;

// The least a stored document size in twips must have to be used: a window shrunk to its title
// bar once must not make every later one as small.
constexpr long kLeastDocWidth = 3000;
constexpr long kLeastDocHeight = 1800;

// The heading, then the error number and description each on an indented line, lines joined by CR
// LF.
QString errorBoxText(const QString &head, const FileError &error) {
  return head + kCrLf + QStringLiteral("    Errornumber: ") + QString::number(error.number) + kCrLf +
         QStringLiteral("    Errordescription: ") + error.description;
}

}  // namespace

// The editor exists before the completion and entity helpers that take it by reference, and the
// sub-window holds this widget before the preview, live preview and recovery objects are made;
// Form_Load runs after every signal is connected.
frmDocument::frmDocument(DocumentHost *host) : m_host(host) {
  setObjectName(QStringLiteral("frmDocument"));
  m_tabDoc = new QTabBar(this);
  m_tabDoc->setObjectName(QStringLiteral("tabDoc"));
  m_tabDoc->addTab(QStringLiteral("Source (F11)"));
  m_tabDoc->addTab(QStringLiteral("Preview (F12)"));
  // F11 and F12 switch the views; a tab strip that took the keyboard would swallow the keys the
  // user meant for the text.
  m_tabDoc->setFocusPolicy(Qt::NoFocus);
  m_htmText = new htmText(this);
  // Focus given to the window goes to the editor until viewShown moves the proxy.
  setFocusProxy(m_htmText);
  m_htmText->setObjectName(QStringLiteral("htmText"));
  m_completion = new TagCompletion(*m_htmText);
  m_entities = new TypedEntities(*m_htmText);
  m_webDoc = new webDoc(this);
  m_webDoc->setObjectName(QStringLiteral("webDoc"));
  m_webDoc->hide();
  m_rulerH = new ctlRuler(this);
  m_rulerH->setObjectName(QStringLiteral("ctlRuler1"));
  m_rulerV = new ctlRuler(this);
  m_rulerV->setObjectName(QStringLiteral("ctlRuler2"));
  m_rulerV->setOrientation(1);

  // Made without a parent; setWidget makes it the owner of this widget, and showInFrame later
  // gives it to the host.
  m_sub = new QMdiSubWindow;
  m_sub->setWidget(this);

  m_preview = new DocPreview(*this, host);
  m_live = new LivePreview(*this, host);
  // The lambda reads the fields when recovery calls it, so a later rename or encoding change is
  // picked up; an untitled window is stored under its caption, a named one under its file name.
  m_recovery = new DocumentRecovery(
      host ? host->recoveryStore() : nullptr, *m_htmText,
      [this] {
        RecoveryEntry entry;
        entry.untitled = m_filename.isEmpty();
        entry.name = entry.untitled ? caption() : m_filename;
        entry.extension = m_extension;
        entry.encoding = m_encoding;
        return entry;
      },
      this);
  connect(m_htmText, &htmText::SelChange, this, &frmDocument::onSelChange);
  connect(m_htmText, &htmText::ModifiedChange, this, [this](bool modified) {
    // The status panel belongs to the frame, so only the window in front updates it. Becoming
    // modified tells recovery of a change; becoming unmodified, as after SaveFile with 0, tells it
    // the copy is settled.
    if (m_active) showModified();
    if (modified)
      m_recovery->changed();
    else
      m_recovery->settled();
  });
  connect(m_htmText, &htmText::TextChanged, m_recovery, &DocumentRecovery::changed);
  connect(m_htmText, &htmText::CmdFailure, this, [this](int, int code) {
    // Read back by Find, which clears the flag before running the command.
    if (code == cmdErrNotFound) m_notFound = true;
  });
  connect(m_htmText, &htmText::KeyDown, this, &frmDocument::onKeyDown);
  // Ctrl let go before the click: the click is a plain one.
  connect(m_htmText, &htmText::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Control) m_followArmed = false;
  });
  connect(m_htmText, &htmText::MouseUp, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) { onMouseUp(button); });
  connect(m_htmText, &htmText::MouseMove, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &pos) { onMouseMove(pos); });
  connect(m_htmText, &htmText::OvertypeChange, this, &frmDocument::onOvertypeChange);
  connect(m_htmText, &htmText::RegisteredCmd, this, &frmDocument::onRegisteredCmd);
  connect(m_htmText, &htmText::PropsChange, this, [this] {
    // PropsChange signals a real change from the properties dialog; the settings are written as
    // the shared set, which every window reads in Form_Load.
    Procedure proc(kModule, QStringLiteral("SaveEditSettings"));
    proc.step([&] { SaveEditSettings(*m_htmText); });
  });
  connect(m_htmText, &htmText::RClick, this, [this](const QPoint &globalPos) {
    // A new menu per click, freed by WA_DeleteOnClose once it closes.
    QMenu *menu = buildContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
  });
  // Acted on once the drop is over: the program that dragged the files waits until then.
  connect(
      m_htmText, &htmText::FilesDropped, this,
      [this](const QStringList &paths) {
        m_host->activateDocument(m_sub, true);
        m_host->insertDroppedFiles(paths);
      },
      Qt::QueuedConnection);
  // layoutControls reads the ruler's sizeHint height, so a change of mode lays the window out
  // again.
  connect(m_rulerH, &ctlRuler::RulerModeChanged, this, [this] { layoutControls(); });
  connect(m_rulerV, &ctlRuler::RulerModeChanged, this, [this] { layoutControls(); });
  Form_Load();
}

frmDocument::~frmDocument() = default;

// An empty extension defaults to htm and the caption is "Unknown" plus the number, e.g. "Unknown
// 3". RefreshDisp does nothing unless the host reports this window as active.
frmDocument *frmDocument::newDocument(DocumentHost &host, int number, const QString &extension) {
  auto *doc = new frmDocument(&host);
  doc->setExtension(extension.isEmpty() ? QStringLiteral("htm") : extension);
  doc->setModified(false);
  doc->setCaption(QStringLiteral("Unknown ") + QString::number(number));
  doc->showInFrame();
  doc->RefreshDisp();
  return doc;
}

// On a failed load the half-made window is taken down: the host is told it closed, since Form_Load
// already reported it opened, and the sub-window, which owns this widget, is deleted before the
// error is shown. Returns null then.
frmDocument *frmDocument::openFile(DocumentHost &host, const QString &path, const QString &extension) {
  auto *doc = new frmDocument(&host);
  if (!doc->LoadFile(path)) {
    const FileError error = doc->loadError();
    host.documentClosed(doc->subWindow());
    delete doc->subWindow();
    Prompt(
        QStringLiteral("Can't open file '") + path + QStringLiteral("'.") + kCrLf + kCrLf + error.description,
        PromptIcon::Critical);
    return nullptr;
  }
  doc->setFilename(path);
  // An extension given by the caller wins over the path's own, so a file can be opened as another
  // type.
  doc->setExtension(extension.isEmpty() ? FileExtension(path) : extension);
  doc->setCaption(path);
  doc->setModified(false);
  doc->showInFrame();
  doc->RefreshDisp();
  host.UpdateRecentFiles(path);
  return doc;
}

// Rebuilds a window from a recovery entry: the stored text is loaded the way a file is, name and
// caption come from the entry, and the entry's path goes to the window's recovery object.
frmDocument *frmDocument::restore(DocumentHost &host, const RecoveryEntry &entry, const QString &entryPath,
                                  int number) {
  auto *doc = new frmDocument(&host);
  LineEndCounter lineEnds;
  {
    // The block closes the loader before takeLoadedText reads the editor's length.
    htmText::Loader loader(*doc->m_htmText);
    // Room for the text plus kTypingRoom, as in LoadFile.
    loader.reserve(entry.text.size() + kTypingRoom);
    lineEnds.add(entry.text.constData(), entry.text.size());
    loader.append(entry.text.constData(), entry.text.size());
  }
  doc->takeLoadedText(lineEnds, entry.encoding);
  if (entry.untitled) {
    doc->setExtension(entry.extension.isEmpty() ? QStringLiteral("htm") : entry.extension);
    doc->setCaption(QStringLiteral("Unknown ") + QString::number(number));
  } else {
    doc->setFilename(entry.name);
    doc->setExtension(entry.extension.isEmpty() ? FileExtension(entry.name) : entry.extension);
    doc->setCaption(entry.name);
  }
  // Set after takeLoadedText, which clears the flag, so closing asks whether to save the recovered
  // text.
  doc->setModified(true);
  doc->m_recovery->adopt(entryPath);
  doc->showInFrame();
  doc->RefreshDisp();
  return doc;
}

// Each group of settings is one procedure step. The placement is only computed here; showInFrame
// applies it.
void frmDocument::Form_Load() {
  Procedure proc(kModule, QStringLiteral("Form_Load"));
  proc.step([&] {
    const long left = keys::DocLeft.number();
    const long top = keys::DocTop.number();
    long width = keys::DocWidth.number();
    long height = keys::DocHeight.number();
    // A stored size below 3000 by 1800 twips in either direction replaces both with the defaults,
    // e.g. 5000 by 900 gives the default width and height.
    if (width < kLeastDocWidth || height < kLeastDocHeight) {
      width = keys::DocWidth.defaultValue.toLong();
      height = keys::DocHeight.defaultValue.toLong();
    }
    m_placement = QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
  });
  proc.step([&] {
    const long state = keys::DocWinState.number();
    // 1 and 2 are the codes Form_Unload writes for maximized and minimized counterparts; any other
    // value leaves the state as it was.
    if (state == 1) m_placementState = Qt::WindowMinimized;
    if (state == 2) m_placementState = Qt::WindowMaximized;
  });
  proc.step([&] {
    m_webDoc->setOffline(keys::Offline.flag());
    // The preview starts on an empty page.
    m_webDoc->Navigate(QStringLiteral("about:blank"));
  });
  proc.step([&] {
    m_linkToolTips = keys::LinkToolTips.flag();
    m_intelliSense = keys::IntelliSense.flag();
    m_convSpecChar = keys::ConvertSpecialCharacters.flag();
    m_rulersVisible = keys::RulersVisible.flag();
    updateTypingAids();
  });
  // The options' switches for typing reach the windows already open.
  SettingsNotice::follow(this, {keys::IntelliSense, keys::ConvertSpecialCharacters}, [this] {
    m_intelliSense = keys::IntelliSense.flag();
    m_convSpecChar = keys::ConvertSpecialCharacters.flag();
    updateTypingAids();
  });
  proc.step([&] {
    m_rulerH->setVisible(m_rulersVisible);
    m_rulerV->setVisible(m_rulersVisible);
    m_rulerH->setRulerMode(static_cast<int>(keys::RulerMode.number()));
    m_rulerV->setRulerMode(static_cast<int>(keys::RulerMode2.number()));
    m_rulerH->setBackColor(keys::RulerBackColor.number());
    m_rulerH->setForeColor(keys::RulerForeColor.number());
    // The vertical ruler takes its colours from the horizontal one, so the two match.
    m_rulerV->setBackColor(m_rulerH->BackColor());
    m_rulerV->setForeColor(m_rulerH->ForeColor());
  });
  proc.step([&] { m_htmText->setAcceptFileDrops(true); });
  proc.step([&] {
    if (!keys::LogEditTime.flag()) return;
    // Editing time counts from here only when logging is on; m_startTime otherwise stays 0, which
    // Form_Activate reads as not counting.
    m_startTime = TickCount();
    m_created = CurrentDateTime();
  });
  proc.step([&] {
    if (!m_host) return;
    m_htmText->setOvertype(m_host->overtype());
    m_htmText->setEnableCRLF(m_host->EnableCRLF());
  });
  proc.step([&] {
    if (m_host) m_host->documentOpened(m_sub);
  });
  // openDialog is false: opening a window does not open the properties dialog.
  proc.step([&] { LoadEditSettings(*m_htmText, false); });
  layoutControls();
}

void frmDocument::showInFrame() {
  if (m_host) m_host->addDocumentWindow(m_sub, m_placement, m_placementState);
}

void frmDocument::setCaption(const QString &caption) {
  setWindowTitle(caption);
  m_sub->setWindowTitle(caption);
}

void frmDocument::setFilename(const QString &name) {
  // A real change of name, ignoring letter case, first removes the preview's temporary files made
  // under the old one; a failure there is thrown as a file error. Form_Activate calls this with
  // the current name only to refresh the host's items.
  if (name.compare(m_filename, Qt::CaseInsensitive) != 0) {
    Procedure proc(kModule, QStringLiteral("setFilename"));
    proc.step([&] {
      FileError error;
      if (!m_preview->deleteFiles(&error)) throw QvError(error.description, error.number);
    });
    m_filename = name;
  }
  if (m_host && m_active) m_host->UpdateItems();
}

void frmDocument::setExtension(const QString &extension) {
  // Kept in lower case; a row with kKeepMode changes the help type but leaves the current
  // colouring.
  m_extension = extension.toLower();
  const FileType type = FileTypeOf(m_extension);
  m_helpType = type.helpType;
  if (type.mode != kKeepMode) setMode(type.mode);
}

QString frmDocument::DefHelp() const { return FindDefHelp(m_helpType); }

void frmDocument::ShowContextHelp() {
  if (m_host) m_host->showContextHelp(m_htmText->GetWord(m_htmText->GetSel(false)));
}

void frmDocument::setMode(DocMode mode) {
  m_mode = mode;
  m_htmText->setLanguage(ModeLanguage(mode));
  updateTypingAids();
}

void frmDocument::updateTypingAids() {
  // Tag completion and entity conversion run only in HTML mode with their option on; called
  // whenever the mode or either option changes.
  m_completion->setEnabled(m_mode == modeHtml && m_intelliSense);
  m_entities->setEnabled(m_mode == modeHtml && m_convSpecChar);
}

void frmDocument::hideCompletion() { m_completion->HideIntelli(); }

void frmDocument::setReadOnlyFlag(bool readOnly) {
  m_readOnly = readOnly;
  // The read-only panel is shared by all windows, so only the active one writes it; Form_Activate
  // writes it again on activation.
  if (m_active) setStatus(StatusPanel::ReadOnly, readOnly ? QStringLiteral("READ") : QString());
}

bool frmDocument::isModified() const { return m_htmText->Modified(); }
void frmDocument::setModified(bool modified) { m_htmText->setModified(modified); }
bool frmDocument::OverWrite() const { return m_htmText->Overtype(); }
void frmDocument::setOverWrite(bool overtype) { m_htmText->setOvertype(overtype); }
QString frmDocument::DocTitle() const { return DocTitleOf(m_htmText->Text()); }
bool frmDocument::plainMode() const { return m_htmText->PlainMode(); }

// The length argument is ignored: the selection collapses to its start point whatever value is
// passed.
void frmDocument::setSelLength(int) {
  const htmRange sel = m_htmText->GetSel(true);
  m_htmText->SetSel(htmRange{sel.StartLine, sel.StartColumn, sel.StartLine, sel.StartColumn}, true);
}

bool frmDocument::canUndo() const { return m_htmText->CanUndo(); }
bool frmDocument::canRedo() const { return m_htmText->CanRedo(); }
bool frmDocument::hasSelection() const { return !m_htmText->GetSel(true).isEmpty(); }
bool frmDocument::canPaste() const { return m_htmText->CanPaste(); }

void frmDocument::goToLine() {
  // Does nothing while the preview tab is in front.
  if (m_tabDoc->currentIndex() == 0) m_htmText->ExecuteCmd(cmdGotoLine, -1);
}

QWidget *frmDocument::currentView() const {
  // Tab 1 is the preview; any other index means the editor.
  return m_tabDoc->currentIndex() == 1 ? static_cast<QWidget *>(m_webDoc) : m_htmText;
}

void frmDocument::focusView() { currentView()->setFocus(Qt::OtherFocusReason); }

void frmDocument::viewShown(bool active) {
  // Whatever gives the window the keyboard gives it to the view in front.
  setFocusProxy(currentView());
  if (active) focusView();
}

void frmDocument::save() {
  if (m_filename.isEmpty()) {
    // The user must see which window the name they are asked for goes to.
    if (m_host) m_host->activateDocument(m_sub, true);
    runSaveAs();
  } else {
    // The 0 leaves the document unmodified once written.
    SaveFile(m_filename, 0);
  }
}

void frmDocument::setStatus(StatusPanel panel, const QString &text) const {
  if (m_host) m_host->setStatusText(panel, text);
}

void frmDocument::showModified() const {
  setStatus(StatusPanel::Modified,
            isModified() ? QStringLiteral("Modified") : QStringLiteral("Not modified"));
}

void frmDocument::RefreshDisp() {
  // Only the active document updates the frame's items and status bar.
  if (!m_host || m_host->activeDocument() != m_sub) return;
  Procedure quiet(kModule, QStringLiteral("RefreshDisp"), Procedure::Mode::Quiet);
  quiet.step([&] { m_host->UpdateItems(); });
  quiet.step([&] {
    const htmRange sel = m_htmText->GetSel(true);
    // Line and column of the selection's start, with the line count.
    setStatus(StatusPanel::Pos, PosText(sel.StartLine, m_htmText->LineCount(), sel.StartColumn));
  });
}

// Returns false when the CmdFailure handler saw cmdErrNotFound while the command ran.
bool frmDocument::Find(const QString &text) {
  m_notFound = false;
  m_htmText->SetSel(htmRange{}, false);
  m_htmText->setFindText(text);
  m_htmText->ExecuteCmd(cmdFindNext);
  return !m_notFound;
}

// On a read failure m_loadError holds the error, the partial text is discarded with restart, and
// false is returned.
bool frmDocument::LoadFile(const QString &path) {
  m_loadError = {};
  // The file goes into the editor a piece at a time, so it is never held twice.
  htmText::Loader loader(*m_htmText);
  LineEndCounter lineEnds;
  const auto append = [&](const char *data, qsizetype size) {
    // Every appended piece is also counted for line endings, which takeLoadedText uses for plain
    // mode and the line-break kind.
    lineEnds.add(data, size);
    loader.append(data, size);
  };
  const auto clear = [&] {
    loader.restart();
    lineEnds = LineEndCounter();
  };
  // Most files are UTF-8; one that turns out not to be is read once more as Windows-1252.
  TextEncoding encoding = TextEncoding::Utf8;
  bool notUtf8 = false;
  bool first = true;
  QByteArray carry;
  // A piece may split a multi-byte character: bytes after the last whole character wait in carry
  // and go in front of the next piece. A BOM is looked for only at the start of the first piece
  // and skipped; after an invalid sequence all later pieces are ignored.
  const auto takeUtf8 = [&](const QByteArray &piece) {
    if (notUtf8) return;
    const QByteArray data = carry.isEmpty() ? piece : carry + piece;
    qsizetype start = 0;
    if (first && data.startsWith("\xEF\xBB\xBF")) {
      encoding = TextEncoding::Utf8Bom;
      start = 3;
    }
    first = false;
    const qsizetype whole = Utf8CompletePrefix(data.constData() + start, data.size() - start, &notUtf8);
    if (notUtf8) return;
    append(data.constData() + start, whole);
    // E.g. a piece ending with the first two bytes of a three-byte character appends all but those
    // two, which are kept for the next piece.
    carry = data.mid(start + whole);
  };
  const auto takeWindows1252 = [&](const QByteArray &piece) {
    QByteArray utf8;
    // Each byte becomes one to three UTF-8 bytes; a quarter more covers text with few non-ASCII
    // letters without growing the buffer.
    utf8.reserve(piece.size() + piece.size() / 4);
    AppendWindows1252AsUtf8(utf8, piece.constData(), piece.size());
    append(utf8.constData(), utf8.size());
  };
  // Small pieces: the editor makes a UTF-16 copy of each appended piece for accessibility.
  constexpr qsizetype kPiece = 256 * 1024;
  const qsizetype fileSize = QFileInfo(path).size();
  loader.reserve(fileSize + kTypingRoom);
  bool read = ReadFilePieces(path, kPiece, takeUtf8, &m_loadError);
  // Carry left at the end means the file stopped inside a character, which also counts as not
  // UTF-8. The second pass starts from empty, so no UTF-8 text stays in the editor or the line
  // count.
  if (read && (notUtf8 || !carry.isEmpty())) {
    clear();
    // Letters above 127 take two or three bytes in UTF-8; most pages have few of them.
    loader.reserve(fileSize + fileSize / 4 + kTypingRoom);
    encoding = TextEncoding::Windows1252;
    read = ReadFilePieces(path, kPiece, takeWindows1252, &m_loadError);
  }
  // A failed read in either pass leaves nothing loaded; finish still closes the loader.
  if (!read) clear();
  loader.finish();
  if (!read) return false;
  takeLoadedText(lineEnds, encoding);
  RefreshDisp();
  return true;
}

void frmDocument::takeLoadedText(const LineEndCounter &lineEnds, TextEncoding encoding) {
  // Either limit alone is enough: a file with no line breaks longer than 1 MiB goes plain even
  // when its total is under kPlainModeBytes.
  const bool plain = m_htmText->textLength() > kPlainModeBytes || lineEnds.longestLine() > kPlainModeLine;
  m_htmText->setPlainMode(plain);
  // Cleared so the text just loaded is not reported as an unsaved change.
  m_htmText->setModified(false);
  m_encoding = encoding;
  // Typing keeps the file's line breaks; a file without one kind keeps the window's default.
  if (const std::optional<LineEnds> ends = lineEnds.consistent()) m_htmText->setLineEnds(*ends);
  if (plain)
    setStatus(StatusPanel::Browser, QStringLiteral("Large file: plain view, no colouring or wrapping."));
}

// Keeps the received bytes beside the editor's own byte form of the text; writeText compares
// against the latter to write the received bytes unchanged while nothing was edited. Local file
// access is turned off for the preview of a received page.
void frmDocument::takeReceivedPage(const QString &text, const QByteArray &bytes, TextEncoding encoding) {
  m_htmText->setText(text);
  m_htmText->SetSel(htmRange{0, 0, 0, 0}, true);
  m_encoding = encoding;
  m_receivedBytes = bytes;
  const QByteArrayView held = m_htmText->textBytes();
  m_receivedText = QByteArray(held.data(), held.size());
  m_webDoc->setLocalFileAccess(false);
}

bool frmDocument::SaveFile(const QString &path, int modifiedAfter) {
  // SaveFile does not write a read-only document: it turns into Save As, with the window brought
  // forward first.
  if (m_readOnly) {
    if (m_host) m_host->activateDocument(m_sub, true);
    return runSaveAs();
  }
  // SaveCopy shows its own error box, so a false here needs no further message.
  if (!SaveCopy(path)) return false;
  // Negative leaves the modified flag alone, 0 clears it, any other value sets it; save passes 0.
  if (modifiedAfter >= 0) setModified(modifiedAfter != 0);
  return true;
}

bool frmDocument::writeText(const QString &path, FileError *error) {
  const QByteArrayView text = m_htmText->textBytes();
  // fromRawData wraps the editor's buffer without copying, so editorBytes is valid only while the
  // editor text is unchanged.
  const QByteArray editorBytes = QByteArray::fromRawData(text.data(), text.size());
  // An unedited received page is written with its original bytes, keeping its exact encoding.
  if (!m_receivedBytes.isEmpty() && editorBytes == m_receivedText)
    return WriteFileAtomically(path, m_receivedBytes, error);
  QByteArray fileBytes;
  TextEncoding encoding = m_encoding;
  // A character the old code page has no byte for is kept by writing UTF-8 from now on.
  if (!EditorBytesToFile(editorBytes, encoding, &fileBytes)) {
    encoding = TextEncoding::Utf8;
    fileBytes = editorBytes;
  }
  if (!WriteFileAtomically(path, fileBytes, error)) return false;
  // The encoding changes only after the write succeeded, so a failed save keeps the old one for
  // the next try.
  m_encoding = encoding;
  return true;
}

void frmDocument::keepForRecovery() { m_recovery->keepNow(); }

bool frmDocument::SaveCopy(const QString &path) {
  FileError error;
  bool written = false;
  {
    // The busy pointer lasts only for the write; the block ends it before an error box appears.
    BusyPointer busy;
    written = writeText(path, &error);
  }
  if (!written) {
    Prompt(
        errorBoxText(QStringLiteral("Can't create file '") + path + QStringLiteral("' because of...") + kCrLf,
                     error),
        PromptIcon::Critical);
    return false;
  }
  return true;
}

// The host's Save As when there is a host; otherwise the window asks for a name itself.
bool frmDocument::runSaveAs() { return m_host ? m_host->SaveAs(*this) : saveUnderChosenName(); }

bool frmDocument::saveUnderChosenName() {
  const FileChoice choice =
      DLG_Save(this, QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"), QString(),
               QStringLiteral("htm"), ofn::OverwritePrompt | ofn::HideReadOnly, QStringLiteral("Save as"), 1,
               QString());
  if (!choice.chosen) return false;
  if (m_host) m_host->BackupFile(choice.fileName);
  // Clearing read-only first keeps SaveFile from turning back into Save As and asking again.
  setReadOnlyFlag(false);
  if (!SaveFile(choice.fileName, 0)) return false;
  // Name and caption change only after the write succeeded.
  setFilename(choice.fileName);
  setCaption(choice.fileName);
  if (m_host) m_host->UpdateRecentFiles(choice.fileName);
  return true;
}

void frmDocument::closeEvent(QCloseEvent *event) {
  // m_unloaded keeps a second close from asking or unloading again; m_settled, set by
  // closeSettled, skips a question already answered.
  if (!m_unloaded && !m_settled && !Form_QueryUnload()) {
    event->ignore();
    return;
  }
  if (!m_unloaded) Form_Unload();
  event->accept();
}

bool frmDocument::settleChanges() { return Form_QueryUnload(); }

void frmDocument::closeSettled() {
  // The flag is set only around close(), so a later close from elsewhere asks again.
  m_settled = true;
  m_sub->close();
  m_settled = false;
}

bool frmDocument::Form_QueryUnload() {
  // Hides the completion list so it is not left over the save question.
  hideCompletion();
  m_discardChanges = false;
  if (!isModified()) return true;
  const PromptAnswer answer = Prompt(QStringLiteral("The File '") + caption() +
                                         QStringLiteral("' has been modified, would you like to save it?"),
                                     PromptIcon::Question, PromptButtons::YesNoCancel);
  if (answer == PromptAnswer::Cancel) return false;
  if (answer == PromptAnswer::Yes) {
    if (!m_filename.isEmpty()) {
      SaveFile(m_filename, 0);
    } else {
      if (m_host) m_host->activateDocument(m_sub, true);
      runSaveAs();
    }
    // A save that failed or was cancelled leaves the document modified, so the window stays open.
    return !isModified();
  }
  // Answer No: remembered so Form_Unload drops the file from the project.
  m_discardChanges = true;
  return true;
}

void frmDocument::Form_Unload() {
  // Set first so a close that arrives while unloading does not run this again.
  m_unloaded = true;
  BusyPointer busy;
  Procedure proc(kModule, QStringLiteral("Form_Unload"));
  proc.step([&] { m_htmText->setAcceptFileDrops(false); });
  // Saved or let go: either way the copy has done its work.
  proc.step([&] { m_recovery->settled(); });
  proc.step([&] {
    FileError error;
    if (!m_preview->deleteFiles(&error))
      Prompt(errorBoxText(QStringLiteral("Can't delete temporary file."), error), PromptIcon::Exclamation);
  });
  // Changes thrown away leave a file the user did not keep: it leaves the project.
  proc.step([&] {
    // An untitled window, or one whose changes were thrown away, is removed from the project under
    // its caption.
    if ((m_filename.isEmpty() || m_discardChanges) && m_host) m_host->RemoveProjFile(caption());
  });
  proc.step([&] {
    if (m_host) m_host->documentClosed(m_sub);
  });
  proc.step([&] {
    if (keys::LogEditTime.flag()) writeEditLog();
  });
  proc.step([&] {
    keys::RulerMode.write(long(m_rulerH->RulerMode()));
    keys::RulerMode2.write(long(m_rulerV->RulerMode()));
  });
  proc.step([&] {
    const Qt::WindowStates state = m_sub->windowState();
    // Position and size are stored only for a normal window, so minimized or maximized geometry
    // does not replace the last normal one. The state is written unless minimized: 2 for
    // maximized, 0 for normal, so a window closed minimized keeps the state stored before.
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized))) {
      const QRect g = m_sub->geometry();
      keys::DocLeft.write(PixelsToTwips(g.x()));
      keys::DocTop.write(PixelsToTwips(g.y()));
      keys::DocWidth.write(PixelsToTwips(g.width()));
      keys::DocHeight.write(PixelsToTwips(g.height()));
    }
    if (!(state & Qt::WindowMinimized)) keys::DocWinState.write(state & Qt::WindowMaximized ? 2L : 0L);
  });
}

void frmDocument::writeEditLog() {
  // An installed copy whose program folder the user cannot write logs beside the settings.
  const EditLogSettings settings = EditLogSettings::read(appPaths().iniFile);
  const QString file = EditLogFile(settings, m_filename, caption());
  const QString record = EditLogRecord(settings.option == 0, m_filename.isEmpty() ? caption() : m_filename,
                                       m_created, CurrentDateTime(), TickCount() - m_startTime);
  FileError error;
  // A failed append is shown as a warning and closing goes on.
  if (!AppendEditLog(file, record, &error))
    Prompt(errorBoxText(QStringLiteral("Can't write to Log-File."), error), PromptIcon::Exclamation);
}

void frmDocument::setActive(bool active) {
  // Only a change of state runs the handlers; repeated calls with the same value do nothing.
  if (active && !m_active) Form_Activate();
  if (!active && m_active) Form_Deactivate();
}

void frmDocument::Form_Activate() {
  m_active = true;
  Procedure quiet(kModule, QStringLiteral("Form_Activate"), Procedure::Mode::Quiet);
  quiet.step([&] { showModified(); });
  quiet.step([&] { setStatus(StatusPanel::ReadOnly, m_readOnly ? QStringLiteral("READ") : QString()); });
  quiet.step([&] { setFilename(m_filename); });
  quiet.step([&] { RefreshDisp(); });
  quiet.step([&] {
    // Time in the background is not editing time: the start moves later by the pause, e.g. started
    // at tick 1000, deactivated at 5000 and back at 8000 gives a start of 4000, so 4000 ticks
    // count at 8000. Skipped while logging is off (start 0) or after no deactivation.
    if (m_deactivatedAt != 0 && m_startTime != 0) m_startTime += TickCount() - m_deactivatedAt;
    m_deactivatedAt = 0;
  });
}

void frmDocument::Form_Deactivate() {
  m_active = false;
  m_deactivatedAt = TickCount();
}

QSize frmDocument::sizeHint() const {
  // What the client area's cascade gives each window: the size of a new document.
  return QSize(TwipsToPixels(keys::DocWidth.defaultValue.toLong()),
               TwipsToPixels(keys::DocHeight.defaultValue.toLong()));
}

void frmDocument::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutControls();
}

void frmDocument::layoutControls() {
  Procedure quiet(kModule, QStringLiteral("layoutControls"), Procedure::Mode::Quiet);
  quiet.step([&] {
    const int tabHeight = m_tabDoc->sizeHint().height();
    // A tab strip taller than the room the layout leaves it pushes everything below down.
    const int shift = qMax(0, tabHeight - TwipsToPixels(330));
    // Ruler thickness in twips; without rulers a 50 twip border takes its place, so the editor
    // moves up and left.
    const long r = m_rulersVisible ? PixelsToTwips(m_rulerH->sizeHint().height()) : 50;
    const long innerW = PixelsToTwips(width());
    const long innerH = PixelsToTwips(height());
    m_tabDoc->setGeometry(TwipsToPixels(50), 0, qMax(0, width() - TwipsToPixels(50)), tabHeight);
    // The editor sits right of and below the rulers: offsets of 150 and 350 twips plus the ruler
    // size, and 250 and 450 twips plus it taken off the width and height; qMax keeps a tiny window
    // from giving negative sizes.
    const QRect editorRect(TwipsToPixels(r + 150), TwipsToPixels(r + 350) + shift,
                           qMax(0, TwipsToPixels(innerW - 250 - r)),
                           qMax(0, TwipsToPixels(innerH - 450 - r) - shift));
    // The live preview's area and the web view share the same rectangle.
    m_live->area()->setGeometry(editorRect);
    m_webDoc->setGeometry(editorRect);
    if (m_rulersVisible) {
      m_rulerH->setGeometry(editorRect.left(), TwipsToPixels(330) + shift, editorRect.width(),
                            TwipsToPixels(r));
      m_rulerV->setGeometry(TwipsToPixels(120), editorRect.top(), TwipsToPixels(r), editorRect.height());
    }
  });
}

void frmDocument::onSelChange() {
  // With auto-indent on, the leading spaces of the line the selection starts on are remembered on
  // every selection move.
  if (m_htmText->AutoIndentMode() != 0)
    m_indent = m_htmText->LeadingSpaces(m_htmText->GetSel(true).StartLine);
  RefreshDisp();
}

void frmDocument::onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *) {
  // Some platforms report the Ctrl key's own press before its modifier bit is set.
  m_followArmed = ((modifiers & Qt::ControlModifier) || key == Qt::Key_Control) && IsMarkupMode(m_mode);
}

void frmDocument::onMouseUp(Qt::MouseButton button) {
  // A link is followed only for a left release that ends a Ctrl click in a markup document; the
  // flag clears on every release so it cannot fire later.
  const bool follow = m_followArmed && button == Qt::LeftButton && IsMarkupMode(m_mode);
  m_followArmed = false;
  if (follow) emit followLinkRequested();
}

void frmDocument::onMouseMove(const QPoint &pos) {
  const bool tips = IsMarkupMode(m_mode) && m_linkToolTips;
  // Tool tips name the link under the pointer only in markup modes with the option on; otherwise
  // the tip is cleared.
  m_htmText->setToolTipText(tips ? GetLink(nullptr, pos.x(), pos.y()) : QString());
  if (!m_rulersVisible) return;
  // The rulers take the pointer position in twips.
  m_rulerH->MouseMoved(static_cast<float>(PixelsToTwips(pos.x())));
  m_rulerV->MouseMoved(static_cast<float>(PixelsToTwips(pos.y())));
}

void frmDocument::onOvertypeChange(bool overtype) {
  if (m_host) m_host->setOvertype(overtype);
}

void frmDocument::onRegisteredCmd(int command) {
  // The commands the program adds to the editor's key table, by their numbers there: the
  // editor's markup keys insert what the program's commands insert.
  static const struct {
    int number;
    const char *id;
  } registered[] = {{cmdInsertBR, "format.linebreak"},
                    {cmdInsertSpace, "insert.nonBreakingSpace"},
                    {cmdInsertNoBreak, "format.noLinebreak"}};
  // cmdDisplayHelp is answered here; the three table commands go to the host by id; any other
  // number is ignored.
  if (command == cmdDisplayHelp) {
    ShowContextHelp();
    return;
  }
  for (const auto &entry : registered)
    if (entry.number == command && m_host) m_host->runCommand(QLatin1String(entry.id));
}

}  // namespace qv
