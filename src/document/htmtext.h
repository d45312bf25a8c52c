#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include "document/htmrange.h"
#include "document/htmtextitems.h"
#include "document/lineends.h"

class QAbstractScrollArea;
class QsciScintilla;
class QsciLexer;
class QPrinter;
class QKeyEvent;

namespace qvtest {
struct EditorProbe;
}

namespace qv {

class PlainView;

// Commands the editor runs by number through ExecuteCmd.
enum htmCmd : int {
  cmdUppercaseSelection = 125,
  cmdUnindentSelection = 127,
  cmdSelectAll = 137,
  cmdLowercaseSelection = 147,
  cmdIndentSelection = 163,
  cmdGotoLine = 168,  // argument: line from 0, or -1 to ask
  cmdFindReplace = 169,
  cmdFindNext = 176,
  cmdFind = 178,
  cmdDocumentEnd = 191,
  cmdDelete = 195,
  cmdBookmarkToggle = 204,
  cmdBookmarkPrev = 205,
  cmdBookmarkNext = 206,
  cmdBookmarkClearAll = 207,
  cmdBookmarkFirst = 208,
  cmdBookmarkLast = 209,
  cmdRecordMacro = 213,
  cmdPlayMacro1 = 214,  // to cmdPlayMacro1 + 9
  cmdProperties = 224,
};

// Error codes CmdFailure reports.
enum htmCmdError : int {
  cmdErrFailure = 1,
  cmdErrInput = 2,
  cmdErrSelection = 3,
  cmdErrNotFound = 4,
  cmdErrEmptyBuffer = 5,
};

// Print flags of PrintContents.
enum htmPrintFlags : int { printWithDialog = 28, printNoDialog = 29 };

// The source editor of a document window: text, selection, colouring by language, the
// numbered commands with their find, replace, go-to-line and properties dialogs, bookmarks,
// macros, and the events the document window reacts to, over a QScintilla widget. It is the
// one way into the editor: nothing else touches QScintilla.
class htmText : public QWidget {
  Q_OBJECT
 public:
  explicit htmText(QWidget *parent = nullptr);
  ~htmText() override;

  // Text. Lines keep the line ends they were given; typed line breaks follow EnableCRLF.
  QString Text() const;
  void setText(const QString &text);  // replaces everything; one undo step
  // The text's UTF-8 bytes where the editor keeps them, without a copy: good until the next
  // change. Asking moves the editor's gap to the end, a copy of what lies behind it.
  QByteArrayView textBytes() const;
  // The length of the text in bytes; quick at any size.
  qsizetype textLength() const;
  // Forgets every undo step, as after loading a file.
  void EmptyUndoBuffer();

  // Fills the editor with a file read a piece at a time, so the file is never held twice.
  // Loading is not an edit the user could undo, and an undo copy of a huge file costs its
  // size: undo collection is off while it loads and the undo steps are gone after. Nobody
  // hears of the pieces, since the editor's own listener copies each one and counts the
  // characters in front of it, which would make loading grow with the square of the size;
  // the editor catches up once at the end. The caret stays at the start.
  class Loader {
   public:
    explicit Loader(htmText &editor);  // empties the text
    ~Loader();                         // finishes, if that has not been done
    Loader(const Loader &) = delete;
    Loader &operator=(const Loader &) = delete;
    void append(const char *data, qsizetype size);  // UTF-8 bytes
    // Room for this many bytes in one piece of memory, so the text is not copied over and over
    // as it grows.
    void reserve(qsizetype bytes);
    void restart();  // empties the text again
    void finish();

   private:
    htmText &m_editor;
    long m_eventMask = 0;
    bool m_finished = false;
  };

  // Makes every change made while it lives one undo step.
  class UndoGroup {
   public:
    explicit UndoGroup(htmText &editor);
    ~UndoGroup();
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

   private:
    QsciScintilla *m_sci;
  };

  QString SelText() const;               // "" without a selection
  void setSelText(const QString &text);  // replaces the selection or inserts at the caret

  htmRange GetSel(bool normalized = true) const;
  void SetSel(const htmRange &range, bool makeVisible = true);
  QString GetLine(int line) const;  // without its line end
  // Blanks at the start of a line, read without copying the line, which may be megabytes.
  int LeadingSpaces(int line) const;
  int LineCount() const;
  QString GetWord(const htmRange &range) const;  // word at the range start
  void SelectLine(int line, bool makeVisible = true);
  // Line and column under a point of this widget; false when the point is beyond the text.
  bool PositionFromPoint(const QPoint &point, htmRange &result) const;
  // The top left corner of a line and column's place on screen, in this widget.
  QPoint PointFromPosition(int line, int column) const;

  bool Modified() const;
  void setModified(bool modified);
  bool Overtype() const;
  void setOvertype(bool overtype);
  // A read-only text can be selected and copied but not changed.
  bool ReadOnly() const;
  void setReadOnly(bool readOnly);

  // "HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL"; "" for no colouring.
  QString Language() const { return m_language; }
  void setLanguage(const QString &language);

  // Line-end mode: true CR LF, false LF.
  bool EnableCRLF() const;
  void setEnableCRLF(bool crlf);
  // The line break typed keys and inserted markup get.
  LineEnds lineEnds() const;
  void setLineEnds(LineEnds ends);
  QString lineBreak() const;

  bool DisplayWhitespace() const;
  void setDisplayWhitespace(bool show);
  int HighlightedLine() const { return m_highlightedLine; }
  void setHighlightedLine(int line);  // -1: none

  // Find next (command 176) searches with these.
  QString FindText() const { return m_findText; }
  void setFindText(const QString &text) { m_findText = text; }
  bool SearchCaseSensitive() const { return m_caseSensitive; }
  void setSearchCaseSensitive(bool on) { m_caseSensitive = on; }
  bool SearchWholeWord() const { return m_wholeWord; }
  void setSearchWholeWord(bool on) { m_wholeWord = on; }
  bool SearchRegExp() const { return m_regExp; }
  void setSearchRegExp(bool on) { m_regExp = on; }

  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  bool CanUndo() const;
  bool CanRedo() const;
  bool CanPaste() const;

  // Runs a numbered command; false when it failed (CmdFailure has been raised).
  bool ExecuteCmd(int command, int argument = -1);
  // flags: printWithDialog or printNoDialog.
  bool PrintContents(QPrinter *device, int flags);

  QString ToolTipText() const;
  void setToolTipText(const QString &text);
  void SetFocus();

  // Large texts and lines of megabytes: no colouring and no wrapping, and the text is shown
  // and typed through a plain view of our own. QScintilla lays a whole line out at every
  // paint and caret move, and reports each change with a count of every character before
  // it: seconds a key for such texts. The view keeps the margins and markers but has no
  // column selection or text dragging; every command keeps working on the same text.
  bool PlainMode() const { return m_plainMode; }
  void setPlainMode(bool plain);
  // The widget that takes keys and clicks: the QScintilla widget, or the plain view.
  QAbstractScrollArea *editorWidget() const;

  // With this on, files dropped onto the editor are handed on (FilesDropped); with it off
  // they are refused. Either way their addresses are never pasted in as text.
  void setAcceptFileDrops(bool accept);

  // ---- Settings (the shared editor set) ----
  QFont Font() const;
  void setFont(const QFont &font);
  int AutoIndentMode() const { return m_autoIndentMode; }
  void setAutoIndentMode(int mode);  // 0 off, other values on
  int TabSize() const;
  void setTabSize(int size);
  bool ExpandTabs() const;
  void setExpandTabs(bool on);
  bool ReplacePreserveCase() const { return m_replacePreserveCase; }
  void setReplacePreserveCase(bool on) { m_replacePreserveCase = on; }
  bool LineNumbering() const { return m_lineNumbering; }
  void setLineNumbering(bool on);
  int LineNumberStyle() const { return m_lineNumberStyle; }
  void setLineNumberStyle(int style);
  int LineNumberStart() const { return m_lineNumberStart; }
  void setLineNumberStart(int start);
  bool DisplayLeftMargin() const { return m_leftMargin; }
  void setDisplayLeftMargin(bool on);
  bool LineToolTips() const { return m_lineToolTips; }
  void setLineToolTips(bool on) { m_lineToolTips = on; }
  bool EnableDragDrop() const { return m_dragDrop; }
  void setEnableDragDrop(bool on);
  bool EnableColumnSel() const { return m_columnSel; }
  void setEnableColumnSel(bool on);
  bool EnableHSplitter() const { return m_hSplitter; }
  void setEnableHSplitter(bool on) { m_hSplitter = on; }
  bool EnableVSplitter() const { return m_vSplitter; }
  void setEnableVSplitter(bool on) { m_vSplitter = on; }
  bool SmoothScrolling() const { return m_smoothScrolling; }
  void setSmoothScrolling(bool on) { m_smoothScrolling = on; }
  int UndoLimit() const { return m_undoLimit; }
  void setUndoLimit(int limit);  // -1: no limit
  bool SelBounds() const { return m_selBounds; }
  void setSelBounds(bool on);
  bool HScrollVisible() const { return m_hScroll; }
  void setHScrollVisible(bool on);
  bool VScrollVisible() const { return m_vScroll; }
  void setVScrollVisible(bool on);
  bool ColorSyntax() const { return m_colorSyntax; }
  void setColorSyntax(bool on);

  // Colours as red + 256 * green + 65536 * blue.
  long GetColor(int item) const;
  void SetColor(int item, long colour);
  int GetFontStyle(int item) const;
  void SetFontStyle(int item, int style);

  // ---- Bookmarks ----
  bool HasBookmark(int line) const;
  QVector<int> Bookmarks() const;

  // ---- Typing aids ----
  // Replaces the range with text as one undo step, the caret after it: every change the
  // program makes to what was just typed (a completed tag, an entity) goes through here.
  void ReplaceRange(const htmRange &range, const QString &text);
  // The text before the caret as UTF-8 bytes where the editor keeps them, without a copy:
  // good until the next change.
  QByteArrayView bytesBeforeCaret() const;
  // The caret's place and the height of its line, in this widget.
  QRect CaretRect() const;

  // ---- The program's macro slots (the blocks "macros.dat" keeps) ----
  static QByteArray MacroBlock(int slot);
  // False, leaving the slot empty, when the block is not a macro.
  static bool SetMacroBlock(int slot, const QByteArray &block);
  // Whether any editor records; whether this one does.
  static bool IsRecording();
  bool Recording() const;
  // Keeps the recording that ended last in a slot; false when none waits.
  static bool KeepRecording(int slot);

 signals:
  void SelChange();
  void ModifiedChange(bool modified);
  void PropsChange();
  void RClick(const QPoint &globalPos);
  void CmdFailure(int command, int errorCode);
  void RegisteredCmd(int command);
  // Set *cancel to drop the key.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers, bool *cancel);
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void KeyPress(const QString &text, bool *cancel);
  // A character the user typed, by key, dead key or input method, once it is in the text
  // before the caret and the editor has finished with it.
  void CharAdded(uint character);
  // Text went in or out, by any means (typing, a command, undo); a loaded or replaced text
  // reports once.
  void TextChanged();
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void OvertypeChange(bool overtype);
  void FilesDropped(const QStringList &paths);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  class Private;
  // While it lives, the source view tells of its changes only before they happen, and the
  // signals its changes send go out when it ends (see the .cpp for why).
  class QuietChanges {
   public:
    explicit QuietChanges(htmText &editor);
    ~QuietChanges();
    QuietChanges(const QuietChanges &) = delete;
    QuietChanges &operator=(const QuietChanges &) = delete;

   private:
    htmText &m_editor;
    bool m_active = false;
    long m_mask = 0;
    long m_lines = 0;
  };
  friend class FindDialog;
  friend class GoToLineDialog;
  friend class EditorPropsDialog;
  // Tests that must read what only QScintilla knows: how it styles and hides text.
  friend struct qvtest::EditorProbe;

  // Hands a key or an input method's text to the editor, then tells of the characters it added.
  void deliverTyping(QObject *input, QEvent *event);
  void characterAdded(int character);

  // The lexer in use; null without colouring.
  QsciLexer *lexer() const;
  long positionOf(int line, int column) const;
  void lineColumnOf(long pos, int &line, int &column) const;
  QString textRange(long start, long end) const;
  // Change notices off for a run of changes made at once, and the catching up afterwards.
  // The widget's own listener counts every character in front of each change it reports,
  // so a run of many changes would grow with the square of the text.
  long muteChanges();
  void unmuteChanges(long mask);
  void checkSelection();
  void checkModified();
  void checkOvertype();
  void updateLineNumberWidth();
  void applyAppearance();
  void toggleBookmark(int line);
  void goToLine(int line);
  bool bookmarkCommand(int command);
  bool macroCommand(int command);
  void indentSelection(bool indent);
  void changeCase(bool upper);
  void showDialog(QWidget *dialog);
  QWidget *editorViewport() const;
  // Brings the caret into the plain view after a command moved it.
  void followCaret();
  // The program's command a key runs through the key table; 0 for none.
  int registeredCommandOf(const QKeyEvent *key) const;
  // Anchor and caret as the editor's positions.
  QPair<long, long> selectionPositions() const;
  // A selection the program makes, as a step of the macro being recorded.
  void recordSelect(long anchor, long caret);
  // Selects from |anchor| to |caret| and brings the caret into view.
  void select(long anchor, long caret);
  void showPlainView(bool on);
  // Catches up after changes made with the notices off.
  void textReplaced();
  void updatePlainLook();

  // Search with the find text and flags from the selection on; selects the match.
  bool findNext(bool forward, bool wrap);
  // Replaces the selection when it is a match of the find text, then finds the next one.
  bool replaceNext(const QString &replacement);
  // Replaces every match in the text as one undo step; the number replaced.
  int replaceAll(const QString &replacement);
  int searchFlags() const;
  long searchIn(const QByteArray &needle, long from, long to) const;
  QString adaptCase(const QString &match, const QString &replacement) const;

  QsciScintilla *m_sci = nullptr;
  PlainView *m_plain = nullptr;
  Private *d = nullptr;
  QString m_language;
  QString m_findText;
  bool m_caseSensitive = false;
  bool m_wholeWord = false;
  bool m_regExp = false;
  int m_highlightedLine = -1;
  bool m_plainMode = false;
  int m_autoIndentMode = 2;
  bool m_replacePreserveCase = false;
  bool m_lineNumbering = true;
  int m_lineNumberStyle = 10;
  int m_lineNumberStart = 1;
  bool m_leftMargin = true;
  bool m_lineToolTips = false;
  bool m_dragDrop = true;
  bool m_columnSel = true;
  bool m_hSplitter = true;
  bool m_vSplitter = true;
  bool m_smoothScrolling = false;
  int m_undoLimit = -1;
  bool m_selBounds = false;
  bool m_hScroll = true;
  bool m_vScroll = true;
  bool m_colorSyntax = true;
};

}  // namespace qv
