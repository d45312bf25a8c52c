/*
 * Shows and edits the text of a QsciScintilla in a grid of equal cells, one cell per character and
 * tabs to the next stop, painting only the columns in view. Each read, caret move and edit goes to
 * the editor as a message, and the editor stays the only holder of the text. Edits reported by
 * SCN_MODIFIED only widen a dirty range; settle() measures it before painting or scrolling, and
 * the widest line sets the horizontal range. Keys and mouse end in moveCaret, which scrolls the
 * caret into view through ensureCaretVisible and restarts the blink.
 */
#include "document/longlineview.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVarLengthArray>
#include <cmath>

namespace qv {

namespace {

using Sci = QsciScintillaBase;

// Bytes of the UTF-8 character at |p|; a malformed sequence counts one byte, as the editor
// counts it.
int charBytes(const unsigned char *p, long left) {
  // Lead bytes 0xC2–0xDF, 0xE0–0xEF and 0xF0–0xF4 announce 2, 3 or 4 bytes; other bytes from 0x80
  // up count one. A sequence cut off by |left| or with a byte that is not 10xxxxxx also counts
  // one, so "é" (C3 A9) gives 2 but a lone C3 gives 1.
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  int n = 1;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  if (n == 1 || n > left) return 1;
  for (int i = 1; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return 1;
  return n;
}

// Bytes from 0x80 up count as word bytes, so a multi-byte character never splits a word.
bool isWordByte(unsigned char c) { return c >= 0x80 || c == '_' || std::isalnum(c); }
bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t'; }

// What a cell shows for a control character: its picture from the Control Pictures block.
QChar controlPicture(unsigned char c) { return QChar(c == 0x7F ? 0x2421 : 0x2400 + c); }

}  // namespace

LongLineView::LongLineView(QsciScintilla *model, QWidget *parent) : QAbstractScrollArea(parent), m_sci(model) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The caret turns on and off once per interval, half the platform's flash time, and no faster
  // than every 100 ms.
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
            // m_widest only grows in a partial remeasure, so when lines are removed only a full
            // pass from zero can find a narrower widest line.
            if (linesAdded < 0) m_measureAll = true;  // the widest line may have been cut short
            const long first = position;
            // An insertion dirties the inserted span, and a deletion only the point where it
            // happened, because the text after it is already measured.
            const long last = (type & Sci::SC_MOD_INSERTTEXT) ? position + length : position;
            m_dirtyFirst = m_dirtyFirst < 0 ? first : qMin(m_dirtyFirst, first);
            m_dirtyLast = qMax(m_dirtyLast, last);
            viewport()->update();
          });
  setEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_measureAll = true;
  settle();
}

void LongLineView::textReset() {
  m_measureAll = true;
  settle();
  viewport()->update();
}

// Must run before anything that reads m_widest or the scroll ranges. A full pass resets the width;
// otherwise only the lines touched by the dirty range are measured again, and both marks are
// cleared afterwards.
void LongLineView::settle() {
  if (m_measureAll) {
    m_widest = 0;
    remeasure(0, lineCount() - 1);
  } else if (m_dirtyFirst >= 0) {
    const long length = send(Sci::SCI_GETLENGTH);
    // Recorded positions are clamped to the current length, since a later deletion can leave
    // m_dirtyLast beyond the end of the text.
    remeasure(lineOf(qMin(m_dirtyFirst, length)), lineOf(qMin(m_dirtyLast, length)));
  }
  m_measureAll = false;
  m_dirtyFirst = m_dirtyLast = -1;
  updateScrollBars();
}

long LongLineView::send(unsigned int message, unsigned long wParam, long lParam) const {
  return m_sci->SendScintilla(message, wParam, lParam);
}

long LongLineView::lineCount() const { return send(Sci::SCI_GETLINECOUNT); }
long LongLineView::lineOf(long pos) const { return send(Sci::SCI_LINEFROMPOSITION, pos); }
long LongLineView::lineStart(long line) const { return send(Sci::SCI_POSITIONFROMLINE, line); }
long LongLineView::lineEnd(long line) const { return send(Sci::SCI_GETLINEENDPOSITION, line); }
long LongLineView::caret() const { return send(Sci::SCI_GETCURRENTPOS); }
long LongLineView::anchor() const { return send(Sci::SCI_GETANCHOR); }
bool LongLineView::readOnly() const { return m_sci->isReadOnly(); }

void LongLineView::setEditorFont(const QFont &font) {
  m_font = font;
  // Every cell is as wide as an 'M', so a proportional font is replaced by the system's fixed
  // font, with the requested size, weight and slant kept.
  if (!QFontInfo(m_font).fixedPitch()) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font.pointSizeF() > 0) fixed.setPointSizeF(font.pointSizeF());
    fixed.setBold(font.bold());
    fixed.setItalic(font.italic());
    m_font = fixed;
  }
  const QFontMetricsF metrics(m_font);
  // Both sizes are at least 1, because visibleCells, visibleLines and positionAt divide by them.
  m_cellWidth = qMax<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
  m_lineHeight = qMax(1, int(std::ceil(metrics.height())));
  m_ascent = int(std::ceil(metrics.ascent()));
  updateScrollBars();
  viewport()->update();
}

void LongLineView::setColors(const QColor &text, const QColor &paper) {
  m_text = text;
  m_paper = paper;
  viewport()->update();
}

// ---- Cells ----

long LongLineView::cellOf(long line, long pos) const {
  // Counts cells from the line start up to pos, clamped to the line end. A tab moves to the next
  // multiple of the tab width, so with width 4 a tab at cell 5 ends at 8; any other character, of
  // any byte length, takes one cell.
  const long start = lineStart(line);
  const long n = qMin(pos, lineEnd(line)) - start;
  if (n <= 0) return 0;
  // The range pointer points at the editor's own bytes, so it is read at once, before any change
  // to the text.
  const auto *p = reinterpret_cast<const unsigned char *>(send(Sci::SCI_GETRANGEPOINTER, start, n));
  const long tab = qMax(1L, send(Sci::SCI_GETTABWIDTH));
  long cell = 0;
  for (long i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c == '\t') {
      cell += tab - cell % tab;
      ++i;
    } else {
      ++cell;
      i += c < 0x80 ? 1 : charBytes(p + i, n - i);
    }
  }
  return cell;
}

long LongLineView::lineCells(long line) const { return cellOf(line, lineEnd(line)); }

// Gives the position of the character whose cells contain |cell|, or the line end when |cell| is
// past it. With |nearest|, a point in the right half of that character gives the position after
// it: a tab at cells 0–3 and cell 2.5 gives the position after the tab, while cell 1.5 gives the
// one before it.
long LongLineView::positionAtCell(long line, double cell, bool nearest) const {
  const long start = lineStart(line);
  const long n = lineEnd(line) - start;
  if (n <= 0 || cell <= 0) return start;
  const auto *p = reinterpret_cast<const unsigned char *>(send(Sci::SCI_GETRANGEPOINTER, start, n));
  const long tab = qMax(1L, send(Sci::SCI_GETTABWIDTH));
  long at = 0;
  for (long i = 0; i < n;) {
    const unsigned char c = p[i];
    const long width = c == '\t' ? tab - at % tab : 1;
    const int bytes = c < 0x80 ? 1 : charBytes(p + i, n - i);
    if (cell < at + width) return start + i + ((nearest && cell >= at + width / 2.0) ? bytes : 0);
    at += width;
    i += bytes;
  }
  return start + n;
}

void LongLineView::remeasure(long firstLine, long lastLine) {
  // The line count is read on each pass, and lines outside 0..count-1 are skipped.
  for (long line = qMax(0L, firstLine); line <= lastLine && line < lineCount(); ++line)
    m_widest = qMax(m_widest, lineCells(line));
}

int LongLineView::visibleLines() const { return qMax(1, viewport()->height() / m_lineHeight); }
int LongLineView::visibleCells() const { return qMax(1, int(viewport()->width() / m_cellWidth)); }

void LongLineView::updateScrollBars() {
  // The vertical range stops where the last line reaches the bottom row.
  verticalScrollBar()->setRange(0, int(qMax(0L, lineCount() - visibleLines())));
  verticalScrollBar()->setPageStep(visibleLines());
  verticalScrollBar()->setSingleStep(1);
  // One cell beyond the widest line, so the caret after its last character can be seen.
  horizontalScrollBar()->setRange(0, int(qBound(0L, m_widest + 1 - visibleCells() + 1, long(INT_MAX))));
  horizontalScrollBar()->setPageStep(visibleCells());
  horizontalScrollBar()->setSingleStep(qMax(1, visibleCells() / 20));
}

// Viewport coordinates of pos, from its line and cell less the scroll offsets. This is used for
// the input method's cursor rectangle.
QPoint LongLineView::pointOf(long pos) const {
  const long line = lineOf(pos);
  const long cell = cellOf(line, pos) - horizontalScrollBar()->value();
  return QPoint(int(std::floor(cell * m_cellWidth)), int(line - verticalScrollBar()->value()) * m_lineHeight);
}

// With |close| set, points below the last line, or more than one cell past a line's end, give -1.
// Without it, they give the text's length; rows above the view give 0.
long LongLineView::positionAt(const QPoint &point, bool close) const {
  const long line = verticalScrollBar()->value() + long(std::floor(double(point.y()) / m_lineHeight));
  const long lines = lineCount();
  if (line >= lines) return close ? -1 : send(Sci::SCI_GETLENGTH);
  if (line < 0) return 0;
  const double cell = horizontalScrollBar()->value() + point.x() / m_cellWidth;
  if (close && cell >= lineCells(line) + 1) return -1;
  return positionAtCell(line, cell, true);
}

void LongLineView::ensureCaretVisible() {
  // Widths must be current before the scroll ranges are checked against the caret.
  settle();
  const long pos = caret();
  const long line = lineOf(pos);
  const int first = verticalScrollBar()->value();
  if (line < first)
    verticalScrollBar()->setValue(int(line));
  else if (line >= first + visibleLines())
    verticalScrollBar()->setValue(int(line - visibleLines() + 1));
  const long cell = cellOf(line, pos);
  // The caret's cell is added to the widest width first, so the range can reach a caret that no
  // measured line reaches yet.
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

void LongLineView::paintEvent(QPaintEvent *) {
  settle();
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), m_paper);
  painter.setFont(m_font);
  const QPalette pal = palette();
  const long firstLine = verticalScrollBar()->value();
  const long left = horizontalScrollBar()->value();
  // One cell past the last whole cell, so a partly visible cell on the right is drawn too; the row
  // loop below goes one line past visibleLines for the same reason at the bottom.
  const long right = left + visibleCells() + 1;
  const long lines = lineCount();
  const long tab = qMax(1L, send(Sci::SCI_GETTABWIDTH));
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

    // One character per visible cell; others (wide, combined or outside ASCII) are drawn alone.
    QString ascii;
    // Each character outside printable ASCII puts a space into |ascii| to keep the cell count, and
    // is drawn on its own at its cell here.
    QVarLengthArray<QPair<long, QString>, 16> others;
    long selA = -1, selB = -1, caretCell = -1;
    long cell = 0;
    long i = 0;
    // The walk records the cells of the selection ends and the caret as it passes them.
    auto mark = [&](long pos, long atCell) {
      if (pos == selStart) selA = atCell;
      if (pos == selEnd) selB = atCell;
      if (pos == caretPos) caretCell = atCell;
    };
    while (i < n) {
      const unsigned char c = p[i];
      mark(start + i, cell);
      // The walk stops at the right edge, so a long line costs only the cells up to the view's
      // right side.
      if (cell >= right) break;
      const long width = c == '\t' ? tab - cell % tab : 1;
      const int bytes = c < 0x80 ? 1 : charBytes(p + i, n - i);
      if (cell + width > left) {
        for (long k = qMax(cell, left); k < cell + width; ++k) {
          // Cells after the first of a tab, and the whole tab, are blank.
          if (c == '\t' || k > cell) {
            ascii += QLatin1Char(' ');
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
      }
      cell += width;
      i += bytes;
    }
    // The line end is marked only when the walk reached it, not when it stopped at the right edge.
    if (i >= n) mark(end, cell);
    // Positions past what was walked lie right of the view; before the line, left of it.
    if (selStart < start) selA = 0;
    if (selStart > start + i) selA = right;
    // A selection running past the line end is highlighted one cell beyond the last character,
    // showing that the line break is selected.
    if (selEnd > end) selB = cell + 1;  // the selection goes on past the line end
    if (selEnd > start + i && selEnd <= end) selB = right;

    const auto xOf = [&](long atCell) { return int(std::floor((atCell - left) * m_cellWidth)); };
    QRect selRect;
    if (selStart != selEnd && selA >= 0 && selB > selA && selEnd >= start && selStart <= end) {
      selRect = QRect(QPoint(xOf(qMax(selA, left)), y), QPoint(xOf(qMin(selB, right)) - 1, y + m_lineHeight - 1));
      painter.fillRect(selRect, pal.color(QPalette::Highlight));
    }
    const int x0 = xOf(qMax(left, 0L));
    const auto drawText = [&](const QColor &colour) {
      painter.setPen(colour);
      painter.drawText(QPointF(x0, y + m_ascent), ascii);
      for (const auto &other : others) painter.drawText(QPointF(xOf(other.first), y + m_ascent), other.second);
    };
    drawText(m_text);
    // Drawing the text again clipped to the selection, in the highlighted colour, colours only the
    // selected part of each character.
    if (!selRect.isEmpty()) {
      painter.save();
      painter.setClipRect(selRect);
      painter.fillRect(selRect, pal.color(QPalette::Highlight));
      drawText(pal.color(QPalette::HighlightedText));
      painter.restore();
    }
    if (caretCell >= left && caretCell <= right && hasFocus() && m_caretOn) {
      const int x = xOf(caretCell);
      // In overwrite mode the caret is a bar under one cell; otherwise it is a 2-pixel stroke at
      // the left of the cell.
      if (m_sci->overwriteMode())
        painter.fillRect(QRect(x, y + m_lineHeight - 2, int(std::ceil(m_cellWidth)), 2), m_text);
      else
        painter.fillRect(QRect(x, y, 2, m_lineHeight), m_text);
    }
  }
}

bool LongLineView::event(QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Keys without a modifier but Shift are typing, not shortcuts of the frame.
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Accepting the override keeps the frame's single-key shortcuts from taking plain or shifted
    // keys; the key then arrives as a KeyPress. A key() of 0 is left alone.
    if (key->key() && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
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

void LongLineView::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

// Painting reads the scroll bars' values directly, so scrolling only needs a repaint.
void LongLineView::scrollContentsBy(int, int) { viewport()->update(); }

// ---- Editing ----

void LongLineView::moveCaret(long pos, bool extend, bool keepWantedCell) {
  // Vertical moves pass |keepWantedCell| so the remembered column survives them; every other move
  // forgets it. Extending moves only the caret and keeps the anchor, while a plain move collapses
  // the selection at pos.
  if (!keepWantedCell) m_wantedCell = -1;
  if (extend)
    send(Sci::SCI_SETCURRENTPOS, pos);
  else
    send(Sci::SCI_SETEMPTYSELECTION, pos);
  ensureCaretVisible();
  restartBlink();
}

void LongLineView::deleteRange(long start, long end) {
  if (end > start) send(Sci::SCI_DELETERANGE, start, end - start);
}

bool LongLineView::deleteSelection() {
  const long a = qMin(anchor(), caret());
  const long b = qMax(anchor(), caret());
  if (a == b) return false;
  deleteRange(a, b);
  // The caret is left where the deleted selection began.
  send(Sci::SCI_SETEMPTYSELECTION, a);
  return true;
}

void LongLineView::replaceSelection(const QByteArray &text, bool overtype) {
  if (readOnly()) return;
  const bool group = anchor() != caret() || overtype;
  // Plain typing stays ungrouped, so the editor merges a run of typed characters into one
  // undo step, as it does for its own typing.
  if (group) send(Sci::SCI_BEGINUNDOACTION);
  if (!deleteSelection() && overtype) {
    const long pos = caret();
    // Overtyping with no selection removes the whole character at the caret, however many bytes it
    // has. Nothing is removed at the line end, so a line break is never overwritten.
    if (pos < lineEnd(lineOf(pos))) deleteRange(pos, send(Sci::SCI_POSITIONAFTER, pos));
  }
  const long pos = caret();
  if (!text.isEmpty()) m_sci->SendScintilla(Sci::SCI_INSERTTEXT, (unsigned long)(pos), text.constData());
  if (group) send(Sci::SCI_ENDUNDOACTION);
  // The caret lands after the inserted bytes, measured from where insertion began.
  moveCaret(pos + text.size(), false);
}

// At the line start this steps back over the line break. Otherwise it skips blanks, then goes to
// the editor's word start, or back over a run of other non-blank bytes. With "ab  " and pos 4, the
// blanks take it to 2 and 'b' leads to 0.
long LongLineView::wordLeft(long pos) const {
  const long lineBegin = lineStart(lineOf(pos));
  if (pos <= lineBegin) return send(Sci::SCI_POSITIONBEFORE, pos);
  const auto at = [this](long p) { return static_cast<unsigned char>(send(Sci::SCI_GETCHARAT, p)); };
  while (pos > lineBegin && isBlankByte(at(pos - 1))) --pos;
  if (pos > lineBegin && isWordByte(at(pos - 1))) return send(Sci::SCI_WORDSTARTPOSITION, pos, 1L);
  while (pos > lineBegin && !isWordByte(at(pos - 1)) && !isBlankByte(at(pos - 1)))
    pos = send(Sci::SCI_POSITIONBEFORE, pos);
  return pos;
}

// The mirror image of wordLeft, except that it also skips the blanks after the word or run. With
// "ab  cd" and pos 0, the word end is 2 and the blanks take it to 4.
long LongLineView::wordRight(long pos) const {
  const long lineFinish = lineEnd(lineOf(pos));
  if (pos >= lineFinish) return send(Sci::SCI_POSITIONAFTER, pos);
  const auto at = [this](long p) { return static_cast<unsigned char>(send(Sci::SCI_GETCHARAT, p)); };
  if (isWordByte(at(pos)))
    pos = send(Sci::SCI_WORDENDPOSITION, pos, 1L);
  else
    while (pos < lineFinish && !isWordByte(at(pos)) && !isBlankByte(at(pos))) pos = send(Sci::SCI_POSITIONAFTER, pos);
  while (pos < lineFinish && isBlankByte(at(pos))) ++pos;
  return pos;
}

// Commands such as undo or paste may change the text or move the caret anywhere, so the column is
// forgotten and the caret is brought into view.
void LongLineView::afterCommand() {
  m_wantedCell = -1;
  ensureCaretVisible();
  restartBlink();
}

void LongLineView::keyPressEvent(QKeyEvent *event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const long pos = caret();
  const long line = lineOf(pos);
  const long selA = qMin(anchor(), pos);
  const long selB = qMax(anchor(), pos);
  // The first vertical move remembers the caret's cell. With the caret at cell 30, a line of 10
  // cells puts it at its end, and a longer line after that puts it back at cell 30. The target
  // line is clamped to the text's lines.
  const auto vertical = [&](long toLine) {
    toLine = qBound(0L, toLine, lineCount() - 1);
    if (m_wantedCell < 0) m_wantedCell = cellOf(line, pos);
    moveCaret(positionAtCell(toLine, double(m_wantedCell), false), shift, true);
  };

  if (event->matches(QKeySequence::Copy)) {
    m_sci->copy();
  } else if (event->matches(QKeySequence::Cut)) {
    if (!readOnly()) m_sci->cut();
    afterCommand();
  } else if (event->matches(QKeySequence::Paste)) {
    if (!readOnly()) m_sci->paste();
    afterCommand();
  } else if (event->matches(QKeySequence::Undo)) {
    m_sci->undo();
    afterCommand();
  } else if (event->matches(QKeySequence::Redo)) {
    m_sci->redo();
    afterCommand();
  } else if (event->matches(QKeySequence::SelectAll)) {
    send(Sci::SCI_SETANCHOR, 0);
    moveCaret(send(Sci::SCI_GETLENGTH), true);
  } else {
    switch (event->key()) {
      case Qt::Key_Left:
        // Left or Right without modifiers on a selection collapses it to the matching edge instead
        // of moving.
        if (!shift && !ctrl && selA != selB)
          moveCaret(selA, false);
        else
          moveCaret(ctrl ? wordLeft(pos) : send(Sci::SCI_POSITIONBEFORE, pos), shift);
        break;
      case Qt::Key_Right:
        if (!shift && !ctrl && selA != selB)
          moveCaret(selB, false);
        else
          moveCaret(ctrl ? wordRight(pos) : send(Sci::SCI_POSITIONAFTER, pos), shift);
        break;
      case Qt::Key_Up:
        vertical(line - 1);
        break;
      case Qt::Key_Down:
        vertical(line + 1);
        break;
      case Qt::Key_PageUp:
        vertical(line - visibleLines());
        break;
      case Qt::Key_PageDown:
        vertical(line + visibleLines());
        break;
      case Qt::Key_Home:
        moveCaret(ctrl ? 0 : lineStart(line), shift);
        break;
      case Qt::Key_End:
        moveCaret(ctrl ? send(Sci::SCI_GETLENGTH) : lineEnd(line), shift);
        break;
      case Qt::Key_Backspace:
        if (readOnly()) break;
        if (!deleteSelection()) {
          const long from = ctrl ? wordLeft(pos) : send(Sci::SCI_POSITIONBEFORE, pos);
          deleteRange(from, pos);
        }
        afterCommand();
        break;
      case Qt::Key_Delete:
        if (readOnly()) break;
        if (shift && !ctrl) {
          m_sci->cut();
        } else if (!deleteSelection()) {
          deleteRange(pos, ctrl ? wordRight(pos) : send(Sci::SCI_POSITIONAFTER, pos));
        }
        afterCommand();
        break;
      case Qt::Key_Insert:
        if (shift)
          m_sci->paste();
        else if (ctrl)
          m_sci->copy();
        else
          m_sci->setOverwriteMode(!m_sci->overwriteMode());
        afterCommand();
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        const long mode = send(Sci::SCI_GETEOLMODE);
        // The inserted line end follows the editor's end-of-line mode.
        replaceSelection(mode == Sci::SC_EOL_CRLF ? "\r\n" : mode == Sci::SC_EOL_CR ? "\r" : "\n", false);
        break;
      }
      case Qt::Key_Tab: {
        // Ctrl+Tab is ignored so it travels on to the parent.
        if (ctrl) {
          event->ignore();
          return;
        }
        QByteArray text("\t");
        if (!send(Sci::SCI_GETUSETABS)) {
          const long tab = qMax(1L, send(Sci::SCI_GETTABWIDTH));
          // Without tabs, spaces fill up to the next tab stop from the selection start: with width
          // 4 at cell 6, that is 2 spaces.
          text = QByteArray(int(tab - cellOf(lineOf(selA), selA) % tab), ' ');
        }
        replaceSelection(text, false);
        break;
      }
      default: {
        const QString text = event->text();
        // Only printable text without Ctrl or Meta is typing; anything else is ignored so it
        // reaches other handlers.
        const bool typed = !text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (!typed) {
          event->ignore();
          return;
        }
        replaceSelection(text.toUtf8(), m_sci->overwriteMode());
        break;
      }
    }
  }
  event->accept();
}

void LongLineView::inputMethodEvent(QInputMethodEvent *event) {
  // Only committed text is inserted; text still being composed is not shown.
  if (!event->commitString().isEmpty()) replaceSelection(event->commitString().toUtf8(), m_sci->overwriteMode());
  event->accept();
}

QVariant LongLineView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle)
    return QRect(viewport()->mapTo(this, pointOf(caret())), QSize(2, m_lineHeight));
  if (query == Qt::ImFont) return m_font;
  return QAbstractScrollArea::inputMethodQuery(query);
}

// ---- Mouse ----

void LongLineView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const long pos = positionAt(event->position().toPoint(), false);
  // Shift+click extends the selection from the existing anchor.
  moveCaret(pos, event->modifiers() & Qt::ShiftModifier);
  m_dragging = true;
}

void LongLineView::mouseMoveEvent(QMouseEvent *event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  // Beyond an edge, the caret goes one line or cell past the view, which scrolls it.
  moveCaret(positionAt(event->position().toPoint(), false), true);
}

void LongLineView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) m_dragging = false;
}

void LongLineView::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const long pos = positionAt(event->position().toPoint(), false);
  // The word around the clicked position becomes the selection, with the caret at its end.
  send(Sci::SCI_SETANCHOR, send(Sci::SCI_WORDSTARTPOSITION, pos, 1L));
  moveCaret(send(Sci::SCI_WORDENDPOSITION, pos, 1L), true);
}

void LongLineView::focusInEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlink();
}

void LongLineView::focusOutEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusOutEvent(event);
  // paintEvent draws the caret only with focus, so the repaint hides it.
  m_blink.stop();
  viewport()->update();
}

void LongLineView::restartBlink() {
  // The caret shows at once after each move or focus change, and the timer starts over from there.
  m_caretOn = true;
  if (hasFocus()) m_blink.start();
  viewport()->update();
}

}  // namespace qv
