#include "mainwindow/insertion/windowinsertion.h"

#include <QTabBar>

#include "core/errorreport.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "html/insertionrules.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");

// Markup always goes into the source; the preview takes the new text when it is shown again.
void showSourceOf(frmDocument &doc) {
  if (doc.tabDoc()->currentIndex() != 0) doc.tabDoc()->setCurrentIndex(0);
}

// One undo step for the whole insertion, whatever the editor makes of a replacement.
void replaceSelection(htmText &editor, const QString &text) {
  const htmText::UndoGroup group(editor);
  editor.setSelText(text);
}

// The last step of every insertion; nothing here may interrupt the user.
void finishInsertion(frmDocument &doc, const htmRange &selection, const QString &procedure) {
  Procedure quiet(kModule, procedure, Procedure::Mode::Quiet);
  quiet.step([&] { doc.setModified(true); });
  quiet.step([&] { doc.editor()->SetSel(selection, true); });
  quiet.step([&] { doc.editor()->SetFocus(); });
  quiet.step([&] { doc.RefreshDisp(); });
}

htmRange rangeOf(TextSpot start, TextSpot end) {
  return htmRange{start.line, start.column, end.line, end.column};
}
}  // namespace

void WindowInsertion::insertMarkup(const QString &procedure, QString open, QString close, bool wrap,
                                   TagCase tagCase) {
  Procedure proc(kModule, procedure);
  frmDocument *doc = nullptr;
  htmRange target;
  // Case goes first, so the blanks of the indentation can never end an element name early.
  proc.step([&] {
    if (tagCase == TagCase::Lower) LowerCaseMarkup(open, close);
  });
  proc.step([&] {
    doc = document();
    if (!doc)
      throw QvError(QStringLiteral("Object variable or With block variable not set"), errObjectNotSet);
  });
  if (!doc || proc.left()) return;
  proc.step([&] {
    open = IndentLineBreaks(open, doc->Indent());
    close = IndentLineBreaks(close, doc->Indent());
    // Markup is built with CR LF; a file with other line breaks keeps its own.
    const QString lineBreak = doc->editor()->lineBreak();
    open.replace(QLatin1String("\r\n"), lineBreak);
    close.replace(QLatin1String("\r\n"), lineBreak);
  });
  proc.step([&] { showSourceOf(*doc); });
  const bool inserted = proc.step([&] {
    htmText &editor = *doc->editor();
    const htmRange sel = editor.GetSel(true);
    const TextSpot start{sel.StartLine, sel.StartColumn};
    if (wrap) {
      const QString selected = editor.SelText();
      // The caret or the selection is put where the selected text really sits after the
      // insertion, so the wrapped text is selected again even when it spans lines.
      const TextSpot from = EndOfInsertedText(open, start);
      replaceSelection(editor, open + selected + close);
      target = rangeOf(from, EndOfInsertedText(selected, from));
    } else {
      replaceSelection(editor, open);
      // After a text with line breaks the caret goes down as many lines, at the column the
      // insertion started in (the editor stops it at the end of a shorter line).
      TextSpot caret = EndOfInsertedText(open, start);
      if (caret.line != start.line) caret.column = start.column;
      target = rangeOf(caret, caret);
    }
  });
  if (inserted) finishInsertion(*doc, target, procedure);
}

void WindowInsertion::wrap(const QString &open, const QString &close, TagCase tagCase) {
  insertMarkup(QStringLiteral("Einfuegen"), open, close, true, tagCase);
}

void WindowInsertion::insertText(const QString &text, TagCase tagCase) {
  insertMarkup(QStringLiteral("EinfuegenOne"), text, QString(), false, tagCase);
}

bool WindowInsertion::placeBeforeHeadEnd(const QString &text, TagCase tagCase, bool collapse) {
  frmDocument *doc = document();
  if (!doc) {
    insertText(text, tagCase);  // reports the missing document
    return false;
  }
  showSourceOf(*doc);
  htmText *editor = doc->editor();
  const htmText::UndoGroup group(*editor);
  Procedure proc(kModule, QStringLiteral("placeBeforeHeadEnd"));
  proc.step([&] {
    editor->SetSel(htmRange{}, false);
    // The head's end is found in any letter case, as plain text, whatever the user last
    // searched for and how; the user's next Find next still searches as before.
    const struct UserSearch {
      htmText &editor;
      const QString text = editor.FindText();
      const bool matchCase = editor.SearchCaseSensitive();
      const bool wholeWord = editor.SearchWholeWord();
      const bool pattern = editor.SearchRegExp();
      ~UserSearch() {
        editor.setFindText(text);
        editor.setSearchCaseSensitive(matchCase);
        editor.setSearchWholeWord(wholeWord);
        editor.setSearchRegExp(pattern);
      }
    } userSearch{*editor};
    editor->setSearchCaseSensitive(false);
    editor->setSearchWholeWord(false);
    editor->setSearchRegExp(false);
    const bool found = doc->Find(QStringLiteral("</HEAD>"));
    const htmRange at = editor->GetSel();
    editor->SetSel(found ? htmRange{at.StartLine, at.StartColumn, at.StartLine, at.StartColumn} : htmRange{},
                   false);
    editor->setSelText(editor->lineBreak());
  });
  proc.step([&] { insertText(text, tagCase); });
  if (collapse)
    proc.step([&] {
      const htmRange r = editor->GetSel();
      editor->SetSel(htmRange{r.StartLine, r.StartColumn, r.StartLine, r.StartColumn});
    });
  return true;
}

bool WindowInsertion::hasDocument() const { return document() != nullptr; }

QString WindowInsertion::fileName() const {
  const frmDocument *doc = document();
  return doc ? doc->Filename() : QString();
}

QString WindowInsertion::kindExtension() const {
  const frmDocument *doc = document();
  return doc ? doc->Extension() : QString();
}

QString WindowInsertion::title() const {
  const frmDocument *doc = document();
  return doc ? doc->DocTitle() : QString();
}

QString WindowInsertion::text() const {
  const frmDocument *doc = document();
  return doc ? doc->editor()->Text() : QString();
}

QString WindowInsertion::selectedText() const {
  const frmDocument *doc = document();
  return doc ? doc->editor()->SelText() : QString();
}

int WindowInsertion::lineCount() const {
  const frmDocument *doc = document();
  return doc ? doc->editor()->LineCount() : 0;
}

QString WindowInsertion::lineBreak() const {
  const frmDocument *doc = document();
  return doc ? doc->editor()->lineBreak() : QStringLiteral("\r\n");
}

bool WindowInsertion::convertsSpecialCharacters() const {
  const frmDocument *doc = document();
  return doc && doc->ConvSpecChar();
}

htmRange WindowInsertion::selection() const {
  const frmDocument *doc = document();
  return doc ? doc->editor()->GetSel() : htmRange{};
}

void WindowInsertion::select(const htmRange &range, bool makeVisible) {
  if (frmDocument *doc = document()) doc->editor()->SetSel(range, makeVisible);
}

htmRange WindowInsertion::textEnd() const {
  const frmDocument *doc = document();
  if (!doc) return htmRange{};
  const int last = doc->editor()->LineCount() - 1;
  const int column = int(doc->editor()->GetLine(last).size());
  return htmRange{last, column, last, column};
}

bool WindowInsertion::isReadOnly() const {
  const frmDocument *doc = document();
  return doc && doc->isReadOnly();
}

void WindowInsertion::setReadOnly(bool readOnly) {
  if (frmDocument *doc = document()) doc->setReadOnly(readOnly);
}

bool WindowInsertion::saveCopy(const QString &path) {
  frmDocument *doc = document();
  return doc && doc->SaveCopy(path);
}

void WindowInsertion::showSource() {
  if (frmDocument *doc = document()) showSourceOf(*doc);
}

void WindowInsertion::focusEditor() {
  if (frmDocument *doc = document()) doc->editor()->SetFocus();
}

}  // namespace qv
