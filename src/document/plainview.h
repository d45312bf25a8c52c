#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QTimer>

#include "document/cellmeasure.h"
#include "document/scitextsource.h"

class QsciScintilla;

namespace qv {

// Shows and edits the text of a QScintilla editor that is too big for it: QScintilla lays a
// whole line out through the text engine at every paint and caret move (seconds for a line of
// megabytes), and reports each change with a count of every character before it (a quarter
// second a key at the end of 20 MB). This view draws only the cells on screen, in a
// fixed-pitch grid, and changes the text through messages that do neither. The QScintilla
// document stays the one text: undo, find, saving and every other command keep working on
// it unchanged.
class PlainView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit PlainView(QsciScintilla *model, QWidget *parent = nullptr);

  // A font without a fixed pitch is replaced by the system's fixed font of the same size,
  // so that columns line up with cells.
  void setEditorFont(const QFont &font);

  // Colours and margins, as the editor's settings give them. Marker masks name the editor's
  // markers a line shows as a bookmark symbol or as a highlighted background.
  struct Look {
    QColor text = Qt::black;
    QColor paper = Qt::white;
    bool lineNumbers = true;
    QColor numbers = Qt::gray;
    QColor numbersPaper = QColor(0xe0, 0xe0, 0xe0);
    bool symbols = true;
    QColor symbolsPaper = QColor(0xf0, 0xf0, 0xf0);
    QColor bookmark = Qt::red;
    QColor bookmarkPaper = Qt::white;
    int bookmarkMask = 0;
    QColor highlight = Qt::cyan;
    int highlightMask = 0;
  };
  void setLook(const Look &look);
  // Width of the margin left of the text: line numbers and bookmark symbols.
  int marginWidth() const;

  // While the editor records a macro, the view reports its keys as the editor's commands.
  void setRecordingMacro(bool on) { m_recordingMacro = on; }
  // Editing commands of the editor, done without making it lay a line out.
  void replaceSelection(const QString &text);
  void cut();
  void paste();
  void clear();  // the selection, or the character after the caret
  void undo(bool redo);

  // Measures every line again, after the text changed without change notices.
  void textReset();
  // Scrolls the least needed to bring the caret into view.
  void ensureCaretVisible();
  // The document position under a viewport point; -1 when |close| and the point lies
  // beyond the end of its line or below the last line.
  long positionAt(const QPoint &point, bool close) const;
  // Top-left corner of the cell a position occupies, in viewport coordinates.
  QPoint pointOf(long pos) const;
  // Byte positions of the caret and of the selection's other end.
  long caret() const;
  long anchor() const;
  int lineHeight() const { return m_lineHeight; }
  qreal cellWidth() const { return m_cellWidth; }
  // Cells of the widest line, as the horizontal scroll bar counts them.
  long widestLine() const { return m_widest; }

 signals:
  // The view changed the text at |pos|, without the editor's change notices.
  void textEdited(long pos);
  void marginClicked(int line);

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  long lineCount() const;
  long lineOf(long pos) const;
  long lineStart(long line) const;
  long lineEnd(long line) const;
  int visibleLines() const;
  int visibleCells() const;
  void updateScrollBars();
  void remeasure(long firstLine, long lastLine);
  // Takes in the widths of the lines changed since the last call.
  void settle();

  void moveCaret(long pos, bool extend, bool keepWantedCell = false);
  void replaceSelection(const QByteArray &text, bool overtype);
  void setTextStylesVisible(bool visible);
  QByteArray lineBreak() const;  // the document's line break
  void deleteRange(long start, long end);
  // Removes and inserts text at |pos| without the editor's change notices.
  void changeText(long pos, long removeLength, const QByteArray &insert);
  bool deleteSelection();
  long wordLeft(long pos) const;
  long wordRight(long pos) const;
  bool readOnly() const;
  // Tells of characters typed, as the editor's own typing does.
  void tellTyped(const QString &text);
  void afterCommand();
  void restartBlink();

  QsciScintilla *m_sci;
  SciTextSource m_text;
  CellMeasure m_cells;
  QFont m_font;
  class Margin;
  friend class Margin;
  void paintMargin(QPainter &painter, const QRect &rect);
  void updateMargin();

  Look m_look;
  Margin *m_margin = nullptr;
  QTimer m_marginTimer;
  qreal m_cellWidth = 8;
  int m_lineHeight = 16;
  int m_ascent = 12;
  long m_widest = 0;
  long m_dirtyFirst = -1;  // changed text since the widths were measured
  long m_dirtyLast = -1;
  bool m_measureAll = false;
  long m_wantedCell = -1;  // the cell up and down keep to
  bool m_dragging = false;
  QPoint m_dragPoint;
  QTimer m_dragScroll;
  bool m_recordingMacro = false;
  bool m_caretOn = true;
  QTimer m_blink;
};

}  // namespace qv
