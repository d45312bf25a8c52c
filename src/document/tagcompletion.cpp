/*
 * TagCompletion runs one editor's tag list by listening to the editor's signals and driving the
 * frmIntelli list that its window shares. Typing "<" opens the list through ShowIntelli. Each
 * selection change or key release passes through follow(), which narrows the list to the tag typed
 * so far or hides it. Tab, Enter and a pick made in the list itself end in InsertIntelli, which
 * puts the chosen entry in place of the typed tag. Several editors can share one list, and it
 * records its owner, so every handler first checks shown() before it touches the list.
 */
#include "document/tagcompletion.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "document/completionrules.h"
#include "document/frmintelli.h"
#include "document/htmtext.h"
#include "html/insertionrules.h"

namespace qv {

namespace {
// The module name given to each Procedure in this file.
const QString kModule = QStringLiteral("frmDocument");
}

TagCompletion::TagCompletion(htmText &editor) : QObject(&editor), m_editor(editor) {
  connect(&editor, &htmText::CharAdded, this, &TagCompletion::onCharAdded);
  connect(&editor, &htmText::KeyDown, this, &TagCompletion::onKeyDown);
  // Moving the caret or selection, and releasing a key, both let the list follow what has been
  // typed.
  connect(&editor, &htmText::SelChange, this, [this] { follow(); });
  connect(&editor, &htmText::KeyUp, this, [this] { follow(); });
  connect(&editor, &htmText::MouseDown, this, [this] { HideIntelli(); });
  // When the keyboard leaves this editor's widget for anything else, the list is hidden so it does
  // not stay over another widget.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
    if (old == m_editor.editorWidget() && now != old) HideIntelli();
  });
}

TagCompletion::~TagCompletion() { HideIntelli(); }

void TagCompletion::setEnabled(bool on) {
  m_enabled = on;
  if (!on) HideIntelli();
}

bool TagCompletion::shown() const {
  // existing() can return nothing when no list has been made yet, and another editor may own the
  // list, so both cases count as not shown.
  const frmIntelli *list = frmIntelli::existing();
  return list && list->owner() == &m_editor;
}

QString TagCompletion::GetPrevTag() const { return PrevTag(m_editor.bytesBeforeCaret()); }

void TagCompletion::ShowIntelli() {
  if (!m_enabled) return;
  Procedure proc(kModule, QStringLiteral("ShowIntelli"));
  proc.step([&] {
    // forWindowOf returns a reference, so unlike existing() it always yields a list.
    frmIntelli &list = frmIntelli::forWindowOf(&m_editor);
    // Nothing to offer: the list stays away. A missing file is said in the list itself.
    if (!list.FindString(QStringLiteral("<")) && list.hasEntries()) return;
    place();
  });
}

void TagCompletion::HideIntelli() {
  if (frmIntelli *list = frmIntelli::existing()) list->hideFor(&m_editor);
}

// Example: with entry "<table>" selected and "<ta" typed, the check passes. With "<b>" selected,
// or nothing typed since "<", it returns false, the text is left alone and the list stays open.
bool TagCompletion::InsertIntelli() {
  if (!shown()) return false;
  frmIntelli *list = frmIntelli::existing();
  const QString entry = list->selectedEntry();
  const QString typed = GetPrevTag();
  if (entry.isEmpty() || typed.isEmpty() || !entry.startsWith(typed, Qt::CaseInsensitive)) return false;
  // The list is hidden before the edit, so the selection changes that ReplaceRange and SetSel
  // cause find shown() false and do not run follow().
  HideIntelli();
  Procedure proc(kModule, QStringLiteral("InsertIntelli"));
  proc.step([&] {
    const TagEntry tag = SplitTagEntry(entry);
    QString open = tag.open;
    QString close = tag.close;
    if (keys::LowerCaseTags.flag()) LowerCaseMarkup(open, close);
    // The typed tag goes, and with it a selection that lies after the caret: a pair wraps
    // that selection, a single text takes its place.
    const htmRange sel = m_editor.GetSel(false);
    // The caret is the range's End. A Start after End means the selection runs on past the caret.
    // Example: caret at column 5 after "<ta" with the anchor at column 12 gives selectionAfter
    // true and keeps the selected text.
    const bool selectionAfter =
        sel.StartLine > sel.EndLine || (sel.StartLine == sel.EndLine && sel.StartColumn > sel.EndColumn);
    const QString selected = selectionAfter ? m_editor.SelText() : QString();
    // The typed tag ends at the caret. In the example, column 5 minus the 3 characters of "<ta"
    // gives column 2.
    const TextSpot start{sel.EndLine, sel.EndColumn - int(typed.size())};
    const htmRange replaced{start.line, start.column, selectionAfter ? sel.StartLine : sel.EndLine,
                            selectionAfter ? sel.StartColumn : sel.EndColumn};
    // A single tag takes the place of the typed text and of any selection after it.
    if (!tag.pair) {
      m_editor.ReplaceRange(replaced, open);
      return;
    }
    m_editor.ReplaceRange(replaced, open + selected + close);
    // Afterwards the wrapped text is selected again, between the open and close texts. With
    // nothing selected, from equals to and the caret sits between the two tags.
    const TextSpot from = EndOfInsertedText(open, start);
    const TextSpot to = EndOfInsertedText(selected, from);
    m_editor.SetSel(htmRange{from.line, from.column, to.line, to.column}, true);
  });
  // The keyboard goes back to the editor, which matters when the entry was taken from the list
  // itself.
  m_editor.SetFocus();
  return true;
}

void TagCompletion::onCharAdded(uint character) {
  if (!m_enabled) return;
  // "/" or ">" ends the tag name, so nothing is left to complete.
  if (character == '<' && !shown())
    ShowIntelli();
  else if (character == '/' || character == '>')
    HideIntelli();
}

void TagCompletion::onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *cancel) {
  // With Shift, Ctrl or Alt held, keys go to the editor unchanged.
  if (!shown() || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return;
  frmIntelli *list = frmIntelli::existing();
  switch (key) {
    case Qt::Key_Tab:
      // Tab is swallowed only when an entry went in. Otherwise the tab is typed as usual.
      if (InsertIntelli()) *cancel = true;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The line break follows the entry, in the document's own line ends.
      InsertIntelli();
      break;
    case Qt::Key_Escape:
      // Setting cancel keeps the key from reaching the editor.
      HideIntelli();
      *cancel = true;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (!list || !list->hasEntries()) break;
      // Up and Down move one row and the page keys move by pageRows(). Up and PageUp move
      // backwards.
      const int step = (key == Qt::Key_Up || key == Qt::Key_Down) ? 1 : list->pageRows();
      list->moveSelection((key == Qt::Key_Up || key == Qt::Key_PageUp) ? -step : step);
      *cancel = true;
      break;
    }
    default:
      break;
  }
}

void TagCompletion::follow() {
  if (!shown()) return;
  frmIntelli *list = frmIntelli::existing();
  const QByteArrayView before = m_editor.bytesBeforeCaret();
  // The opening text of the chosen pair typed out in full: nothing left to complete.
  if (PairOpenTyped(list->selectedEntry(), before)) {
    HideIntelli();
    return;
  }
  const QString typed = PrevTag(before);
  // Empty when the caret has left the tag, for example by moving before the "<" or onto another
  // line.
  if (typed.isEmpty()) {
    HideIntelli();
    return;
  }
  // Searched again only when the tag changed: an entry chosen with the arrows stays chosen.
  if (typed != list->findText() && !list->FindString(typed) && list->hasEntries()) {
    HideIntelli();
    return;
  }
  place();
}

void TagCompletion::place() {
  // CaretRect is in the editor's coordinates and is turned into screen coordinates. InsertIntelli
  // is handed to the list as its callback.
  const QRect caret = m_editor.CaretRect();
  const QRect line(m_editor.mapToGlobal(caret.topLeft()), caret.size());
  frmIntelli::forWindowOf(&m_editor).showBeside(&m_editor, line, [this] { InsertIntelli(); });
}

}  // namespace qv
