/*
 * An editor widget built on a QScintilla SourceWidget, with an optional PlainView that, once
 * shown, takes over display and input while being built on the same editor. Line and column pairs
 * are turned into Scintilla byte positions through the cache in d->positions; the cache drops
 * everything past each insert or delete that SCN_MODIFIED reports. Selection, modified and
 * overtype state are compared with the last values kept in d, so their signals fire only on a real
 * change. Loader and muteChanges switch notices off for bulk work, so textReplaced must then reset
 * the cache and listeners in one step. Macro recording goes through d->macros, which is given each
 * select and replace before or after it happens.
 */
#include "document/htmtext.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QPrintDialog>
#include <QVBoxLayout>

#include "document/editorappearance.h"
#include "document/htmtextprivate.h"
#include "document/lexerstyles.h"
#include "document/plainview.h"
#include "document/sourcewidget.h"

namespace qv {

namespace {
// The margin and marker numbers are the ones EditorAppearance uses, so the margins set up here and
// the look it applies refer to the same slots.
constexpr int kLineNumberMargin = EditorAppearance::kLineNumberMargin;
constexpr int kSymbolMargin = EditorAppearance::kSymbolMargin;
constexpr int kBookmarkMarker = EditorAppearance::kBookmarkMarker;
constexpr int kHighlightMarker = EditorAppearance::kHighlightMarker;
}  // namespace

htmText::htmText(QWidget *parent) : QWidget(parent), m_sci(new SourceWidget(this)), d(new Private(m_sci)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sci);
  setFocusProxy(m_sci);
  m_sci->setUtf8(true);
  m_sci->setEolMode(QsciScintilla::EolWindows);
  m_sci->setWrapMode(QsciScintilla::WrapNone);
  m_sci->setContextMenuPolicy(Qt::NoContextMenu);
  // With one selection only, the anchor and caret pair that GetSel, SetSel and select use is the
  // whole selection.
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMULTIPLESELECTION, 0UL);
  // Pasted text has its line breaks converted to the document's current end-of-line mode.
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1UL);
  m_sci->setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
  // The symbol margin is a colour margin, and only the bookmark marker may show in it; the number
  // margin shows no markers at all.
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMARGINTYPEN, kSymbolMargin,
                       long(QsciScintillaBase::SC_MARGIN_COLOUR));
  m_sci->setMarginMarkerMask(kSymbolMargin, 1 << kBookmarkMarker);
  m_sci->setMarginMarkerMask(kLineNumberMargin, 0);
  m_sci->setMarginSensitivity(kSymbolMargin, true);
  m_sci->markerDefine(QsciScintilla::Circle, kBookmarkMarker);
  // A background marker paints the whole line; setHighlightedLine keeps at most one of these.
  m_sci->markerDefine(QsciScintilla::Background, kHighlightMarker);
  // These settings come before applyAppearance, which sizes the margins from the flags they leave.
  setTabSize(2);
  setExpandTabs(true);
  setAutoIndentMode(2);
  applyAppearance();

  // Mouse input on a scroll area arrives at its viewport, so the viewport is filtered as well as
  // the widget.
  m_sci->installEventFilter(this);
  m_sci->viewport()->installEventFilter(this);
  // checkSelection compares against the last known selection, so several of these signals for one
  // move emit SelChange only once.
  connect(m_sci, &QsciScintilla::cursorPositionChanged, this, [this] { checkSelection(); });
  connect(m_sci, &QsciScintilla::selectionChanged, this, [this] { checkSelection(); });
  // QScintilla's signal comes for every change, and once after a run of quiet ones.
  connect(m_sci, &QsciScintilla::textChanged, this, [this] {
    checkSelection();
    emit TextChanged();
  });
  connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *, int, int, int, int, int, int, int) {
            constexpr int done = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
            constexpr int coming = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
            // Notices that neither insert nor delete text, such as restyling, leave the position
            // cache alone.
            if (!(type & (done | coming))) return;
            // Nothing reads positions between the notice of a coming change and the change.
            d->positions.forgetAfter(position);
            // quietChanges is raised by a QuietChanges guard, as in setSelText; a change announced
            // inside it marks changedQuietly.
            if ((type & coming) && d->quietChanges) d->changedQuietly = true;
          });
  connect(m_sci, &QsciScintillaBase::SCN_CHARADDED, this,
          [this](int character) { characterAdded(character); });
  connect(m_sci, &QsciScintilla::linesChanged, this, [this] { updateLineNumberWidth(); });
  connect(m_sci, &QsciScintilla::modificationChanged, this, [this] { checkModified(); });
  // The recording notice is shared by all editors; the plain view is given this editor's own
  // recording state.
  connect(&MacroNotice::instance(), &MacroNotice::recordingChanged, this, [this] {
    if (m_plain) m_plain->setRecordingMacro(d->macros.recording());
  });
  // Any sensitive margin would toggle a bookmark, but only the symbol margin is made sensitive.
  connect(m_sci, &QsciScintilla::marginClicked, this,
          [this](int, int line, Qt::KeyboardModifiers) { toggleBookmark(line); });
}

htmText::~htmText() {
  // The editors go first, so nothing they say while they are torn down reaches a half-gone adapter.
  if (m_plain) {
    m_plain->removeEventFilter(this);
    m_plain->viewport()->removeEventFilter(this);
    delete m_plain;
    m_plain = nullptr;
  }
  m_sci->removeEventFilter(this);
  m_sci->viewport()->removeEventFilter(this);
  // Without disconnecting, a signal sent while m_sci is destroyed would run a lambda that reads d
  // after it is deleted.
  disconnect(m_sci, nullptr, this, nullptr);
  disconnect(&MacroNotice::instance(), nullptr, this, nullptr);
  // A recording in this editor ends with it, while the widget is still there to stop it.
  delete d;
  d = nullptr;
  // m_sci is deleted here, after d, because d was built around it.
  delete m_sci;
  m_sci = nullptr;
}

// ---- Positions ----

long htmText::positionOf(int line, int column) const { return d->positions.positionOf(line, column); }

void htmText::lineColumnOf(long pos, int &line, int &column) const {
  d->positions.lineColumnOf(pos, line, column);
}

// Positions are byte offsets into the UTF-8 text; an empty or reversed range gives an empty
// string.
QString htmText::textRange(long start, long end) const {
  if (end <= start) return QString();
  // SCI_GETTEXTRANGE writes a terminating NUL after the text, hence one spare byte that is chopped
  // off: start 10 and end 14 need 5 bytes and yield 4.
  QByteArray bytes(int(end - start) + 1, '\0');
  m_sci->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
  bytes.chop(1);
  return QString::fromUtf8(bytes);
}

// ---- Text and selection ----

QString htmText::Text() const { return m_sci->text(); }

void htmText::setText(const QString &text) {
  // Through the target, unlike QScintilla's own setText, so the change can be undone.
  const QByteArray bytes = text.toUtf8();
  // The target covers the whole document, from 0 to its current byte length.
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                       m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  m_sci->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (uintptr_t)(bytes.size()), bytes.constData());
  // In the plain view the caret goes to the start through select, which also records it and
  // scrolls the plain view.
  if (m_plain)
    select(0, 0);
  else
    m_sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
  checkSelection();
}

// Returns the old mask, which must be given back to unmuteChanges; while muted no SCN_MODIFIED
// arrives, so the position cache is not kept up to date.
long htmText::muteChanges() {
  const long mask = m_sci->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
  return mask;
}

void htmText::unmuteChanges(long mask) {
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
  // Because notices were off, the cache and listeners are reset as if all text had been replaced.
  textReplaced();
}

void htmText::textReplaced() {
  // Passing -1 drops every cached position.
  d->positions.forgetAfter(-1);
  updateLineNumberWidth();
  if (m_plain) m_plain->textReset();
  checkSelection();
  emit TextChanged();
}

void htmText::EmptyUndoBuffer() { m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER); }

QByteArrayView htmText::textBytes() const {
  // Scintilla makes its buffer contiguous for this pointer, which stays valid only until the text
  // next changes.
  const auto *data =
      reinterpret_cast<const char *>(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  return QByteArrayView(data, textLength());
}

qsizetype htmText::textLength() const { return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH); }

// Undo collection and change notices are off for the whole load, and the text is cleared first;
// appends then go straight into the buffer.
htmText::Loader::Loader(htmText &editor) : m_editor(editor) {
  m_editor.m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  m_eventMask = m_editor.muteChanges();
  restart();
}

htmText::Loader::~Loader() { finish(); }

void htmText::Loader::append(const char *data, qsizetype size) {
  m_editor.m_sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(size), data);
}

void htmText::Loader::reserve(qsizetype bytes) {
  m_editor.m_sci->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(bytes));
}

void htmText::Loader::restart() { m_editor.m_sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL); }

void htmText::Loader::finish() {
  // finish may run explicitly and again from the destructor; only the first call acts.
  if (m_finished) return;
  m_finished = true;
  // The caret stays at the start where clearing put it: moving it there would lay out the
  // whole first line just to scroll to it.
  m_editor.EmptyUndoBuffer();
  // The undo buffer is emptied before collection resumes, so the load itself cannot be undone.
  m_editor.m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
  m_editor.unmuteChanges(m_eventMask);
}

// All edits made while an UndoGroup lives undo and redo as one step.
htmText::UndoGroup::UndoGroup(htmText &editor) : m_sci(editor.m_sci) { m_sci->beginUndoAction(); }
htmText::UndoGroup::~UndoGroup() { m_sci->endUndoAction(); }

QString htmText::SelText() const { return m_sci->selectedText(); }

void htmText::setSelText(const QString &text) {
  const bool recording = d->macros.recording();
  // The lower of anchor and caret is where the new text will start, whichever way the selection
  // runs.
  const long start = qMin(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR),
                          m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  // The replaced text is kept only while recording, for recordReplace.
  const QByteArray replaced = recording ? SelText().toUtf8() : QByteArray();
  {
    // The guards end at this block's close, so the replace is recorded only after they are gone.
    MacroStore::ProgramEdit edit(d->macros);
    const QuietChanges quiet(*this);
    if (m_plain)
      m_plain->replaceSelection(text);
    else
      m_sci->replaceSelectedText(text);
  }
  if (recording) d->macros.recordReplace(replaced, text.toUtf8(), start);
  checkSelection();
}

htmRange htmText::GetSel(bool normalized) const {
  htmRange r;
  // The anchor becomes the start and the caret the end; unnormalized, a selection dragged back
  // from (3,5) to (1,2) reads start 3,5 and end 1,2, normalized 1,2 to 3,5.
  lineColumnOf(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR), r.StartLine, r.StartColumn);
  lineColumnOf(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), r.EndLine, r.EndColumn);
  return normalized ? r.normalized() : r;
}

void htmText::SetSel(const htmRange &range, bool makeVisible) {
  const long anchor = positionOf(range.StartLine, range.StartColumn);
  const long caret = positionOf(range.EndLine, range.EndColumn);
  // Recorded before moving, so the recording sees the old anchor and caret.
  recordSelect(anchor, caret);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETANCHOR, anchor);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETCURRENTPOS, caret);
  if (makeVisible) {
    if (m_plain)
      m_plain->ensureCaretVisible();
    else
      m_sci->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  }
  checkSelection();
}

QString htmText::GetLine(int line) const {
  // Out-of-range lines give an empty string; the text excludes the line break.
  if (line < 0 || line >= LineCount()) return QString();
  return textRange(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line),
                   m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
}

int htmText::LeadingSpaces(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  long pos = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  int count = 0;
  // Only space characters count; a tab ends the run.
  while (pos < end && m_sci->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, pos) == ' ') {
    ++pos;
    ++count;
  }
  return count;
}

int htmText::LineCount() const { return int(m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)); }

QString htmText::GetWord(const htmRange &range) const {
  const long pos = positionOf(range.StartLine, range.StartColumn);
  // Only the range's start is used; when it is not on word characters, start and end meet and the
  // result is empty.
  const long start = m_sci->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, pos, 1L);
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, pos, 1L);
  return textRange(start, end);
}

void htmText::SelectLine(int line, bool makeVisible) {
  if (line < 0 || line >= LineCount()) return;
  // GetLine's size is in UTF-16 units, matching the column convention; the line break is not
  // selected.
  SetSel(htmRange{line, 0, line, int(GetLine(line).size())}, makeVisible);
}

bool htmText::PositionFromPoint(const QPoint &point, htmRange &result) const {
  // The point is in this widget's coordinates and must be mapped into the viewport that
  // hit-testing uses.
  const QPoint p = editorViewport()->mapFrom(this, point);
  const long pos = m_plain ? m_plain->positionAt(p, true)
                           : m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                                  (unsigned long)(p.x()), long(p.y()));
  // A point away from any text gives -1 here; on success the result is an empty range at the found
  // spot.
  if (pos < 0) return false;
  result = htmRange{};
  lineColumnOf(pos, result.StartLine, result.StartColumn);
  result.EndLine = result.StartLine;
  result.EndColumn = result.StartColumn;
  return true;
}

QPoint htmText::PointFromPosition(int line, int column) const {
  const long pos = positionOf(line, column);
  const QPoint p =
      m_plain ? m_plain->pointOf(pos)
              : QPoint(int(m_sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                       int(m_sci->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)));
  // Mapped back out of the viewport into this widget's coordinates.
  return editorViewport()->mapTo(this, p);
}

void htmText::checkSelection() {
  // The plain view is repainted on every call, even when the selection is unchanged.
  if (m_plain) m_plain->viewport()->update();
  const htmRange now = GetSel(false);
  if (now == d->lastSel) return;
  d->lastSel = now;
  // With column selection off, a rectangular selection made in the editor is turned back into a
  // stream one.
  if (!m_columnSel && m_sci->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE))
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, 0UL);  // back to a stream selection
  emit SelChange();
}

// ---- Flags ----

bool htmText::Modified() const { return d->forcedModified || m_sci->isModified(); }

// true marks the text modified without touching the editor's save point; false also clears the
// editor's own flag.
void htmText::setModified(bool modified) {
  d->forcedModified = modified;
  if (!modified) m_sci->setModified(false);
  checkModified();
}

void htmText::checkModified() {
  const bool now = Modified();
  if (now == d->lastModified) return;
  d->lastModified = now;
  emit ModifiedChange(now);
}

bool htmText::Overtype() const { return m_sci->overwriteMode(); }

void htmText::setOvertype(bool overtype) {
  m_sci->setOverwriteMode(overtype);
  checkOvertype();
}

void htmText::checkOvertype() {
  const bool now = m_sci->overwriteMode();
  if (now == d->lastOvertype) return;
  d->lastOvertype = now;
  emit OvertypeChange(now);
}

bool htmText::ReadOnly() const { return m_sci->isReadOnly(); }
void htmText::setReadOnly(bool readOnly) { m_sci->setReadOnly(readOnly); }

void htmText::setLanguage(const QString &language) {
  m_language = canonicalLanguage(language);
  applyAppearance();
}

bool htmText::EnableCRLF() const { return m_sci->eolMode() == QsciScintilla::EolWindows; }

// false always chooses LF; CR is reachable only through setLineEnds.
void htmText::setEnableCRLF(bool crlf) { setLineEnds(crlf ? LineEnds::CrLf : LineEnds::Lf); }

LineEnds htmText::lineEnds() const {
  switch (m_sci->eolMode()) {
    case QsciScintilla::EolUnix:
      return LineEnds::Lf;
    case QsciScintilla::EolMac:
      return LineEnds::Cr;
    default:
      // Any other mode, EolWindows included, counts as CRLF.
      return LineEnds::CrLf;
  }
}

void htmText::setLineEnds(LineEnds ends) {
  m_sci->setEolMode(ends == LineEnds::Lf   ? QsciScintilla::EolUnix
                    : ends == LineEnds::Cr ? QsciScintilla::EolMac
                                           : QsciScintilla::EolWindows);
}

QString htmText::lineBreak() const {
  switch (lineEnds()) {
    case LineEnds::Lf:
      return QStringLiteral("\n");
    case LineEnds::Cr:
      return QStringLiteral("\r");
    default:
      return QStringLiteral("\r\n");
  }
}

bool htmText::DisplayWhitespace() const {
  return m_sci->whitespaceVisibility() != QsciScintilla::WsInvisible;
}

void htmText::setDisplayWhitespace(bool show) {
  m_sci->setWhitespaceVisibility(show ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
}

void htmText::setHighlightedLine(int line) {
  m_sci->markerDeleteAll(kHighlightMarker);
  m_highlightedLine = (line >= 0 && line < LineCount()) ? line : -1;
  if (m_highlightedLine >= 0) m_sci->markerAdd(m_highlightedLine, kHighlightMarker);
}

// ---- Clipboard and undo ----

// In the plain view through its own commands: the editor's lay the caret's line out.
void htmText::Undo() {
  if (m_plain)
    m_plain->undo(false);
  else
    m_sci->undo();
}
void htmText::Redo() {
  if (m_plain)
    m_plain->undo(true);
  else
    m_sci->redo();
}
void htmText::Cut() {
  if (m_plain)
    m_plain->cut();
  else
    m_sci->cut();
}
// The selection lives in the editor even while the plain view shows, so copying reads it from
// there.
void htmText::Copy() { m_sci->copy(); }
void htmText::Paste() {
  if (m_plain)
    m_plain->paste();
  else
    m_sci->paste();
}
// Undo state is the editor's in both views, as the plain view works on the same editor.
bool htmText::CanUndo() const { return m_sci->isUndoAvailable(); }
bool htmText::CanRedo() const { return m_sci->isRedoAvailable(); }
bool htmText::CanPaste() const {
  // The editor asks only whether its text may change; there must be text to paste, too.
  const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
  return clip && clip->hasText() && m_sci->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0;
}

// ---- Window ----

QString htmText::ToolTipText() const { return d->toolTip; }

void htmText::setToolTipText(const QString &text) {
  // Kept so a plain view created later gets the same tool tip.
  d->toolTip = text;
  m_sci->viewport()->setToolTip(text);
  if (m_plain) m_plain->viewport()->setToolTip(text);
}

void htmText::SetFocus() { editorWidget()->setFocus(); }

QAbstractScrollArea *htmText::editorWidget() const {
  if (m_plain) return m_plain;
  return m_sci;
}

QWidget *htmText::editorViewport() const { return editorWidget()->viewport(); }

void htmText::recordSelect(long anchor, long caret) {
  if (!d->macros.recording()) return;
  // Both the current anchor and caret and the coming ones are passed, so the move can be recorded
  // from where it began.
  d->macros.recordSelect(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR),
                         m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), anchor, caret);
}

void htmText::select(long anchor, long caret) {
  recordSelect(anchor, caret);
  if (m_plain) {
    // The editor's own selecting scrolls, which lays the caret's line out.
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETANCHOR, anchor);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETCURRENTPOS, caret);
    m_plain->ensureCaretVisible();
  } else {
    // SETSEL sets anchor and caret together and scrolls the caret into view.
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, (unsigned long)(anchor), caret);
  }
}

void htmText::followCaret() {
  if (m_plain) m_plain->ensureCaretVisible();
}

void htmText::showPlainView(bool on) {
  // on must differ from the current state: showing twice would leak a plain view, hiding with none
  // would dereference null; setPlainMode guards this.
  const bool hadFocus = editorWidget()->hasFocus();
  if (on) {
    m_plain = new PlainView(m_sci, this);
    // The plain view reports the first position its edit touched; cached positions after it are
    // dropped.
    connect(m_plain, &PlainView::textEdited, this, [this](long pos) {
      d->positions.forgetAfter(pos);
      emit TextChanged();
    });
    connect(m_plain, &PlainView::marginClicked, this, [this](int line) { toggleBookmark(line); });
    m_plain->setRecordingMacro(d->macros.recording());
    layout()->addWidget(m_plain);
    m_plain->installEventFilter(this);
    m_plain->viewport()->installEventFilter(this);
    m_plain->viewport()->setToolTip(d->toolTip);
    // Drop acceptance is copied from the editor's viewport, which already combines both drop
    // flags.
    m_plain->viewport()->setAcceptDrops(m_sci->viewport()->acceptDrops());
    setFocusProxy(m_plain);
    m_sci->hide();
    m_plain->show();
  } else {
    m_plain->removeEventFilter(this);
    m_plain->viewport()->removeEventFilter(this);
    delete m_plain;
    m_plain = nullptr;
    setFocusProxy(m_sci);
    m_sci->show();
  }
  // Focus goes back only if the old view had it, and then to whichever view is now shown.
  if (hadFocus) editorWidget()->setFocus();
}

void htmText::updatePlainLook() {
  if (!m_plain) return;
  PlainView::Look look = d->look.plainLook();
  // The shared look is overridden with this editor's own margin flags.
  look.lineNumbers = m_lineNumbering;
  look.symbols = m_leftMargin;
  m_plain->setEditorFont(d->look.textFont());
  m_plain->setLook(look);
}

void htmText::setPlainMode(bool plain) {
  if (plain == m_plainMode) return;
  m_plainMode = plain;
  showPlainView(plain);
  // applyAppearance reads m_plainMode to switch syntax colouring off or back on.
  applyAppearance();
}

void htmText::setAcceptFileDrops(bool accept) {
  d->acceptFileDrops = accept;
  // Drops are accepted when either file drops or drag and drop are enabled.
  m_sci->viewport()->setAcceptDrops(accept || m_dragDrop);
  if (m_plain) m_plain->viewport()->setAcceptDrops(accept || m_dragDrop);
}

bool htmText::PrintContents(QPrinter *device, int flags) {
  QsciPrinter own;
  QsciPrinter *printer = dynamic_cast<QsciPrinter *>(device);
  // Another printer type is replaced by a local QsciPrinter with its file name and page layout; a
  // null device leaves the local printer's defaults.
  if (!printer) {
    printer = &own;
    if (device) {
      own.setOutputFileName(device->outputFileName());
      own.setPageLayout(device->pageLayout());
    }
  }
  if (flags == printWithDialog) {
    QPrintDialog dialog(printer, this);
    // A cancelled dialog prints nothing and returns false.
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  return printer->printRange(m_sci);
}

// ---- Settings ----

QFont htmText::Font() const { return d->look.font(); }

void htmText::setFont(const QFont &font) {
  d->look.setFont(font);
  applyAppearance();
}

void htmText::setAutoIndentMode(int mode) {
  m_autoIndentMode = mode;
  // Any non-zero mode turns auto-indent on; the mode number itself is kept in m_autoIndentMode.
  m_sci->setAutoIndent(mode != 0);
}

int htmText::TabSize() const { return m_sci->tabWidth(); }

void htmText::setTabSize(int size) {
  // A width below 1 becomes 1.
  m_sci->setTabWidth(qMax(1, size));
  m_sci->setIndentationWidth(0);  // indent by the tab width
}

bool htmText::ExpandTabs() const { return !m_sci->indentationsUseTabs(); }
void htmText::setExpandTabs(bool on) { m_sci->setIndentationsUseTabs(!on); }

void htmText::setLineNumbering(bool on) {
  m_lineNumbering = on;
  updateLineNumberWidth();
  updatePlainLook();
}

void htmText::setLineNumberStyle(int style) { m_lineNumberStyle = style; }
void htmText::setLineNumberStart(int start) { m_lineNumberStart = start; }

void htmText::updateLineNumberWidth() {
  if (!m_lineNumbering) {
    m_sci->setMarginWidth(kLineNumberMargin, 0);
    return;
  }
  // The margin fits at least three digits plus one: 12 lines size it to "9999", 1234 lines to
  // "99999".
  const int digits = QString::number(qMax(1, LineCount())).size();
  m_sci->setMarginWidth(kLineNumberMargin, QString(qMax(3, digits) + 1, QLatin1Char('9')));
}

void htmText::setDisplayLeftMargin(bool on) {
  m_leftMargin = on;
  // The symbol margin is 16 pixels wide when shown.
  m_sci->setMarginWidth(kSymbolMargin, on ? 16 : 0);
  updatePlainLook();
}

void htmText::setEnableDragDrop(bool on) {
  m_dragDrop = on;
  m_sci->viewport()->setAcceptDrops(on || d->acceptFileDrops);
}

void htmText::setEnableColumnSel(bool on) { m_columnSel = on; }
// Every negative limit is stored as -1.
void htmText::setUndoLimit(int limit) { m_undoLimit = limit < 0 ? -1 : limit; }
void htmText::setSelBounds(bool on) { m_selBounds = on; }

void htmText::setHScrollVisible(bool on) {
  m_hScroll = on;
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, on ? 1UL : 0UL);
}

void htmText::setVScrollVisible(bool on) {
  m_vScroll = on;
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETVSCROLLBAR, on ? 1UL : 0UL);
}

void htmText::setColorSyntax(bool on) {
  if (on == m_colorSyntax) return;
  m_colorSyntax = on;
  applyAppearance();
}

long htmText::GetColor(int item) const { return d->look.color(item); }

void htmText::SetColor(int item, long colour) {
  // The look is reapplied only when the setter reports a change.
  if (d->look.setColor(item, colour)) applyAppearance();
}

int htmText::GetFontStyle(int item) const { return d->look.fontStyle(item); }

void htmText::SetFontStyle(int item, int style) {
  if (d->look.setFontStyle(item, style)) applyAppearance();
}

QsciLexer *htmText::lexer() const { return d->look.lexer(); }

void htmText::applyAppearance() {
  // The language's lexer is used only with syntax colouring on and outside plain mode; otherwise
  // an empty language is passed.
  d->look.apply((m_colorSyntax && !m_plainMode) ? m_language : QString());
  updateLineNumberWidth();
  // Margin widths are set again from this editor's flags after the look is applied.
  setDisplayLeftMargin(m_leftMargin);
  updatePlainLook();
}

// ---- Macros and key table ----

QByteArray htmText::MacroBlock(int slot) { return MacroStore::block(slot); }
// These act on the shared macro store, not on this editor alone.
bool htmText::SetMacroBlock(int slot, const QByteArray &block) { return MacroStore::setBlock(slot, block); }
bool htmText::IsRecording() { return MacroStore::isRecording(); }
bool htmText::Recording() const { return d->macros.recording(); }

bool htmText::KeepRecording(int slot) {
  // False when no ended recording is waiting; otherwise it is stored in the slot.
  const std::optional<Macro> ended = MacroStore::takeEndedRecording();
  if (!ended) return false;
  MacroStore::keep(slot, *ended);
  return true;
}

bool htmText::macroCommand(int command) {
  // The record command toggles: it stops any recording, or starts one here, which may fail.
  if (command == cmdRecordMacro) {
    if (MacroStore::isRecording())
      MacroStore::stopRecording();
    else if (!d->macros.startRecording())
      return false;
    return true;
  }
  // Other commands count play slots from cmdPlayMacro1: cmdPlayMacro1 + 2 plays slot 2.
  if (!d->macros.play(command - cmdPlayMacro1)) return false;
  // The whole cache and the listeners are reset, as playback may have changed the text anywhere.
  textReplaced();
  if (m_plain)
    followCaret();
  else
    m_sci->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  return true;
}

}  // namespace qv
