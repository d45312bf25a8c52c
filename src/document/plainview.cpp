/*
 * PlainView draws the text of a QScintilla editor in a fixed-pitch grid of cells, one row per
 * line. It reads only the lines and cells in view, through the text source and the cell measure.
 * Edits, whether reported by the editor's SCN_MODIFIED or made by the view itself, only record a
 * dirty range and flags; settle() later turns them into the widest-line width that sizes the
 * horizontal scroll bar. The vertical bar counts lines and the horizontal bar counts cells, so
 * their values give the first line and the left cell that painting, hit-testing and pointOf all
 * start from. A child Margin widget left of the viewport paints line numbers and bookmark symbols
 * through the view. Caret blinking, drag scrolling and margin resizing each run on their own
 * timer.
 */
#include "document/plainview.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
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

// Pixel width of the bookmark strip. It is added to the margin width and separates clicks on
// symbols from clicks on numbers.
constexpr int kSymbolsWidth = 16;

// What a cell shows for a control character: its picture from the Control Pictures block.
QChar controlPicture(unsigned char c) { return QChar(c == 0x7F ? 0x2421 : 0x2400 + c); }

}  // namespace

// The strip left of the text, painted and clicked through the view.
class PlainView::Margin : public QWidget {
 public:
  explicit Margin(PlainView *view) : QWidget(view), m_view(view) {}

 protected:
  // Painting is handed to the view, which owns the font, the Look and the scroll position.
  void paintEvent(QPaintEvent *event) override {
    QPainter painter(this);
    m_view->paintMargin(painter, event->rect());
  }
  // As in the usual editor: a click on the symbols toggles a bookmark, one on the numbers
  // selects the line.
  void mousePressEvent(QMouseEvent *event) override {
    const long line =
        m_view->verticalScrollBar()->value() + long(event->position().y()) / m_view->m_lineHeight;
    // Clicks below the last line, and clicks with any button other than the left one, do nothing.
    if (event->button() != Qt::LeftButton || line >= m_view->lineCount()) return;
    // The symbol strip is the rightmost kSymbolsWidth pixels, matching where paintMargin draws it
    // after the numbers.
    if (m_view->m_look.symbols && event->position().x() >= width() - kSymbolsWidth) {
      emit m_view->marginClicked(int(line));
      return;
    }
    // Selecting a line takes in its line break by ending at the next line's start; the last line
    // has no break, so the selection ends at its end.
    const long next = line + 1 < m_view->lineCount() ? m_view->lineStart(line + 1) : m_view->lineEnd(line);
    // The anchor is set first, because moveCaret with extend moves only the caret and leaves the
    // anchor in place.
    m_view->send(Sci::SCI_SETANCHOR, m_view->lineStart(line));
    m_view->moveCaret(next, true);
  }

 private:
  PlainView *m_view;
};

// m_cells is constructed from m_text, which the header declares before it, so m_text is already
// built when m_cells uses it.
PlainView::PlainView(QsciScintilla *model, QWidget *parent)
    : QAbstractScrollArea(parent), m_sci(model), m_text(model), m_cells(m_text) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  // With the bar always shown, the viewport height does not change as the widest line grows or
  // shrinks, so visibleLines stays put.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Each timeout toggles the caret, so a full on-off cycle takes two intervals. A flash time of
  // 1000 ms gives 500 ms per toggle, and the interval never drops below 100 ms.
  m_blink.setInterval(qMax(100, QApplication::cursorFlashTime() / 2));
  connect(&m_blink, &QTimer::timeout, this, [this] {
    m_caretOn = !m_caretOn;
    viewport()->update();
  });
  // Widths are measured later, outside the editor's notification, where reading its text
  // would move its buffer under the change being reported.
  connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
            // Only insertions and deletions matter; style, marker and other notices leave the cell
            // widths unchanged.
            if (!(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))) return;
            if (linesAdded < 0) m_measureAll = true;  // the widest line may have been cut short
            // A change in the line count can change the number of digits. The zero-interval
            // single-shot timer resizes the margin once control returns to the event loop.
            if (linesAdded != 0) m_marginTimer.start();
            m_cells.forgetAfter(position);
            const long first = position;
            // An insertion marks its new bytes, and a deletion marks only the point where text
            // went. For example, inserting 5 bytes at 100 marks 100 to 105.
            const long last = (type & Sci::SC_MOD_INSERTTEXT) ? position + length : position;
            // The range is merged with any range still pending; -1 means nothing is pending.
            m_dirtyFirst = m_dirtyFirst < 0 ? first : qMin(m_dirtyFirst, first);
            m_dirtyLast = qMax(m_dirtyLast, last);
            viewport()->update();
          });
  // Time between auto-scroll steps while the pointer is held outside the viewport during a drag.
  m_dragScroll.setInterval(50);
  connect(&m_dragScroll, &QTimer::timeout, this, [this] {
    // The view holds the mouse while a button is down, so the release always ends this.
    if (m_dragging)
      moveCaret(positionAt(m_dragPoint, false), true);
    else
      m_dragScroll.stop();
  });
  // updateMargin places the margin over the strip that setViewportMargins reserves.
  m_margin = new Margin(this);
  // The margin widens with the line count; not from within a paint or a notice.
  m_marginTimer.setSingleShot(true);
  m_marginTimer.setInterval(0);
  connect(&m_marginTimer, &QTimer::timeout, this, [this] { updateMargin(); });
  // Sets the cell size and line height that the scroll bars and margin need before anything is
  // measured.
  setEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The first settle measures every line, because no widths are known yet.
  m_measureAll = true;
  settle();
}

void PlainView::textReset() {
  // Called when the editor's text changed without notices, so no dirty range exists and every line
  // must be measured again.
  m_cells.forgetAfter(-1);
  m_measureAll = true;
  settle();
  updateMargin();
  viewport()->update();
}

// Widths only ever grow through qMax. A full pass is therefore the only way a shorter widest line
// lowers m_widest, which is why m_widest restarts at 0.
void PlainView::settle() {
  if (m_measureAll) {
    m_widest = 0;
    remeasure(0, lineCount() - 1);
  } else if (m_dirtyFirst >= 0) {
    // The dirty range can point past the text after later deletions, so both ends are clamped to
    // the length. For example, marks up to 150 in a text now 120 long are measured only up to
    // lineOf(120).
    const long length = send(Sci::SCI_GETLENGTH);
    remeasure(lineOf(qMin(m_dirtyFirst, length)), lineOf(qMin(m_dirtyLast, length)));
  }
  m_measureAll = false;
  // Clearing both marks makes the next settle measure nothing unless more changes arrive. The
  // scroll bars are updated in either case.
  m_dirtyFirst = m_dirtyLast = -1;
  updateScrollBars();
}

long PlainView::send(unsigned int message, unsigned long wParam, long lParam) const {
  return m_sci->SendScintilla(message, wParam, lParam);
}

long PlainView::lineCount() const { return m_text.lineCount(); }
long PlainView::lineOf(long pos) const { return m_text.lineOf(pos); }
long PlainView::lineStart(long line) const { return m_text.lineStart(line); }
long PlainView::lineEnd(long line) const { return m_text.lineEnd(line); }
long PlainView::caret() const { return send(Sci::SCI_GETCURRENTPOS); }
long PlainView::anchor() const { return send(Sci::SCI_GETANCHOR); }
bool PlainView::readOnly() const { return m_sci->isReadOnly(); }

void PlainView::setEditorFont(const QFont &font) {
  m_font = font;
  // QFontInfo describes the font actually matched, so a requested family that resolves to a
  // proportional font is replaced too.
  if (!QFontInfo(m_font).fixedPitch()) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // pointSizeF is -1 for a pixel-sized font, and then the system font keeps its own size.
    if (font.pointSizeF() > 0) fixed.setPointSizeF(font.pointSizeF());
    fixed.setBold(font.bold());
    fixed.setItalic(font.italic());
    m_font = fixed;
  }
  const QFontMetricsF metrics(m_font);
  // The cell is the advance of 'M'. The floor of 1 matters because the cell width divides in
  // visibleCells and positionAt.
  m_cellWidth = qMax<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
  // The height is rounded up and kept at least 1, because row arithmetic in painting and in the
  // mouse code divides by it.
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
    // There are at least three digits, and an empty document counts as one line. With 12345 lines
    // there are 5 digits plus one cell of padding, so 6 cells; at 8 px a cell that is 48 px, or 64
    // px with symbols.
    const int digits = qMax(3, int(QString::number(qMax(1L, lineCount())).size()));
    width += int(std::ceil((digits + 1) * m_cellWidth));
  }
  if (m_look.symbols) width += kSymbolsWidth;
  return width;
}

void PlainView::updateMargin() {
  const int width = marginWidth();
  // Reserves the strip left of the viewport. The margin widget then sits just left of the
  // viewport's geometry and shares its height.
  setViewportMargins(width, 0, 0, 0);
  const QRect area = viewport()->geometry();
  m_margin->setGeometry(area.left() - width, area.top(), width, area.height());
  // With both line numbers and symbols off, the width is 0 and the widget is hidden.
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
  // Going up to visibleLines inclusive paints the partly visible row at the bottom.
  for (long row = 0; row <= visibleLines(); ++row) {
    const long line = first + row;
    if (line >= lines) break;
    const int y = int(row) * m_lineHeight;
    if (numbersWidth > 0) {
      painter.setPen(m_look.numbers);
      // The numbers are right-aligned, with half a cell kept free before the symbol strip.
      painter.drawText(QRect(0, y, numbersWidth - int(m_cellWidth / 2), m_lineHeight),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(line + 1));
    }
    // SCI_MARKERGET returns the line's marker bits; only the markers in bookmarkMask draw a
    // symbol.
    if (m_look.symbols && (send(Sci::SCI_MARKERGET, line) & m_look.bookmarkMask)) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(m_look.bookmark);
      painter.setBrush(m_look.bookmarkPaper);
      // The circle is at most 12 px across and shrinks to fit short lines.
      const int size = qMin(12, m_lineHeight - 2);
      painter.drawEllipse(
          QRect(numbersWidth + (kSymbolsWidth - size) / 2, y + (m_lineHeight - size) / 2, size, size));
    }
  }
}

// ---- Cells ----

void PlainView::remeasure(long firstLine, long lastLine) {
  // A negative first line is clamped to 0, and the loop stops at the last line, so stale line
  // numbers do no harm.
  for (long line = qMax(0L, firstLine); line <= lastLine && line < lineCount(); ++line)
    m_widest = qMax(m_widest, m_cells.lineCells(line));
}

// Both counts are at least 1, so a viewport smaller than one line or cell still scrolls.
int PlainView::visibleLines() const { return qMax(1, viewport()->height() / m_lineHeight); }
int PlainView::visibleCells() const { return qMax(1, int(viewport()->width() / m_cellWidth)); }

void PlainView::updateScrollBars() {
  // The last value leaves the last line at the bottom. For example, 1000 lines with 40 visible
  // give a range of 0 to 960.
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
  // The scroll value is subtracted, so positions outside the view give points outside the
  // viewport, negative ones included.
  const long cell = m_cells.cellOf(line, pos) - horizontalScrollBar()->value();
  // Flooring matches xOf in paintEvent, so the input-method rectangle lines up with the drawn
  // caret.
  return QPoint(int(std::floor(cell * m_cellWidth)), int(line - verticalScrollBar()->value()) * m_lineHeight);
}

long PlainView::positionAt(const QPoint &point, bool close) const {
  // Flooring keeps points above the viewport on lines above the first one. For example, y = -5
  // with a 16 px line gives row -1, which the drag auto-scroll relies on.
  const long line = verticalScrollBar()->value() + long(std::floor(double(point.y()) / m_lineHeight));
  const long lines = lineCount();
  // Below the last line, the point maps to the end of the text, or to -1 when an exact hit is
  // asked for.
  if (line >= lines) return close ? -1 : send(Sci::SCI_GETLENGTH);
  if (line < 0) return 0;
  const double cell = horizontalScrollBar()->value() + point.x() / m_cellWidth;
  // For an exact hit, anything more than one cell past the line's width counts as off the text.
  if (close && cell >= m_cells.lineCells(line) + 1) return -1;
  return m_cells.positionAtCell(line, cell, true);
}

void PlainView::ensureCaretVisible() {
  // Settling first makes the scroll ranges include edits made since the last paint.
  settle();
  const long pos = caret();
  const long line = lineOf(pos);
  const int first = verticalScrollBar()->value();
  if (line < first)
    verticalScrollBar()->setValue(int(line));
  else if (line >= first + visibleLines())
    verticalScrollBar()->setValue(int(line - visibleLines() + 1));
  const long cell = m_cells.cellOf(line, pos);
  // This keeps the horizontal range able to reach the caret's cell.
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
  // Settling before drawing makes the scroll ranges and values reflect edits made since the last
  // paint.
  settle();
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), m_look.paper);
  // Blanks are drawn as symbols whenever the editor's whitespace view is anything other than
  // invisible.
  const bool showBlanks = send(Sci::SCI_GETVIEWWS) != Sci::SCWS_INVISIBLE;
  painter.setFont(m_font);
  const QPalette pal = palette();
  const long firstLine = verticalScrollBar()->value();
  const long left = horizontalScrollBar()->value();
  // One cell past the visible count, so a partly visible cell at the right edge is drawn.
  const long right = left + visibleCells() + 1;
  const long lines = lineCount();
  const long tab = m_cells.tabWidth();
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
    // The cells left of the view are only counted; from there on, one character per cell.
    // Characters outside ASCII are drawn alone, so a wide glyph cannot push the rest along.
    const CellMeasure::Spot shown = m_cells.reach(line, left);
    const unsigned char *p = n > 0 ? m_text.bytes(start, n) : nullptr;
    // shown.cell can lie left of the view when a tab or a wide character straddles the edge. The
    // loop below then emits only the cells from left onward.
    long i = shown.pos - start;
    long cell = shown.cell;
    QString ascii;
    QVarLengthArray<QPair<long, QString>, 16> others;
    while (i < n && cell < right) {
      const unsigned char c = p[i];
      int bytes = 0;
      const long width = CellMeasure::step(p + i, n - i, cell, tab, &bytes);
      // Every visible cell adds exactly one character to ascii, so in a fixed-pitch font the j-th
      // character lands on cell left + j. A character wider than one cell pads its later cells
      // with spaces.
      for (long k = qMax(cell, left); k < cell + width; ++k) {
        if (c == '\t' || k > cell) {
          ascii += QLatin1Char(' ');
          // The arrow goes on a tab's first cell only when that cell is in view.
          if (showBlanks && c == '\t' && k == cell) others.append({k, QStringLiteral("\u2192")});
        } else if (c == ' ' && showBlanks) {
          ascii += QLatin1Char(' ');
          others.append({k, QStringLiteral("\u00b7")});
        } else if (c < 0x20 || c == 0x7F) {
          ascii += QLatin1Char(' ');
          // Control bytes leave a blank in ascii and draw their picture separately. For example,
          // byte 0x01 shows U+2401.
          others.append({k, QString(controlPicture(c))});
        } else if (c < 0x80) {
          ascii += QLatin1Char(char(c));
        } else {
          ascii += QLatin1Char(' ');
          // A multi-byte UTF-8 character is decoded from its bytes and drawn alone at its cell.
          others.append({k, QString::fromUtf8(reinterpret_cast<const char *>(p + i), bytes)});
        }
      }
      cell += width;
      i += bytes;
    }
    // Only when the loop reached the line's end does cell hold the line's full width.
    const bool wholeLine = i >= n;
    // Selection and caret, in cells of this line; a selection going on past the line end
    // shows one cell more.
    const auto cellAt = [&](long pos) {
      // Positions before the line map to cell 0, and positions past its end map to one cell beyond
      // it. For example, a fully drawn 10-cell line with the selection running on gives 11, so the
      // line break shows as one selected cell. When the line is cut off at the right, they map to
      // right.
      return pos <= start ? 0 : pos > end ? (wholeLine ? cell + 1 : right) : m_cells.cellOf(line, pos);
    };
    const long selA = cellAt(selStart);
    const long selB = cellAt(selEnd);
    // A caret at the line's end position belongs to this line.
    const long caretCell = (caretPos >= start && caretPos <= end) ? m_cells.cellOf(line, caretPos) : -1;

    const auto xOf = [&](long atCell) { return int(std::floor((atCell - left) * m_cellWidth)); };
    if (send(Sci::SCI_MARKERGET, line) & m_look.highlightMask)
      painter.fillRect(QRect(0, y, viewport()->width(), m_lineHeight), m_look.highlight);
    QRect selRect;
    // The selection is drawn only if it is non-empty and overlaps this line, its line break
    // included.
    if (selStart != selEnd && selB > selA && selEnd > start && selStart <= end) {
      // The rectangle is clipped to the visible cells; the -1 makes the bottom-right corner
      // inclusive.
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
    // The second fill covers the glyphs already drawn in the normal colour, and the clip makes the
    // redraw in the highlighted colour change only the selected cells.
    if (!selRect.isEmpty()) {
      painter.save();
      painter.setClipRect(selRect);
      painter.fillRect(selRect, pal.color(QPalette::Highlight));
      drawText(pal.color(QPalette::HighlightedText));
      painter.restore();
    }
    // The caret is drawn only when it is on this line, in view, the widget has focus and the blink
    // phase is on.
    if (caretCell >= left && caretCell <= right && hasFocus() && m_caretOn) {
      const int x = xOf(caretCell);
      // In overwrite mode the caret is a bar under the cell; otherwise it is a 2 px upright line.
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
    // The keypad modifier is dropped, so keypad digits and arrows count as plain keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    static const int editing[] = {Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,
                                  Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp, Qt::Key_PageDown,
                                  Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter,
                                  Qt::Key_Tab,    Qt::Key_Insert};
    const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
    const bool editKey = std::find(std::begin(editing), std::end(editing), key->key()) != std::end(editing);
    // Accepting the override makes Qt deliver the key as a KeyPress instead of firing a shortcut.
    // Ctrl and Alt combinations are not accepted and stay shortcuts.
    if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && (typing || editKey)) {
      event->accept();
      return true;
    }
  }
  // Tab is an editing key here, not a move to the next widget.
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    // Both keys are sent straight to keyPressEvent, before QWidget::event could use them to move
    // focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void PlainView::resizeEvent(QResizeEvent *event) {
  // The new size changes visibleLines and visibleCells, so the ranges are recomputed, and the
  // margin follows the viewport's height.
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
  updateMargin();
}

// Painting reads the scroll values directly, so nothing is moved by pixels; a repaint is enough.
// The margin only shows line numbers, so only vertical scrolling repaints it.
void PlainView::scrollContentsBy(int, int dy) {
  viewport()->update();
  if (dy) m_margin->update();
}

// ---- Mouse ----

void PlainView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const long pos = positionAt(event->position().toPoint(), false);
  // Shift extends the existing selection from its anchor.
  moveCaret(pos, event->modifiers() & Qt::ShiftModifier);
  // While this is set, mouse moves extend the selection; the release clears it.
  m_dragging = true;
}

void PlainView::mouseMoveEvent(QMouseEvent *event) {
  // Checking the buttons too ends the drag if a release was missed.
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  // Beyond an edge, the caret goes one line or cell past the view, which scrolls it; held
  // there, the pointer goes on scrolling.
  m_dragPoint = event->position().toPoint();
  moveCaret(positionAt(m_dragPoint, false), true);
  // The timer runs only while the pointer is outside the viewport, and it is started once rather
  // than on every move.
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
  // The true argument limits the selection to word characters around the double-clicked position.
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
  // After every move the caret shows at once, so it never disappears right after moving. The timer
  // runs only with focus.
  m_caretOn = true;
  if (hasFocus()) m_blink.start();
  viewport()->update();
}

}  // namespace qv
