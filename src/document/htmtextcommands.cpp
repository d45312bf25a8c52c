// The numbered commands of htmText: the search behind find, find next and replace, and
// bookmarks.
#include <Qsci/qsciscintilla.h>

#include "document/editorappearance.h"
#include "document/editorpropsdialog.h"
#include "document/finddialog.h"
#include "document/gotolinedialog.h"
#include "document/htmtext.h"
#include "document/plainview.h"

namespace qv {

namespace {
constexpr int kBookmarkMarker = EditorAppearance::kBookmarkMarker;
}  // namespace

// Every case leaves ok true unless it sets it, and error stays cmdErrFailure unless a case names
// another, so unknown numbers fail as cmdErrFailure. Whatever the outcome, checkSelection runs
// once at the end, so a caret the command moved is reported before CmdFailure goes out.
bool htmText::ExecuteCmd(int command, int argument) {
  bool ok = true;
  int error = cmdErrFailure;
  switch (command) {
    case cmdUppercaseSelection:
    case cmdLowercaseSelection:
      changeCase(command == cmdUppercaseSelection);
      break;
    case cmdIndentSelection:
    case cmdUnindentSelection:
      indentSelection(command == cmdIndentSelection);
      break;
    case cmdSelectAll:
      m_sci->selectAll(true);
      break;
    case cmdGotoLine:
      // A line of 0 or more goes there directly; -1 or any other negative argument opens the
      // go-to-line dialog instead.
      if (argument >= 0)
        goToLine(argument);
      else
        showDialog(GoToLineDialog::forEditor(*this));
      break;
    case cmdFind:
    case cmdFindReplace:
      showDialog(FindDialog::forEditor(*this, command == cmdFindReplace));
      break;
    case cmdFindNext:
      // An empty find text fails as cmdErrInput, kept apart from cmdErrNotFound, which is raised
      // only after a search that wraps round the whole text.
      if (m_findText.isEmpty()) {
        ok = false;
        error = cmdErrInput;
      } else if (!findNext(true, true)) {
        ok = false;
        error = cmdErrNotFound;
      }
      break;
    case cmdDocumentEnd:
      // With a plain view the end is reached through select, which brings the caret into view;
      // otherwise Scintilla's own command moves it.
      if (m_plain) {
        const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        select(end, end);
      } else {
        m_sci->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
      }
      break;
    case cmdDelete:
      if (m_plain)
        m_plain->clear();
      else
        m_sci->SendScintilla(QsciScintillaBase::SCI_CLEAR);
      break;
    case cmdBookmarkToggle:
    case cmdBookmarkPrev:
    case cmdBookmarkNext:
    case cmdBookmarkClearAll:
    case cmdBookmarkFirst:
    case cmdBookmarkLast:
      ok = bookmarkCommand(command);
      break;
    case cmdProperties:
      showDialog(EditorPropsDialog::forEditor(*this));
      break;
    default:
      // Record is 213 and the ten play commands are 214 to 223; any number outside the cases above
      // and this range fails.
      if (command >= cmdRecordMacro && command <= cmdPlayMacro1 + 9)
        ok = macroCommand(command);
      else
        ok = false;
      break;
  }
  checkSelection();
  if (!ok) emit CmdFailure(command, error);
  return ok;
}

// Raising and activating as well as showing brings the dialog in front with the keyboard, even
// when it is already on screen.
void htmText::showDialog(QWidget *dialog) {
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

// Qt's case rules rather than Scintilla's, which leave letters beyond ASCII alone here.
void htmText::changeCase(bool upper) {
  // Read unnormalized so that comparing it with its normalized form below tells whether the caret
  // stood before the anchor.
  const htmRange sel = GetSel(false);
  if (sel.isEmpty()) return;
  const QString text = SelText();
  const QString changed = upper ? text.toUpper() : text.toLower();
  // Text with no letters to change, or already in the wanted case, leaves the document untouched
  // and adds no undo step.
  if (changed == text) return;
  // Read before the replacement, while it is still the selection's start; afterwards the caret
  // sits after the new text, giving its end.
  const long start = m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
  setSelText(changed);
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  // The selection keeps its direction and covers the changed text, whose length may differ.
  const bool backwards = sel != sel.normalized();
  select(backwards ? end : start, backwards ? start : end);
}

void htmText::indentSelection(bool indent) {
  const htmRange sel = GetSel();
  int last = sel.EndLine;
  // A selection that ends at the start of a line does not take that line along.
  if (last > sel.StartLine && sel.EndColumn == 0) --last;
  {
    UndoGroup group(*this);
    // Notices are switched back on inside the inner block, before the undo group closes, so the
    // whole run is one undo step.
    const long eventMask = muteChanges();
    for (int line = sel.StartLine; line <= last; ++line) {
      if (indent)
        m_sci->indent(line);
      else
        m_sci->unindent(line);
    }
    unmuteChanges(eventMask);
  }
  // A real selection is widened to whole lines, from column 0 of the first to the end of the last;
  // a bare caret is left where indenting put it.
  if (!sel.isEmpty()) SetSel(htmRange{sel.StartLine, 0, last, int(GetLine(last).size())}, false);
}

int htmText::searchFlags() const {
  int flags = 0;
  if (m_caseSensitive) flags |= QsciScintillaBase::SCFIND_MATCHCASE;
  if (m_wholeWord) flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
  // A regular expression uses the C++11 engine rather than Scintilla's basic one.
  if (m_regExp) flags |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX;
  return flags;
}

// Scintilla searches backwards when from is greater than to. The result is the match's start or
// -1; the match's end is read afterwards as the target end, which callers rely on.
long htmText::searchIn(const QByteArray &needle, long from, long to) const {
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, (unsigned long)(searchFlags()));
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, (unsigned long)(from), to);
  return m_sci->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, (uintptr_t)(needle.size()),
                              needle.constData());
}

bool htmText::findNext(bool forward, bool wrap) {
  if (m_findText.isEmpty()) return false;
  const QByteArray needle = m_findText.toUtf8();
  const long selStart = m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
  const long selEnd = m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
  const long length = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  long pos = -1;
  // Searching on from the selection's end skips the match that is selected now; the wrap then
  // covers 0 up to that end.
  if (forward) {
    pos = searchIn(needle, selEnd, length);
    // An empty match at the caret would be found again and again.
    if (pos == selEnd && selStart == selEnd &&
        m_sci->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND) == pos && pos < length)
      pos = searchIn(needle, m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, pos), length);
    if (pos < 0 && wrap) pos = searchIn(needle, 0, selEnd);
  } else {
    // Backwards runs from the selection's start down to 0, then wraps from the end of the text
    // down to that start.
    pos = searchIn(needle, selStart, 0);
    if (pos < 0 && wrap) pos = searchIn(needle, length, selStart);
  }
  if (pos < 0) return false;
  const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
  select(pos, end);
  checkSelection();
  return true;
}

// Example: match "FOO" gives the replacement in capitals, "foo" in small letters, "Foo"
// capitalised, and a mixed "fOo" or a match without letters leaves it as given. The first test
// also stops an empty match before match.at(0).
QString htmText::adaptCase(const QString &match, const QString &replacement) const {
  if (!m_replacePreserveCase || match.toUpper() == match.toLower()) return replacement;
  if (match == match.toUpper()) return replacement.toUpper();
  if (match == match.toLower()) return replacement.toLower();
  if (match.at(0).isUpper() && match.mid(1) == match.mid(1).toLower() && !replacement.isEmpty())
    return replacement.left(1).toUpper() + replacement.mid(1).toLower();
  return replacement;
}

bool htmText::replaceNext(const QString &replacement) {
  if (m_findText.isEmpty()) return false;
  const long selStart = m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
  const long selEnd = m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
  // The selection is replaced only when it is exactly one match: the search inside it must begin
  // at its start and end at its end. It also sets the target the replacement below writes to.
  if (selEnd > selStart && searchIn(m_findText.toUtf8(), selStart, selEnd) == selStart &&
      m_sci->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND) == selEnd) {
    const QByteArray bytes =
        (m_regExp ? replacement : adaptCase(textRange(selStart, selEnd), replacement)).toUtf8();
    // SCI_REPLACETARGETRE fills in the groups of the regular expression search that has just run,
    // which is why the replacement is not passed through adaptCase then.
    const long written = m_sci->SendScintilla(
        m_regExp ? QsciScintillaBase::SCI_REPLACETARGETRE : QsciScintillaBase::SCI_REPLACETARGET,
        (uintptr_t)(bytes.size()), bytes.constData());
    // The caret goes after the new text, so the following search starts behind it.
    select(selStart + written, selStart + written);
  }
  return findNext(true, true);
}

int htmText::replaceAll(const QString &replacement) {
  if (m_findText.isEmpty()) return 0;
  const QByteArray needle = m_findText.toUtf8();
  int count = 0;
  long from = 0;
  UndoGroup group(*this);
  const long eventMask = muteChanges();
  for (;;) {
    // The length is read again on each pass because every replacement changes it.
    const long length = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (from > length) break;
    const long start = searchIn(needle, from, length);
    if (start < 0) break;
    const long end = m_sci->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    const QByteArray bytes =
        (m_regExp ? replacement : adaptCase(textRange(start, end), replacement)).toUtf8();
    const long written = m_sci->SendScintilla(
        m_regExp ? QsciScintillaBase::SCI_REPLACETARGETRE : QsciScintillaBase::SCI_REPLACETARGET,
        (uintptr_t)(bytes.size()), bytes.constData());
    ++count;
    // Go on behind the replacement so a replacement holding the find text is not found again.
    from = start + written;
    // After an empty match the search steps one character on, so the same empty place is not
    // matched forever; at the text's end the loop stops.
    if (end == start) {
      if (from >= m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) break;
      from = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, from);
    }
  }
  unmuteChanges(eventMask);
  checkSelection();
  return count;
}

// ---- Bookmarks ----

bool htmText::HasBookmark(int line) const {
  // markersAtLine returns a mask of the markers on the line, with bit kBookmarkMarker for a
  // bookmark.
  return (m_sci->markersAtLine(line) & (1 << kBookmarkMarker)) != 0;
}

QVector<int> htmText::Bookmarks() const {
  QVector<int> lines;
  // markerFindNext returns the first marked line at or after the one given, or -1, so the lines
  // come in ascending order.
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
  // The line of the selection's end counts as the current line.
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
  // Without bookmarks the navigation commands do nothing and still succeed.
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

}  // namespace qv
