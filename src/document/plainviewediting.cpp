// Editing in the plain view: keys, typing, the clipboard and undo, all through messages that
// neither lay a line out nor report the change with a count of the text in front of it.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cctype>

#include "document/plainview.h"

namespace qv {

namespace {

using Sci = QsciScintillaBase;

// Bytes 0x80 and above count as word bytes, so multi-byte UTF-8 characters join words. Passing an
// unsigned char keeps std::isalnum defined.
bool isWordByte(unsigned char c) { return c >= 0x80 || c == '_' || std::isalnum(c); }
bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---- Editing ----

void PlainView::moveCaret(long pos, bool extend, bool keepWantedCell) {
  // Only vertical moves pass keepWantedCell, so up and down return to the same cell across short
  // lines, and any other move starts afresh.
  if (!keepWantedCell) m_wantedCell = -1;
  // Extending moves only the caret and keeps the anchor; otherwise the selection collapses onto
  // pos.
  if (extend)
    send(Sci::SCI_SETCURRENTPOS, pos);
  else
    send(Sci::SCI_SETEMPTYSELECTION, pos);
  ensureCaretVisible();
  restartBlink();
}

void PlainView::deleteRange(long start, long end) {
  // Empty or reversed ranges change nothing.
  if (end > start) changeText(start, end - start, QByteArray());
}

void PlainView::changeText(long pos, long removeLength, const QByteArray &insert) {
  // Compared after the change to tell whether the margin and the widest line need a look.
  const long linesBefore = lineCount();
  m_cells.forgetAfter(pos);
  // With change notices on, the editor's own listener counts every character in front of
  // the change to report it: tens of milliseconds a key at the end of a long line. The view
  // takes in the change itself instead.
  const long mask = send(Sci::SCI_GETMODEVENTMASK);
  // With the mask at 0 the editor sends no SCN_MODIFIED, so the constructor's listener does not
  // run. The dirty range and flags are therefore recorded below instead. The old mask is restored
  // for every later change.
  send(Sci::SCI_SETMODEVENTMASK, 0);
  if (removeLength > 0) send(Sci::SCI_DELETERANGE, pos, removeLength);
  if (!insert.isEmpty()) {
    // A recording takes the key rather than an insertion at a fixed place.
    if (m_recordingMacro) send(Sci::SCI_STOPRECORD);
    m_sci->SendScintilla(Sci::SCI_INSERTTEXT, (unsigned long)(pos), insert.constData());
    if (m_recordingMacro) send(Sci::SCI_STARTRECORD);
  }
  send(Sci::SCI_SETMODEVENTMASK, mask);
  // Fewer lines means the widest line may be gone, so everything is measured again.
  if (lineCount() < linesBefore) m_measureAll = true;
  if (lineCount() != linesBefore) m_marginTimer.start();
  emit textEdited(pos);
  m_dirtyFirst = m_dirtyFirst < 0 ? pos : qMin(m_dirtyFirst, pos);
  // The dirty range ends after the inserted bytes; a pure deletion marks only pos.
  m_dirtyLast = qMax(m_dirtyLast, pos + insert.size());
  viewport()->update();
}

bool PlainView::deleteSelection() {
  const long a = qMin(anchor(), caret());
  const long b = qMax(anchor(), caret());
  // With no selection it returns false, and callers fall back to deleting one character or word.
  if (a == b) return false;
  deleteRange(a, b);
  // The caret ends where the removed text began.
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
  // Recorded as one SCI_CUT, so replaying the macro cuts again instead of copying and deleting.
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
  // CRLF is replaced before lone CR, so a CRLF pair does not turn into two breaks. For example,
  // "a\r\nb\rc" becomes "a\nb\nc", and in CRLF mode "a\r\nb\r\nc".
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
    // Only the text styles are hidden; the predefined styles from STYLE_DEFAULT to
    // STYLE_LASTPREDEFINED keep their setting.
    if (style >= Sci::STYLE_DEFAULT && style <= Sci::STYLE_LASTPREDEFINED) continue;
    send(Sci::SCI_STYLESETVISIBLE, (unsigned long)(style), long(visible));
  }
}

void PlainView::replaceSelection(const QByteArray &text, bool overtype) {
  if (readOnly()) return;
  // When a selection is replaced or a character is overtyped, the deletion and the insertion form
  // one undo step.
  const bool group = anchor() != caret() || overtype;
  // Plain typing stays ungrouped, so the editor merges a run of typed characters into one
  // undo step, as it does for its own typing.
  if (group) send(Sci::SCI_BEGINUNDOACTION);
  if (!deleteSelection() && overtype) {
    const long pos = caret();
    // Overtype replaces the next character only within the line; at the line's end it inserts, and
    // the line break stays.
    if (pos < lineEnd(lineOf(pos))) deleteRange(pos, send(Sci::SCI_POSITIONAFTER, pos));
  }
  // The caret is read again because the deletion may have moved it.
  const long pos = caret();
  changeText(pos, 0, text);
  if (group) send(Sci::SCI_ENDUNDOACTION);
  // The caret goes after the inserted bytes. For example, typing é, which is 2 UTF-8 bytes, at 10
  // leaves the caret at 12.
  moveCaret(pos + text.size(), false);
}

long PlainView::wordLeft(long pos) const {
  const long lineBegin = lineStart(lineOf(pos));
  // At a line's start, the move steps back over the line break onto the previous line.
  if (pos <= lineBegin) return send(Sci::SCI_POSITIONBEFORE, pos);
  const auto at = [this](long p) { return static_cast<unsigned char>(send(Sci::SCI_GETCHARAT, p)); };
  while (pos > lineBegin && isBlankByte(at(pos - 1))) --pos;
  // Blanks are skipped first; then a word goes to its start, and a run of other characters is
  // skipped whole. For example, in "ab, cd" from 6 the result is 4, and from 4 it is 2.
  if (pos > lineBegin && isWordByte(at(pos - 1))) return send(Sci::SCI_WORDSTARTPOSITION, pos, 1L);
  while (pos > lineBegin && !isWordByte(at(pos - 1)) && !isBlankByte(at(pos - 1)))
    pos = send(Sci::SCI_POSITIONBEFORE, pos);
  return pos;
}

long PlainView::wordRight(long pos) const {
  const long lineFinish = lineEnd(lineOf(pos));
  // At a line's end, the move steps over the line break onto the next line.
  if (pos >= lineFinish) return send(Sci::SCI_POSITIONAFTER, pos);
  const auto at = [this](long p) { return static_cast<unsigned char>(send(Sci::SCI_GETCHARAT, p)); };
  // A word goes to its end; otherwise a run of punctuation is skipped, and then trailing blanks.
  // For example, in "ab, cd" from 0 the result is 2, and from 2 it is 4.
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
  // Shift chooses the command's EXTEND form, matching the selection the move makes.
  const auto pick = [&](unsigned int plain, unsigned int extend) { macro = shift ? extend : plain; };
  const auto vertical = [&](long toLine) {
    // The target line is clamped, so moving up from the first line or down past the last stays in
    // the text.
    toLine = qBound(0L, toLine, lineCount() - 1);
    // The wanted cell is set on the first vertical move only. For example, from cell 30, going up
    // through a 10-cell line to a 50-cell line lands on cell 30 again.
    if (m_wantedCell < 0) m_wantedCell = m_cells.cellOf(line, pos);
    moveCaret(m_cells.positionAtCell(toLine, double(m_wantedCell), false), shift, true);
  };

  // Standard key sequences are checked first, so the platform's bindings win over the key switch
  // below.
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
        // A plain Left on a selection collapses it to its start instead of moving.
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
        // Home goes to the very start of the line, not to its first non-blank character.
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
        // With no selection, Backspace removes one character, or with Ctrl the word before the
        // caret.
        if (!deleteSelection()) {
          const long from = ctrl ? wordLeft(pos) : send(Sci::SCI_POSITIONBEFORE, pos);
          deleteRange(from, pos);
        }
        afterCommand();
        break;
      case Qt::Key_Delete:
        if (readOnly()) break;
        // Shift+Delete cuts, as in the usual editor.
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
        // Only the overtype toggle is recorded here; paste and copy are handed to commands that
        // record themselves.
        if (!shift && !ctrl) macro = Sci::SCI_EDITTOGGLEOVERTYPE;
        afterCommand();
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        // Inserts the document's own line break, with no indentation.
        replaceSelection(lineBreak(), false);
        macro = Sci::SCI_NEWLINE;
        break;
      }
      case Qt::Key_Tab: {
        if (ctrl) {
          // Ctrl+Tab is left to the parent widgets.
          event->ignore();
          return;
        }
        QByteArray text("\t");
        if (!send(Sci::SCI_GETUSETABS)) {
          const long tab = m_cells.tabWidth();
          // Without tabs, spaces fill up to the next tab stop. For example, with a tab width of 4
          // and the selection starting at cell 6, 4 - 6 % 4 gives 2 spaces.
          text = QByteArray(int(tab - m_cells.cellOf(lineOf(selA), selA) % tab), ' ');
        }
        replaceSelection(text, false);
        macro = Sci::SCI_TAB;
        break;
      }
      default: {
        const QString text = event->text();
        // Only printable text without Ctrl or Meta counts as typing; anything else is ignored and
        // passed on.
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
        tellTyped(text);
        break;
      }
    }
  }
  // The command is recorded after the edit. SCI_REPLACESEL carries the typed bytes, which
  // typedText holds for the length of the call.
  if (macro) emit m_sci->SCN_MACRORECORD(macro, 0, macro == Sci::SCI_REPLACESEL ? typedText.data() : nullptr);
  event->accept();
}

void PlainView::inputMethodEvent(QInputMethodEvent *event) {
  // Only committed text is inserted; preedit text is neither shown nor kept.
  if (!event->commitString().isEmpty()) {
    replaceSelection(event->commitString().toUtf8(), m_sci->overwriteMode());
    tellTyped(event->commitString());
  }
  event->accept();
}

void PlainView::tellTyped(const QString &text) {
  // As the editor does for what is typed into it, a character at a time.
  if (readOnly()) return;
  // Converting to UCS-4 makes a surrogate pair one character, so each code point gets exactly one
  // SCN_CHARADDED.
  for (const char32_t character : text.toUcs4()) emit m_sci->SCN_CHARADDED(int(character));
}

QVariant PlainView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // The caret's point is in viewport coordinates; mapping it to the widget adds the margin offset
  // the input method needs.
  if (query == Qt::ImCursorRectangle)
    return QRect(viewport()->mapTo(this, pointOf(caret())), QSize(2, m_lineHeight));
  if (query == Qt::ImFont) return m_font;
  return QAbstractScrollArea::inputMethodQuery(query);
}

}  // namespace qv
