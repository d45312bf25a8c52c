#include "document/htmtext.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <Qsci/qscimacro.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

#include "document/editorpropsdialog.h"
#include "document/finddialog.h"
#include "document/gotolinedialog.h"
#include "document/lexerstyles.h"
#include "document/plainview.h"
#include "document/utf8scan.h"

namespace qv {

namespace {

constexpr int kLineNumberMargin = 0;
constexpr int kSymbolMargin = 1;
constexpr int kBookmarkMarker = 1;
constexpr int kHighlightMarker = 2;
constexpr int kMacroSlots = 10;

// Recordings live for the whole run and are shared by every editor, like the key table.
QString g_macros[kMacroSlots];
bool g_recording = false;

QColor toQColor(long colour) {
  return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

// The house colours until the settings file says otherwise; -1 backgrounds take the
// window colour.
const long kDefaultColors[clrItemCount] = {
    0xffffff, 0xf0f0f0, 0xff0000, 0xffffff, 0x000000, -1,       0x808000, -1, 0xff0000, -1, 0x000000, -1,
    0x800000, -1,       0x008000, -1,       0x000080, -1,       0x800000, -1, 0x800080, -1, 0x800000, -1,
    0x0000ff, -1,       0x808080, 0xe0e0e0, 0x808080, 0x808080, 0x00ffff};
const int kDefaultStyles[styItemCount] = {fontNormal, fontNormal, fontBold,   fontNormal,
                                          fontBold,   fontItalic, fontNormal, fontNormal,
                                          fontNormal, fontBold,   fontNormal, fontNormal};

}  // namespace

class htmText::Private {
 public:
  QsciLexer *lexer = nullptr;
  long colors[clrItemCount];
  int styles[styItemCount];
  htmRange lastSel;
  bool forcedModified = false;
  bool lastModified = false;
  bool lastOvertype = false;
  bool acceptFileDrops = false;
  QsciMacro *recorder = nullptr;
  QString toolTip;

  // UTF-16 columns already counted up to a position of a line; a change forgets those
  // behind it.
  struct UnitMark {
    long line = -1;
    long pos = 0;
    long column = 0;
  };
  UnitMark unitMarks[2];
  int nextMark = 0;
  void remember(const UnitMark &mark) {
    unitMarks[nextMark] = mark;
    nextMark = (nextMark + 1) % 2;
  }
  void forgetMarksAfter(long pos) {
    for (UnitMark &mark : unitMarks)
      if (mark.pos > pos) mark.line = -1;
  }
};

htmText::htmText(QWidget *parent) : QWidget(parent), m_sci(new QsciScintilla(this)), d(new Private) {
  std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), d->colors);
  std::copy(std::begin(kDefaultStyles), std::end(kDefaultStyles), d->styles);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sci);
  setFocusProxy(m_sci);
  m_sci->setUtf8(true);
  m_sci->setEolMode(QsciScintilla::EolWindows);
  m_sci->setWrapMode(QsciScintilla::WrapNone);
  m_sci->setContextMenuPolicy(Qt::NoContextMenu);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMULTIPLESELECTION, 0UL);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1UL);
  m_sci->setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMARGINTYPEN, kSymbolMargin,
                       long(QsciScintillaBase::SC_MARGIN_COLOUR));
  m_sci->setMarginMarkerMask(kSymbolMargin, 1 << kBookmarkMarker);
  m_sci->setMarginMarkerMask(kLineNumberMargin, 0);
  m_sci->setMarginSensitivity(kSymbolMargin, true);
  m_sci->markerDefine(QsciScintilla::Circle, kBookmarkMarker);
  m_sci->markerDefine(QsciScintilla::Background, kHighlightMarker);
  m_font = QFont(QStringLiteral("Courier New"), 10);
  m_font.setStyleHint(QFont::Monospace);
  setTabSize(2);
  setExpandTabs(true);
  setAutoIndentMode(2);
  applyAppearance();

  m_sci->installEventFilter(this);
  m_sci->viewport()->installEventFilter(this);
  connect(m_sci, &QsciScintilla::cursorPositionChanged, this, [this] { checkSelection(); });
  connect(m_sci, &QsciScintilla::selectionChanged, this, [this] { checkSelection(); });
  connect(m_sci, &QsciScintilla::textChanged, this, [this] { checkSelection(); });
  connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *, int, int, int, int, int, int, int) {
            if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
              d->forgetMarksAfter(position);
          });
  connect(m_sci, &QsciScintilla::linesChanged, this, [this] { updateLineNumberWidth(); });
  connect(m_sci, &QsciScintilla::modificationChanged, this, [this] { checkModified(); });
  connect(m_sci, &QsciScintilla::marginClicked, this,
          [this](int, int line, Qt::KeyboardModifiers) { toggleBookmark(line); });
}

htmText::~htmText() {
  if (d->recorder) g_recording = false;
  // The editors go first, so nothing they say while they are torn down reaches a half-gone adapter.
  if (m_plain) {
    m_plain->removeEventFilter(this);
    m_plain->viewport()->removeEventFilter(this);
    delete m_plain;
    m_plain = nullptr;
  }
  m_sci->removeEventFilter(this);
  m_sci->viewport()->removeEventFilter(this);
  disconnect(m_sci, nullptr, this, nullptr);
  delete m_sci;
  m_sci = nullptr;
  delete d;
}

// ---- Positions ----

long htmText::positionOf(int line, int column) const {
  const long lines = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
  if (line < 0) line = 0;
  if (line >= lines) return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const long start = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  if (column <= 0 || end <= start) return start;
  // Counted here rather than by the editor, which steps one character at a time: the caret's
  // line and column are asked for at every key, and a line may be megabytes long. The count
  // goes on from the last one made on the line, which typing leaves valid.
  Private::UnitMark from{line, start, 0};
  for (const auto &mark : d->unitMarks)
    if (mark.line == line && mark.column <= column && mark.pos > from.pos && mark.pos <= end) from = mark;
  long counted = from.column;
  const long pos =
      from.pos + Utf8Advance(lineBytes(from.pos, end), end - from.pos, column - from.column, &counted);
  d->remember({line, pos, counted});
  return pos;
}

void htmText::lineColumnOf(long pos, int &line, int &column) const {
  line = int(m_sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
  const long start = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  Private::UnitMark from{line, start, 0};
  for (const auto &mark : d->unitMarks)
    if (mark.line == line && mark.pos <= pos && mark.pos > from.pos) from = mark;
  long counted = from.column;
  if (pos > from.pos) Utf8Advance(lineBytes(from.pos, pos), pos - from.pos, LONG_MAX, &counted);
  column = int(counted);
  d->remember({line, pos, counted});
}

const unsigned char *htmText::lineBytes(long start, long end) const {
  return reinterpret_cast<const unsigned char *>(
      m_sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
}

QString htmText::textRange(long start, long end) const {
  if (end <= start) return QString();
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
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                       m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  m_sci->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (uintptr_t)(bytes.size()), bytes.constData());
  if (m_plain)
    select(0, 0);
  else
    m_sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
  checkSelection();
}

long htmText::muteChanges() {
  const long mask = m_sci->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
  return mask;
}

void htmText::unmuteChanges(long mask) {
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
  textReplaced();
}

void htmText::textReplaced() {
  d->forgetMarksAfter(-1);
  updateLineNumberWidth();
  if (m_plain) m_plain->textReset();
  checkSelection();
}

void htmText::EmptyUndoBuffer() { m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER); }

QString htmText::SelText() const { return m_sci->selectedText(); }

void htmText::setSelText(const QString &text) {
  if (m_plain)
    m_plain->replaceSelection(text);
  else
    m_sci->replaceSelectedText(text);
  checkSelection();
}

htmRange htmText::GetSel(bool normalized) const {
  htmRange r;
  lineColumnOf(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR), r.StartLine, r.StartColumn);
  lineColumnOf(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), r.EndLine, r.EndColumn);
  return normalized ? r.normalized() : r;
}

void htmText::SetSel(const htmRange &range, bool makeVisible) {
  const long anchor = positionOf(range.StartLine, range.StartColumn);
  const long caret = positionOf(range.EndLine, range.EndColumn);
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
  if (line < 0 || line >= LineCount()) return QString();
  return textRange(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line),
                   m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
}

int htmText::LeadingSpaces(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  long pos = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  int count = 0;
  while (pos < end && m_sci->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, pos) == ' ') {
    ++pos;
    ++count;
  }
  return count;
}

int htmText::LineCount() const { return int(m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)); }

QString htmText::GetWord(const htmRange &range) const {
  const long pos = positionOf(range.StartLine, range.StartColumn);
  const long start = m_sci->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, pos, 1L);
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, pos, 1L);
  return textRange(start, end);
}

void htmText::SelectLine(int line, bool makeVisible) {
  if (line < 0 || line >= LineCount()) return;
  SetSel(htmRange{line, 0, line, int(GetLine(line).size())}, makeVisible);
}

bool htmText::PositionFromPoint(const QPoint &point, htmRange &result) const {
  const QPoint p = editorViewport()->mapFrom(this, point);
  const long pos = m_plain ? m_plain->positionAt(p, true)
                           : m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                                  (unsigned long)(p.x()), long(p.y()));
  if (pos < 0) return false;
  result = htmRange{};
  lineColumnOf(pos, result.StartLine, result.StartColumn);
  result.EndLine = result.StartLine;
  result.EndColumn = result.StartColumn;
  return true;
}

void htmText::checkSelection() {
  if (m_plain) m_plain->viewport()->update();
  const htmRange now = GetSel(false);
  if (now == d->lastSel) return;
  d->lastSel = now;
  if (!m_columnSel && m_sci->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE))
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, 0UL);  // back to a stream selection
  emit SelChange();
}

// ---- Flags ----

bool htmText::Modified() const { return d->forcedModified || m_sci->isModified(); }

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

void htmText::setLanguage(const QString &language) {
  m_language = canonicalLanguage(language);
  applyAppearance();
}

bool htmText::EnableCRLF() const { return m_sci->eolMode() == QsciScintilla::EolWindows; }

void htmText::setEnableCRLF(bool crlf) { setLineEnds(crlf ? LineEnds::CrLf : LineEnds::Lf); }

LineEnds htmText::lineEnds() const {
  switch (m_sci->eolMode()) {
    case QsciScintilla::EolUnix:
      return LineEnds::Lf;
    case QsciScintilla::EolMac:
      return LineEnds::Cr;
    default:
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
void htmText::Copy() { m_sci->copy(); }
void htmText::Paste() {
  if (m_plain)
    m_plain->paste();
  else
    m_sci->paste();
}
bool htmText::CanUndo() const { return m_sci->isUndoAvailable(); }
bool htmText::CanRedo() const { return m_sci->isRedoAvailable(); }
bool htmText::CanPaste() const { return m_sci->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0; }

// ---- Window ----

QString htmText::ToolTipText() const { return d->toolTip; }

void htmText::setToolTipText(const QString &text) {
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

void htmText::select(long anchor, long caret) {
  if (m_plain) {
    // The editor's own selecting scrolls, which lays the caret's line out.
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETANCHOR, anchor);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETCURRENTPOS, caret);
    m_plain->ensureCaretVisible();
  } else {
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, (unsigned long)(anchor), caret);
  }
}

void htmText::followCaret() {
  if (m_plain) m_plain->ensureCaretVisible();
}

void htmText::showPlainView(bool on) {
  const bool hadFocus = editorWidget()->hasFocus();
  if (on) {
    m_plain = new PlainView(m_sci, this);
    connect(m_plain, &PlainView::textEdited, this, [this](long pos) { d->forgetMarksAfter(pos); });
    connect(m_plain, &PlainView::marginClicked, this, [this](int line) { toggleBookmark(line); });
    m_plain->setRecordingMacro(d->recorder != nullptr);
    layout()->addWidget(m_plain);
    m_plain->installEventFilter(this);
    m_plain->viewport()->installEventFilter(this);
    m_plain->viewport()->setToolTip(d->toolTip);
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
  if (hadFocus) editorWidget()->setFocus();
}

void htmText::updatePlainLook() {
  if (!m_plain) return;
  PlainView::Look look;
  look.text = toQColor(d->colors[clrText]);
  look.paper = paperOf(clrTextBk);
  look.lineNumbers = m_lineNumbering;
  look.numbers = toQColor(d->colors[clrLineNumber]);
  look.numbersPaper = paperOf(clrLineNumberBk);
  look.symbols = m_leftMargin;
  look.symbolsPaper = toQColor(d->colors[clrLeftMargin]);
  look.bookmark = toQColor(d->colors[clrBookmark]);
  look.bookmarkPaper = paperOf(clrBookmarkBk);
  look.bookmarkMask = 1 << kBookmarkMarker;
  look.highlight = toQColor(d->colors[clrHighlightedLine]);
  look.highlightMask = 1 << kHighlightMarker;
  m_plain->setEditorFont(styledFont(d->styles[styText]));
  m_plain->setLook(look);
}

void htmText::setPlainMode(bool plain) {
  if (plain == m_plainMode) return;
  m_plainMode = plain;
  showPlainView(plain);
  applyAppearance();
}

void htmText::setAcceptFileDrops(bool accept) {
  d->acceptFileDrops = accept;
  m_sci->viewport()->setAcceptDrops(accept || m_dragDrop);
  if (m_plain) m_plain->viewport()->setAcceptDrops(accept || m_dragDrop);
}

bool htmText::OpenFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  setText(QString::fromUtf8(file.readAll()));
  EmptyUndoBuffer();
  setModified(false);
  return true;
}

bool htmText::SaveFile(const QString &path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = Text().toUtf8();
  if (file.write(bytes) != bytes.size() || !file.commit()) return false;
  setModified(false);
  return true;
}

bool htmText::PrintContents(QPrinter *device, int flags) {
  QsciPrinter own;
  QsciPrinter *printer = dynamic_cast<QsciPrinter *>(device);
  if (!printer) {
    printer = &own;
    if (device) {
      own.setOutputFileName(device->outputFileName());
      own.setPageLayout(device->pageLayout());
    }
  }
  if (flags == printWithDialog) {
    QPrintDialog dialog(printer, this);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  return printer->printRange(m_sci);
}

// ---- Events ----

bool htmText::eventFilter(QObject *watched, QEvent *event) {
  QAbstractScrollArea *const input = editorWidget();
  if (watched == input) {
    if (event->type() == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      bool cancel = false;
      emit KeyDown(key->key(), key->modifiers(), &cancel);
      const QString text = key->text();
      const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
      if (!cancel && typed) emit KeyPress(text, &cancel);
      if (cancel) return true;
      // Delivered here so the change it makes is seen before the next event.
      static_cast<QObject *>(input)->event(event);
      checkOvertype();
      checkSelection();
      return true;
    }
    if (event->type() == QEvent::KeyRelease) {
      auto *key = static_cast<QKeyEvent *>(event);
      emit KeyUp(key->key(), key->modifiers());
    }
  }
  if (watched == input || watched == input->viewport()) {
    if (event->type() == QEvent::ContextMenu) {
      emit RClick(static_cast<QContextMenuEvent *>(event)->globalPos());
      return true;
    }
  }
  if (watched == input->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = input->viewport()->mapTo(this, mouse->position().toPoint());
        if (event->type() == QEvent::MouseMove) {
          emit MouseMove(mouse->buttons(), mouse->modifiers(), at);
          break;
        }
        if (event->type() == QEvent::MouseButtonPress)
          emit MouseDown(mouse->button(), mouse->modifiers(), at);
        else
          emit MouseUp(mouse->button(), mouse->modifiers(), at);
        // The click moves the caret only once Scintilla has seen it.
        QTimer::singleShot(0, this, [this] { checkSelection(); });
        break;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData()->hasUrls()) {
          // Files are never pasted in as their addresses.
          if (d->acceptFileDrops)
            drag->acceptProposedAction();
          else
            drag->ignore();
          return true;
        }
        if (!m_dragDrop) {
          drag->ignore();
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData()->hasUrls()) {
          if (!d->acceptFileDrops) {
            drop->ignore();
            return true;
          }
          QStringList paths;
          for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile()) paths << url.toLocalFile();
          drop->acceptProposedAction();
          if (!paths.isEmpty()) emit FilesDropped(paths);
          return true;
        }
        if (!m_dragDrop) return true;
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Settings ----

void htmText::setFont(const QFont &font) {
  m_font = font;
  applyAppearance();
}

void htmText::setAutoIndentMode(int mode) {
  m_autoIndentMode = mode;
  m_sci->setAutoIndent(mode != 0);
}

int htmText::TabSize() const { return m_sci->tabWidth(); }

void htmText::setTabSize(int size) {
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
  const int digits = QString::number(qMax(1, LineCount())).size();
  m_sci->setMarginWidth(kLineNumberMargin, QString(qMax(3, digits) + 1, QLatin1Char('9')));
}

void htmText::setDisplayLeftMargin(bool on) {
  m_leftMargin = on;
  m_sci->setMarginWidth(kSymbolMargin, on ? 16 : 0);
  updatePlainLook();
}

void htmText::setEnableDragDrop(bool on) {
  m_dragDrop = on;
  m_sci->viewport()->setAcceptDrops(on || d->acceptFileDrops);
}

void htmText::setEnableColumnSel(bool on) { m_columnSel = on; }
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

long htmText::GetColor(int item) const { return item >= 0 && item < clrItemCount ? d->colors[item] : -1; }

void htmText::SetColor(int item, long colour) {
  if (item < 0 || item >= clrItemCount) return;
  d->colors[item] = colour;
  applyAppearance();
}

int htmText::GetFontStyle(int item) const { return item >= 0 && item < styItemCount ? d->styles[item] : 0; }

void htmText::SetFontStyle(int item, int style) {
  if (item < 0 || item >= styItemCount) return;
  d->styles[item] = style;
  applyAppearance();
}

QsciLexer *htmText::lexer() const { return d->lexer; }

QFont htmText::styledFont(int fontStyle) const {
  QFont font = m_font;
  font.setBold(fontStyle & fontBold);
  font.setItalic(fontStyle & fontItalic);
  font.setUnderline(fontStyle & fontUnderline);
  return font;
}

QColor htmText::paperOf(int backgroundItem) const {
  const long colour = d->colors[backgroundItem];
  return toQColor(colour < 0 ? d->colors[clrWindow] : colour);
}

// Puts the colour and style items onto the lexer's styles (or the plain default style) and
// onto the margins and markers, which a change of lexer resets.
void htmText::applyAppearance() {
  const QString wanted = (m_colorSyntax && !m_plainMode) ? m_language : QString();
  const QString current = d->lexer ? QString::fromLatin1(d->lexer->language()) : QString();
  if (wanted != current || (!d->lexer && !wanted.isEmpty())) {
    QsciLexer *old = d->lexer;
    d->lexer = createLexer(wanted, this);
    m_sci->setLexer(d->lexer);
    delete old;
  }
  const QColor window = toQColor(d->colors[clrWindow]);
  const QColor textFore = toQColor(d->colors[clrText]);
  const QColor textBack = paperOf(clrTextBk);
  if (QsciLexer *lexer = d->lexer) {
    lexer->setDefaultPaper(window);
    lexer->setDefaultColor(textFore);
    lexer->setDefaultFont(styledFont(d->styles[styText]));
    // Styles outside every token class keep the lexer's colour but take our font and paper.
    for (int style = 0; style < 128; ++style) {
      if (lexer->description(style).isEmpty()) continue;
      lexer->setFont(styledFont(fontNormal), style);
      lexer->setPaper(textBack, style);
    }
    for (int tokenClass = styText; tokenClass <= styTagAttributeName; ++tokenClass) {
      const int fore = clrText + 2 * tokenClass;
      for (int style : tokenClassStyles(m_language, tokenClass)) {
        lexer->setColor(toQColor(d->colors[fore]), style);
        lexer->setPaper(paperOf(fore + 1), style);
        lexer->setFont(styledFont(d->styles[tokenClass]), style);
      }
    }
  } else {
    m_sci->setFont(styledFont(d->styles[styText]));
    m_sci->setColor(textFore);
    m_sci->setPaper(textBack);
    m_sci->SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
  }
  m_sci->setMarginsFont(styledFont(d->styles[styLineNumber]));
  m_sci->setMarginsForegroundColor(toQColor(d->colors[clrLineNumber]));
  m_sci->setMarginsBackgroundColor(paperOf(clrLineNumberBk));
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMARGINBACKN, kSymbolMargin,
                       toQColor(d->colors[clrLeftMargin]));
  m_sci->setMarkerForegroundColor(toQColor(d->colors[clrBookmark]), kBookmarkMarker);
  m_sci->setMarkerBackgroundColor(paperOf(clrBookmarkBk), kBookmarkMarker);
  m_sci->setMarkerBackgroundColor(toQColor(d->colors[clrHighlightedLine]), kHighlightMarker);
  m_sci->setCaretForegroundColor(textFore);
  updateLineNumberWidth();
  setDisplayLeftMargin(m_leftMargin);
  updatePlainLook();
}

// ---- Bookmarks ----

bool htmText::HasBookmark(int line) const {
  return (m_sci->markersAtLine(line) & (1 << kBookmarkMarker)) != 0;
}

QVector<int> htmText::Bookmarks() const {
  QVector<int> lines;
  for (int line = m_sci->markerFindNext(0, 1 << kBookmarkMarker); line >= 0;
       line = m_sci->markerFindNext(line + 1, 1 << kBookmarkMarker))
    lines << line;
  return lines;
}

void htmText::toggleBookmark(int line) {
  if (HasBookmark(line))
    m_sci->markerDelete(line, kBookmarkMarker);
  else
    m_sci->markerAdd(line, kBookmarkMarker);
}

void htmText::goToLine(int line) {
  line = qBound(0, line, LineCount() - 1);
  SetSel(htmRange{line, 0, line, 0}, true);
}

bool htmText::bookmarkCommand(int command) {
  const QVector<int> marks = Bookmarks();
  int line = GetSel().EndLine;
  switch (command) {
    case cmdBookmarkToggle:
      toggleBookmark(line);
      return true;
    case cmdBookmarkClearAll:
      m_sci->markerDeleteAll(kBookmarkMarker);
      return true;
    default:
      break;
  }
  if (marks.isEmpty()) return true;
  int target = -1;
  switch (command) {
    case cmdBookmarkFirst:
      target = marks.first();
      break;
    case cmdBookmarkLast:
      target = marks.last();
      break;
    case cmdBookmarkNext:
      // Past the last bookmark the search wraps to the first.
      target = marks.first();
      for (int mark : marks)
        if (mark > line) {
          target = mark;
          break;
        }
      break;
    case cmdBookmarkPrev:
      target = marks.last();
      for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        if (*it < line) {
          target = *it;
          break;
        }
      break;
    default:
      break;
  }
  goToLine(target);
  return true;
}

// ---- Macros and key table ----

QByteArray htmText::MacroBlock(int slot) {
  return slot >= 0 && slot < kMacroSlots ? g_macros[slot].toUtf8() : QByteArray();
}

void htmText::SetMacroBlock(int slot, const QByteArray &block) {
  if (slot >= 0 && slot < kMacroSlots) g_macros[slot] = QString::fromUtf8(block);
}

bool htmText::IsRecording() { return g_recording; }

bool htmText::macroCommand(int command) {
  if (command == cmdRecordMacro) {
    if (d->recorder) {
      d->recorder->endRecording();
      // The newest recording is always "Play Macro 1"; older ones move one slot down.
      for (int slot = kMacroSlots - 1; slot > 0; --slot) g_macros[slot] = g_macros[slot - 1];
      g_macros[0] = d->recorder->save();
      delete d->recorder;
      d->recorder = nullptr;
      if (m_plain) m_plain->setRecordingMacro(false);
      g_recording = false;
      return true;
    }
    if (g_recording) return false;  // another editor is recording
    d->recorder = new QsciMacro(m_sci);
    d->recorder->startRecording();
    if (m_plain) m_plain->setRecordingMacro(true);
    g_recording = true;
    return true;
  }
  const QString &recording = g_macros[command - cmdPlayMacro1];
  if (recording.isEmpty()) return false;
  QsciMacro macro(m_sci);
  if (!macro.load(recording)) return false;
  m_sci->beginUndoAction();
  macro.play();
  m_sci->endUndoAction();
  followCaret();
  checkSelection();
  return true;
}

QByteArray htmText::KeyTable() const {
  QByteArray table;
  for (QsciCommand *cmd : m_sci->standardCommands()->commands())
    table += QByteArray::number(int(cmd->command())) + ' ' + QByteArray::number(cmd->key()) + ' ' +
             QByteArray::number(cmd->alternateKey()) + '\n';
  return table;
}

bool htmText::SetKeyTable(const QByteArray &table) {
  QHash<int, QPair<int, int>> keys;
  for (const QByteArray &line : table.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const QList<QByteArray> parts = line.simplified().split(' ');
    bool ok1 = false, ok2 = false, ok3 = false;
    if (parts.size() != 3) return false;
    const int command = parts[0].toInt(&ok1);
    const int key = parts[1].toInt(&ok2);
    const int alternate = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return false;
    keys.insert(command, qMakePair(key, alternate));
  }
  for (QsciCommand *cmd : m_sci->standardCommands()->commands()) {
    const auto it = keys.constFind(int(cmd->command()));
    if (it == keys.constEnd()) continue;
    cmd->setKey(it->first);
    cmd->setAlternateKey(it->second);
  }
  return true;
}

}  // namespace qv
