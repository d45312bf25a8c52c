#include "document/plainview.h"
#include "document/utf8scan.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

namespace {

using Sci = QsciScintillaBase;

constexpr int kSymbolsWidth = 16;

bool isWordByte(unsigned char c) { return c >= 0x80 || c == '_' || std::isalnum(c); }
bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t'; }

// Cells the character at |p| takes when it starts at |cell|, and its bytes.
long cellStep(const unsigned char *p, long left, long cell, long tab, int *bytes) {
  *bytes = p[0] < 0x80 ? 1 : Utf8CharBytes(p, left);
  return p[0] == '\t' ? tab - cell % tab : 1;
}

// What a cell shows for a control character: its picture from the Control Pictures block.
QChar controlPicture(unsigned char c) { return QChar(c == 0x7F ? 0x2421 : 0x2400 + c); }

}  // namespace

// The strip left of the text, painted and clicked through the view.
class PlainView::Margin : public QWidget {
 public:
  explicit Margin(PlainView *view) : QWidget(view), m_view(view) {}

 protected:
  void paintEvent(QPaintEvent *event) override {
    QPainter painter(this);
    m_view->paintMargin(painter, event->rect());
  }
  // As in the usual editor: a click on the symbols toggles a bookmark, one on the numbers
  // selects the line.
  void mousePressEvent(QMouseEvent *event) override {
    const long line =
        m_view->verticalScrollBar()->value() + long(event->position().y()) / m_view->m_lineHeight;
    if (event->button() != Qt::LeftButton || line >= m_view->lineCount()) return;
    if (m_view->m_look.symbols && event->position().x() >= width() - kSymbolsWidth) {
      emit m_view->marginClicked(int(line));
      return;
    }
    const long next = line + 1 < m_view->lineCount() ? m_view->lineStart(line + 1) : m_view->lineEnd(line);
    m_view->send(Sci::SCI_SETANCHOR, m_view->lineStart(line));
    m_view->moveCaret(next, true);
  }

 private:
  PlainView *m_view;
};

PlainView::PlainView(QsciScintilla *model, QWidget *parent) : QAbstractScrollArea(parent), m_sci(model) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_blink.setInterval(qMax(100, QApplication::cursorFlashTime() / 2));
  connect(&m_blink, &QTimer::timeout, this, [this] {
    m_caretOn = !m_caretOn;
    viewport()->update();
  });
  // Widths are measured later, outside the editor's notification, where reading its text
  // would move its buffer under the change being reported.
  connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
            if (!(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))) return;
            if (linesAdded < 0) m_measureAll = true;  // the widest line may have been cut short
            if (linesAdded != 0) m_marginTimer.start();
            forgetMarksAfter(position);
            const long first = position;
            const long last = (type & Sci::SC_MOD_INSERTTEXT) ? position + length : position;
            m_dirtyFirst = m_dirtyFirst < 0 ? first : qMin(m_dirtyFirst, first);
            m_dirtyLast = qMax(m_dirtyLast, last);
            viewport()->update();
          });
  m_dragScroll.setInterval(50);
  connect(&m_dragScroll, &QTimer::timeout, this, [this] {
    // The view holds the mouse while a button is down, so the release always ends this.
    if (m_dragging)
      moveCaret(positionAt(m_dragPoint, false), true);
    else
      m_dragScroll.stop();
  });
  m_margin = new Margin(this);
  // The margin widens with the line count; not from within a paint or a notice.
  m_marginTimer.setSingleShot(true);
  m_marginTimer.setInterval(0);
  connect(&m_marginTimer, &QTimer::timeout, this, [this] { updateMargin(); });
  setEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_measureAll = true;
  settle();
}

void PlainView::textReset() {
  forgetMarksAfter(-1);
  m_measureAll = true;
  settle();
  updateMargin();
  viewport()->update();
}

void PlainView::settle() {
  if (m_measureAll) {
    m_widest = 0;
    remeasure(0, lineCount() - 1);
  } else if (m_dirtyFirst >= 0) {
    const long length = send(Sci::SCI_GETLENGTH);
    remeasure(lineOf(qMin(m_dirtyFirst, length)), lineOf(qMin(m_dirtyLast, length)));
  }
  m_measureAll = false;
  m_dirtyFirst = m_dirtyLast = -1;
  updateScrollBars();
}

long PlainView::send(unsigned int message, unsigned long wParam, long lParam) const {
  return m_sci->SendScintilla(message, wParam, lParam);
}

long PlainView::lineCount() const { return send(Sci::SCI_GETLINECOUNT); }
long PlainView::lineOf(long pos) const { return send(Sci::SCI_LINEFROMPOSITION, pos); }
long PlainView::lineStart(long line) const { return send(Sci::SCI_POSITIONFROMLINE, line); }
long PlainView::lineEnd(long line) const { return send(Sci::SCI_GETLINEENDPOSITION, line); }
long PlainView::caret() const { return send(Sci::SCI_GETCURRENTPOS); }
long PlainView::anchor() const { return send(Sci::SCI_GETANCHOR); }
bool PlainView::readOnly() const { return m_sci->isReadOnly(); }

void PlainView::setEditorFont(const QFont &font) {
  m_font = font;
  if (!QFontInfo(m_font).fixedPitch()) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font.pointSizeF() > 0) fixed.setPointSizeF(font.pointSizeF());
    fixed.setBold(font.bold());
    fixed.setItalic(font.italic());
    m_font = fixed;
  }
  const QFontMetricsF metrics(m_font);
  m_cellWidth = qMax<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
  m_lineHeight = qMax(1, int(std::ceil(metrics.height())));
  m_ascent = int(std::ceil(metrics.ascent()));
  updateScrollBars();
  updateMargin();
  viewport()->update();
}

void PlainView::setLook(const Look &look) {
  m_look = look;
  updateMargin();
  viewport()->update();
}

int PlainView::marginWidth() const {
  int width = 0;
  if (m_look.lineNumbers) {
    const int digits = qMax(3, int(QString::number(qMax(1L, lineCount())).size()));
    width += int(std::ceil((digits + 1) * m_cellWidth));
  }
  if (m_look.symbols) width += kSymbolsWidth;
  return width;
}

void PlainView::updateMargin() {
  const int width = marginWidth();
  setViewportMargins(width, 0, 0, 0);
  const QRect area = viewport()->geometry();
  m_margin->setGeometry(area.left() - width, area.top(), width, area.height());
  m_margin->setVisible(width > 0);
  m_margin->update();
}

void PlainView::paintMargin(QPainter &painter, const QRect &rect) {
  // Numbers first, then the symbols, in the order of the usual editor's margins.
  const int numbersWidth = m_look.lineNumbers ? marginWidth() - (m_look.symbols ? kSymbolsWidth : 0) : 0;
  if (numbersWidth > 0)
    painter.fillRect(QRect(0, rect.top(), numbersWidth, rect.height()), m_look.numbersPaper);
  if (m_look.symbols)
    painter.fillRect(QRect(numbersWidth, rect.top(), kSymbolsWidth, rect.height()), m_look.symbolsPaper);
  painter.setFont(m_font);
  const long first = verticalScrollBar()->value();
  const long lines = lineCount();
  for (long row = 0; row <= visibleLines(); ++row) {
    const long line = first + row;
    if (line >= lines) break;
    const int y = int(row) * m_lineHeight;
    if (numbersWidth > 0) {
      painter.setPen(m_look.numbers);
      painter.drawText(QRect(0, y, numbersWidth - int(m_cellWidth / 2), m_lineHeight),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(line + 1));
    }
    if (m_look.symbols && (send(Sci::SCI_MARKERGET, line) & m_look.bookmarkMask)) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(m_look.bookmark);
      painter.setBrush(m_look.bookmarkPaper);
      const int size = qMin(12, m_lineHeight - 2);
      painter.drawEllipse(
          QRect(numbersWidth + (kSymbolsWidth - size) / 2, y + (m_lineHeight - size) / 2, size, size));
    }
  }
}

// ---- Cells ----

long PlainView::cellOf(long line, long pos) const {
  const long start = lineStart(line);
  pos = qMin(pos, lineEnd(line));
  if (pos <= start) return 0;
  const long tab = tabWidth();
  CellMark from{line, start, 0};
  for (const CellMark &mark : m_marks)
    if (mark.line == line && mark.pos <= pos && mark.pos > from.pos) from = mark;
  if (from.pos == pos) return from.cell;
  const long n = pos - from.pos;
  const auto *p = reinterpret_cast<const unsigned char *>(send(Sci::SCI_GETRANGEPOINTER, from.pos, n));
  long i = 0;
  const long cell = walkCells(p, n, LONG_MAX, &i, from.cell, tab);
  remember({line, pos, cell});
  return cell;
}

long PlainView::walkCells(const unsigned char *p, long n, long limit, long *i, long cell, long tab) const {
  while (*i < n) {
    if (n - *i >= 8 && limit - cell >= 8 && PlainAscii8(p + *i)) {
      *i += 8;
      cell += 8;
      continue;
    }
    int bytes = 0;
    const long width = cellStep(p + *i, n - *i, cell, tab, &bytes);
    if (cell + width > limit) break;
    cell += width;
    *i += bytes;
  }
  return cell;
}

long PlainView::tabWidth() const {
  const long tab = qMax(1L, send(Sci::SCI_GETTABWIDTH));
  if (tab != m_marksTab) {
    forgetMarksAfter(-1);
    m_marksTab = tab;
  }
  return tab;
}

void PlainView::remember(const CellMark &mark) const {
  m_marks[m_nextMark] = mark;
  m_nextMark = (m_nextMark + 1) % kMarks;
}

void PlainView::forgetMarksAfter(long pos) const {
  for (CellMark &mark : m_marks)
    if (mark.pos > pos) mark.line = -1;
}

long PlainView::lineCells(long line) const { return cellOf(line, lineEnd(line)); }

long PlainView::positionAtCell(long line, double cell, bool nearest) const {
  const long start = lineStart(line);
  const long n = lineEnd(line) - start;
  if (n <= 0 || cell <= 0) return start;
  const long target = long(std::floor(cell));
  const long tab = tabWidth();
  CellMark from{line, start, 0};
  for (const CellMark &mark : m_marks)
    if (mark.line == line && mark.cell <= target && mark.pos > from.pos && mark.pos <= start + n) from = mark;
  const auto *p = reinterpret_cast<const unsigned char *>(send(Sci::SCI_GETRANGEPOINTER, start, n));
  long i = from.pos - start;
  // Stops at the character whose cells hold |cell|.
  const long at = walkCells(p, n, target, &i, from.cell, tab);
  if (i - (from.pos - start) >= kWalkWorthAMark) remember({line, start + i, at});
  if (i >= n) return start + n;
  int bytes = 0;
  const long width = cellStep(p + i, n - i, at, tab, &bytes);
  return start + i + ((nearest && cell >= at + width / 2.0) ? bytes : 0);
}

void PlainView::remeasure(long firstLine, long lastLine) {
  for (long line = qMax(0L, firstLine); line <= lastLine && line < lineCount(); ++line)
    m_widest = qMax(m_widest, lineCells(line));
}

int PlainView::visibleLines() const { return qMax(1, viewport()->height() / m_lineHeight); }
int PlainView::visibleCells() const { return qMax(1, int(viewport()->width() / m_cellWidth)); }

void PlainView::updateScrollBars() {
  verticalScrollBar()->setRange(0, int(qMax(0L, lineCount() - visibleLines())));
  verticalScrollBar()->setPageStep(visibleLines());
  verticalScrollBar()->setSingleStep(1);
  // One cell beyond the widest line, so the caret after its last character can be seen.
  horizontalScrollBar()->setRange(0, int(qBound(0L, m_widest + 1 - visibleCells() + 1, long(INT_MAX))));
  horizontalScrollBar()->setPageStep(visibleCells());
  horizontalScrollBar()->setSingleStep(qMax(1, visibleCells() / 20));
}

QPoint PlainView::pointOf(long pos) const {
  const long line = lineOf(pos);
  const long cell = cellOf(line, pos) - horizontalScrollBar()->value();
  return QPoint(int(std::floor(cell * m_cellWidth)), int(line - verticalScrollBar()->value()) * m_lineHeight);
}

long PlainView::positionAt(const QPoint &point, bool close) const {
  const long line = verticalScrollBar()->value() + long(std::floor(double(point.y()) / m_lineHeight));
  const long lines = lineCount();
  if (line >= lines) return close ? -1 : send(Sci::SCI_GETLENGTH);
  if (line < 0) return 0;
  const double cell = horizontalScrollBar()->value() + point.x() / m_cellWidth;
  if (close && cell >= lineCells(line) + 1) return -1;
  return positionAtCell(line, cell, true);
}

void PlainView::ensureCaretVisible() {
  settle();
  const long pos = caret();
  const long line = lineOf(pos);
  const int first = verticalScrollBar()->value();
  if (line < first)
    verticalScrollBar()->setValue(int(line));
  else if (line >= first + visibleLines())
    verticalScrollBar()->setValue(int(line - visibleLines() + 1));
  const long cell = cellOf(line, pos);
  m_widest = qMax(m_widest, cell);
  updateScrollBars();
  const int left = horizontalScrollBar()->value();
  const int cells = visibleCells();
  // Jumps go a quarter screen further, so typing on does not scroll at every key.
  const int slop = cells >= 8 ? cells / 4 : 0;
  if (cell < left)
    horizontalScrollBar()->setValue(int(qMax(0L, cell - slop)));
  else if (cell >= left + cells)
    horizontalScrollBar()->setValue(int(cell - cells + 1 + slop));
  viewport()->update();
}

// ---- Painting ----

void PlainView::paintEvent(QPaintEvent *) {
  settle();
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), m_look.paper);
  const bool showBlanks = send(Sci::SCI_GETVIEWWS) != Sci::SCWS_INVISIBLE;
  painter.setFont(m_font);
  const QPalette pal = palette();
  const long firstLine = verticalScrollBar()->value();
  const long left = horizontalScrollBar()->value();
  const long right = left + visibleCells() + 1;
  const long lines = lineCount();
  const long tab = tabWidth();
  const long selStart = qMin(anchor(), caret());
  const long selEnd = qMax(anchor(), caret());
  const long caretPos = caret();

  for (long row = 0; row <= visibleLines(); ++row) {
    const long line = firstLine + row;
    if (line >= lines) break;
    const int y = int(row) * m_lineHeight;
    const long start = lineStart(line);
    const long end = lineEnd(line);
    const long n = end - start;
    const auto *p =
        n > 0 ? reinterpret_cast<const unsigned char *>(send(Sci::SCI_GETRANGEPOINTER, start, n)) : nullptr;

    // The cells left of the view are only counted; from there on, one character per cell.
    // Characters outside ASCII are drawn alone, so a wide glyph cannot push the rest along.
    CellMark from{line, start, 0};
    for (const CellMark &mark : m_marks)
      if (mark.line == line && mark.cell <= left && mark.pos > from.pos && mark.pos <= end) from = mark;
    long i = from.pos - start;
    long cell = walkCells(p, n, left, &i, from.cell, tab);
    if (i - (from.pos - start) >= kWalkWorthAMark) remember({line, start + i, cell});
    QString ascii;
    QVarLengthArray<QPair<long, QString>, 16> others;
    while (i < n && cell < right) {
      const unsigned char c = p[i];
      int bytes = 0;
      const long width = cellStep(p + i, n - i, cell, tab, &bytes);
      for (long k = qMax(cell, left); k < cell + width; ++k) {
        if (c == '\t' || k > cell) {
          ascii += QLatin1Char(' ');
          if (showBlanks && c == '\t' && k == cell) others.append({k, QStringLiteral("\u2192")});
        } else if (c == ' ' && showBlanks) {
          ascii += QLatin1Char(' ');
          others.append({k, QStringLiteral("\u00b7")});
        } else if (c < 0x20 || c == 0x7F) {
          ascii += QLatin1Char(' ');
          others.append({k, QString(controlPicture(c))});
        } else if (c < 0x80) {
          ascii += QLatin1Char(char(c));
        } else {
          ascii += QLatin1Char(' ');
          others.append({k, QString::fromUtf8(reinterpret_cast<const char *>(p + i), bytes)});
        }
      }
      cell += width;
      i += bytes;
    }
    const bool wholeLine = i >= n;
    // Selection and caret, in cells of this line; a selection going on past the line end
    // shows one cell more.
    const auto cellAt = [&](long pos) {
      return pos <= start ? 0 : pos > end ? (wholeLine ? cell + 1 : right) : cellOf(line, pos);
    };
    const long selA = cellAt(selStart);
    const long selB = cellAt(selEnd);
    const long caretCell = (caretPos >= start && caretPos <= end) ? cellOf(line, caretPos) : -1;

    const auto xOf = [&](long atCell) { return int(std::floor((atCell - left) * m_cellWidth)); };
    if (send(Sci::SCI_MARKERGET, line) & m_look.highlightMask)
      painter.fillRect(QRect(0, y, viewport()->width(), m_lineHeight), m_look.highlight);
    QRect selRect;
    if (selStart != selEnd && selB > selA && selEnd > start && selStart <= end) {
      selRect =
          QRect(QPoint(xOf(qMax(selA, left)), y), QPoint(xOf(qMin(selB, right)) - 1, y + m_lineHeight - 1));
      painter.fillRect(selRect, pal.color(QPalette::Highlight));
    }
    const int x0 = xOf(qMax(left, 0L));
    const auto drawText = [&](const QColor &colour) {
      painter.setPen(colour);
      painter.drawText(QPointF(x0, y + m_ascent), ascii);
      for (const auto &other : others)
        painter.drawText(QPointF(xOf(other.first), y + m_ascent), other.second);
    };
    drawText(m_look.text);
    if (!selRect.isEmpty()) {
      painter.save();
      painter.setClipRect(selRect);
      painter.fillRect(selRect, pal.color(QPalette::Highlight));
      drawText(pal.color(QPalette::HighlightedText));
      painter.restore();
    }
    if (caretCell >= left && caretCell <= right && hasFocus() && m_caretOn) {
      const int x = xOf(caretCell);
      if (m_sci->overwriteMode())
        painter.fillRect(QRect(x, y + m_lineHeight - 2, int(std::ceil(m_cellWidth)), 2), m_look.text);
      else
        painter.fillRect(QRect(x, y, 2, m_lineHeight), m_look.text);
    }
  }
  // Bookmarks and the highlighted line change through commands the view does not see.
  m_margin->update();
}

bool PlainView::event(QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Typing and the editing keys belong to the text, not to shortcuts of the frame; function
    // keys and Escape go on to the frame.
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    static const int editing[] = {Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,
                                  Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp, Qt::Key_PageDown,
                                  Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter,
                                  Qt::Key_Tab,    Qt::Key_Insert};
    const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
    const bool editKey = std::find(std::begin(editing), std::end(editing), key->key()) != std::end(editing);
    if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && (typing || editKey)) {
      event->accept();
      return true;
    }
  }
  // Tab is an editing key here, not a move to the next widget.
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void PlainView::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
  updateMargin();
}

void PlainView::scrollContentsBy(int, int dy) {
  viewport()->update();
  if (dy) m_margin->update();
}

// ---- Editing ----

void PlainView::moveCaret(long pos, bool extend, bool keepWantedCell) {
  if (!keepWantedCell) m_wantedCell = -1;
  if (extend)
    send(Sci::SCI_SETCURRENTPOS, pos);
  else
    send(Sci::SCI_SETEMPTYSELECTION, pos);
  ensureCaretVisible();
  restartBlink();
}

void PlainView::deleteRange(long start, long end) {
  if (end > start) changeText(start, end - start, QByteArray());
}

void PlainView::changeText(long pos, long removeLength, const QByteArray &insert) {
  const long linesBefore = lineCount();
  forgetMarksAfter(pos);
  // With change notices on, the editor's own listener counts every character in front of
  // the change to report it: tens of milliseconds a key at the end of a long line. The view
  // takes in the change itself instead.
  const long mask = send(Sci::SCI_GETMODEVENTMASK);
  send(Sci::SCI_SETMODEVENTMASK, 0);
  if (removeLength > 0) send(Sci::SCI_DELETERANGE, pos, removeLength);
  if (!insert.isEmpty()) {
    // A recording takes the key rather than an insertion at a fixed place.
    if (m_recordingMacro) send(Sci::SCI_STOPRECORD);
    m_sci->SendScintilla(Sci::SCI_INSERTTEXT, (unsigned long)(pos), insert.constData());
    if (m_recordingMacro) send(Sci::SCI_STARTRECORD);
  }
  send(Sci::SCI_SETMODEVENTMASK, mask);
  if (lineCount() < linesBefore) m_measureAll = true;
  if (lineCount() != linesBefore) m_marginTimer.start();
  emit textEdited(pos);
  m_dirtyFirst = m_dirtyFirst < 0 ? pos : qMin(m_dirtyFirst, pos);
  m_dirtyLast = qMax(m_dirtyLast, pos + insert.size());
  viewport()->update();
}

bool PlainView::deleteSelection() {
  const long a = qMin(anchor(), caret());
  const long b = qMax(anchor(), caret());
  if (a == b) return false;
  deleteRange(a, b);
  send(Sci::SCI_SETEMPTYSELECTION, a);
  return true;
}

void PlainView::replaceSelection(const QString &text) { replaceSelection(text.toUtf8(), false); }

void PlainView::cut() {
  if (readOnly() || anchor() == caret()) return;
  // Recorded as the one command it is, not as a copy.
  if (m_recordingMacro) send(Sci::SCI_STOPRECORD);
  m_sci->copy();
  if (m_recordingMacro) send(Sci::SCI_STARTRECORD);
  deleteSelection();
  afterCommand();
  emit m_sci->SCN_MACRORECORD(Sci::SCI_CUT, 0, nullptr);
}

QByteArray PlainView::lineBreak() const {
  const long mode = send(Sci::SCI_GETEOLMODE);
  return mode == Sci::SC_EOL_CRLF ? "\r\n" : mode == Sci::SC_EOL_CR ? "\r" : "\n";
}

void PlainView::paste() {
  if (readOnly()) return;
  // Line breaks become the document's own, as the editor pastes them.
  QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return;
  const QString eol = QString::fromLatin1(lineBreak());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (eol != QLatin1String("\n")) text.replace(QLatin1Char('\n'), eol);
  replaceSelection(text.toUtf8(), false);
  emit m_sci->SCN_MACRORECORD(Sci::SCI_PASTE, 0, nullptr);
}

void PlainView::clear() {
  if (readOnly()) return;
  const long pos = caret();
  if (!deleteSelection() && pos < send(Sci::SCI_GETLENGTH))
    deleteRange(pos, send(Sci::SCI_POSITIONAFTER, pos));
  afterCommand();
  emit m_sci->SCN_MACRORECORD(Sci::SCI_CLEAR, 0, nullptr);
}

void PlainView::undo(bool redo) {
  // The editor lays the caret's line out after an undo. Invisible text has no width to
  // measure, which makes that quick on a line of megabytes. The styles are visible again at
  // once: the editor's other commands refuse to delete invisible text.
  setTextStylesVisible(false);
  if (redo)
    m_sci->redo();
  else
    m_sci->undo();
  setTextStylesVisible(true);
  afterCommand();
}

void PlainView::setTextStylesVisible(bool visible) {
  for (int style = 0; style < 256; ++style) {
    if (style >= Sci::STYLE_DEFAULT && style <= Sci::STYLE_LASTPREDEFINED) continue;
    send(Sci::SCI_STYLESETVISIBLE, (unsigned long)(style), long(visible));
  }
}

void PlainView::replaceSelection(const QByteArray &text, bool overtype) {
  if (readOnly()) return;
  const bool group = anchor() != caret() || overtype;
  // Plain typing stays ungrouped, so the editor merges a run of typed characters into one
  // undo step, as it does for its own typing.
  if (group) send(Sci::SCI_BEGINUNDOACTION);
  if (!deleteSelection() && overtype) {
    const long pos = caret();
    if (pos < lineEnd(lineOf(pos))) deleteRange(pos, send(Sci::SCI_POSITIONAFTER, pos));
  }
  const long pos = caret();
  changeText(pos, 0, text);
  if (group) send(Sci::SCI_ENDUNDOACTION);
  moveCaret(pos + text.size(), false);
}

long PlainView::wordLeft(long pos) const {
  const long lineBegin = lineStart(lineOf(pos));
  if (pos <= lineBegin) return send(Sci::SCI_POSITIONBEFORE, pos);
  const auto at = [this](long p) { return static_cast<unsigned char>(send(Sci::SCI_GETCHARAT, p)); };
  while (pos > lineBegin && isBlankByte(at(pos - 1))) --pos;
  if (pos > lineBegin && isWordByte(at(pos - 1))) return send(Sci::SCI_WORDSTARTPOSITION, pos, 1L);
  while (pos > lineBegin && !isWordByte(at(pos - 1)) && !isBlankByte(at(pos - 1)))
    pos = send(Sci::SCI_POSITIONBEFORE, pos);
  return pos;
}

long PlainView::wordRight(long pos) const {
  const long lineFinish = lineEnd(lineOf(pos));
  if (pos >= lineFinish) return send(Sci::SCI_POSITIONAFTER, pos);
  const auto at = [this](long p) { return static_cast<unsigned char>(send(Sci::SCI_GETCHARAT, p)); };
  if (isWordByte(at(pos)))
    pos = send(Sci::SCI_WORDENDPOSITION, pos, 1L);
  else
    while (pos < lineFinish && !isWordByte(at(pos)) && !isBlankByte(at(pos)))
      pos = send(Sci::SCI_POSITIONAFTER, pos);
  while (pos < lineFinish && isBlankByte(at(pos))) ++pos;
  return pos;
}

void PlainView::afterCommand() {
  m_wantedCell = -1;
  ensureCaretVisible();
  restartBlink();
}

void PlainView::keyPressEvent(QKeyEvent *event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const long pos = caret();
  const long line = lineOf(pos);
  const long selA = qMin(anchor(), pos);
  const long selB = qMax(anchor(), pos);
  // The editor's own command for the key, for a macro being recorded: the view moves and
  // types through messages a recording leaves out. Commands handed to the editor record
  // themselves.
  unsigned int macro = 0;
  QByteArray typedText;
  const auto pick = [&](unsigned int plain, unsigned int extend) { macro = shift ? extend : plain; };
  const auto vertical = [&](long toLine) {
    toLine = qBound(0L, toLine, lineCount() - 1);
    if (m_wantedCell < 0) m_wantedCell = cellOf(line, pos);
    moveCaret(positionAtCell(toLine, double(m_wantedCell), false), shift, true);
  };

  if (event->matches(QKeySequence::Copy)) {
    m_sci->copy();
  } else if (event->matches(QKeySequence::Cut)) {
    cut();
  } else if (event->matches(QKeySequence::Paste)) {
    paste();
  } else if (event->matches(QKeySequence::Undo)) {
    undo(false);
  } else if (event->matches(QKeySequence::Redo)) {
    undo(true);
  } else if (event->matches(QKeySequence::SelectAll)) {
    macro = Sci::SCI_SELECTALL;
    send(Sci::SCI_SETANCHOR, 0);
    moveCaret(send(Sci::SCI_GETLENGTH), true);
  } else {
    switch (event->key()) {
      case Qt::Key_Left:
        if (ctrl)
          pick(Sci::SCI_WORDLEFT, Sci::SCI_WORDLEFTEXTEND);
        else
          pick(Sci::SCI_CHARLEFT, Sci::SCI_CHARLEFTEXTEND);
        if (!shift && !ctrl && selA != selB)
          moveCaret(selA, false);
        else
          moveCaret(ctrl ? wordLeft(pos) : send(Sci::SCI_POSITIONBEFORE, pos), shift);
        break;
      case Qt::Key_Right:
        if (ctrl)
          pick(Sci::SCI_WORDRIGHT, Sci::SCI_WORDRIGHTEXTEND);
        else
          pick(Sci::SCI_CHARRIGHT, Sci::SCI_CHARRIGHTEXTEND);
        if (!shift && !ctrl && selA != selB)
          moveCaret(selB, false);
        else
          moveCaret(ctrl ? wordRight(pos) : send(Sci::SCI_POSITIONAFTER, pos), shift);
        break;
      case Qt::Key_Up:
        pick(Sci::SCI_LINEUP, Sci::SCI_LINEUPEXTEND);
        vertical(line - 1);
        break;
      case Qt::Key_Down:
        pick(Sci::SCI_LINEDOWN, Sci::SCI_LINEDOWNEXTEND);
        vertical(line + 1);
        break;
      case Qt::Key_PageUp:
        pick(Sci::SCI_PAGEUP, Sci::SCI_PAGEUPEXTEND);
        vertical(line - visibleLines());
        break;
      case Qt::Key_PageDown:
        pick(Sci::SCI_PAGEDOWN, Sci::SCI_PAGEDOWNEXTEND);
        vertical(line + visibleLines());
        break;
      case Qt::Key_Home:
        if (ctrl)
          pick(Sci::SCI_DOCUMENTSTART, Sci::SCI_DOCUMENTSTARTEXTEND);
        else
          pick(Sci::SCI_HOME, Sci::SCI_HOMEEXTEND);
        moveCaret(ctrl ? 0 : lineStart(line), shift);
        break;
      case Qt::Key_End:
        if (ctrl)
          pick(Sci::SCI_DOCUMENTEND, Sci::SCI_DOCUMENTENDEXTEND);
        else
          pick(Sci::SCI_LINEEND, Sci::SCI_LINEENDEXTEND);
        moveCaret(ctrl ? send(Sci::SCI_GETLENGTH) : lineEnd(line), shift);
        break;
      case Qt::Key_Backspace:
        if (readOnly()) break;
        macro = ctrl ? Sci::SCI_DELWORDLEFT : Sci::SCI_DELETEBACK;
        if (!deleteSelection()) {
          const long from = ctrl ? wordLeft(pos) : send(Sci::SCI_POSITIONBEFORE, pos);
          deleteRange(from, pos);
        }
        afterCommand();
        break;
      case Qt::Key_Delete:
        if (readOnly()) break;
        if (shift && !ctrl) {
          cut();
        } else if (!deleteSelection()) {
          deleteRange(pos, ctrl ? wordRight(pos) : send(Sci::SCI_POSITIONAFTER, pos));
          macro = ctrl ? Sci::SCI_DELWORDRIGHT : Sci::SCI_CLEAR;
        } else {
          macro = Sci::SCI_CLEAR;
        }
        afterCommand();
        break;
      case Qt::Key_Insert:
        if (shift)
          paste();
        else if (ctrl)
          m_sci->copy();
        else
          m_sci->setOverwriteMode(!m_sci->overwriteMode());
        if (!shift && !ctrl) macro = Sci::SCI_EDITTOGGLEOVERTYPE;
        afterCommand();
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        replaceSelection(lineBreak(), false);
        macro = Sci::SCI_NEWLINE;
        break;
      }
      case Qt::Key_Tab: {
        if (ctrl) {
          event->ignore();
          return;
        }
        QByteArray text("\t");
        if (!send(Sci::SCI_GETUSETABS)) {
          const long tab = tabWidth();
          text = QByteArray(int(tab - cellOf(lineOf(selA), selA) % tab), ' ');
        }
        replaceSelection(text, false);
        macro = Sci::SCI_TAB;
        break;
      }
      default: {
        const QString text = event->text();
        const bool typed = !text.isEmpty() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (!typed) {
          event->ignore();
          return;
        }
        typedText = text.toUtf8();
        replaceSelection(typedText, m_sci->overwriteMode());
        macro = Sci::SCI_REPLACESEL;
        break;
      }
    }
  }
  if (macro) emit m_sci->SCN_MACRORECORD(macro, 0, macro == Sci::SCI_REPLACESEL ? typedText.data() : nullptr);
  event->accept();
}

void PlainView::inputMethodEvent(QInputMethodEvent *event) {
  if (!event->commitString().isEmpty())
    replaceSelection(event->commitString().toUtf8(), m_sci->overwriteMode());
  event->accept();
}

QVariant PlainView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle)
    return QRect(viewport()->mapTo(this, pointOf(caret())), QSize(2, m_lineHeight));
  if (query == Qt::ImFont) return m_font;
  return QAbstractScrollArea::inputMethodQuery(query);
}

// ---- Mouse ----

void PlainView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const long pos = positionAt(event->position().toPoint(), false);
  moveCaret(pos, event->modifiers() & Qt::ShiftModifier);
  m_dragging = true;
}

void PlainView::mouseMoveEvent(QMouseEvent *event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  // Beyond an edge, the caret goes one line or cell past the view, which scrolls it; held
  // there, the pointer goes on scrolling.
  m_dragPoint = event->position().toPoint();
  moveCaret(positionAt(m_dragPoint, false), true);
  if (viewport()->rect().contains(m_dragPoint))
    m_dragScroll.stop();
  else if (!m_dragScroll.isActive())
    m_dragScroll.start();
}

void PlainView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    m_dragging = false;
    m_dragScroll.stop();
  }
}

void PlainView::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const long pos = positionAt(event->position().toPoint(), false);
  send(Sci::SCI_SETANCHOR, send(Sci::SCI_WORDSTARTPOSITION, pos, 1L));
  moveCaret(send(Sci::SCI_WORDENDPOSITION, pos, 1L), true);
}

void PlainView::focusInEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlink();
}

void PlainView::focusOutEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusOutEvent(event);
  m_blink.stop();
  viewport()->update();
}

void PlainView::restartBlink() {
  m_caretOn = true;
  if (hasFocus()) m_blink.start();
  viewport()->update();
}

}  // namespace qv
