#include <QMdiSubWindow>
#include <QTabBar>

#include "core/errorreport.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/insertion/insertion.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");

frmDocument *activeSourceDocument(const frmMain &frame) {
  QMdiSubWindow *window = frame.activeDocument();
  auto *doc = window ? qobject_cast<frmDocument *>(window->widget()) : nullptr;
  if (!doc) throw QvError(QStringLiteral("Object variable or With block variable not set"), errObjectNotSet);
  return doc;
}

// Markup always goes into the source; the preview takes the new text when it is shown again.
void showSource(frmDocument &doc) {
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

// Both operations: open and close round the selection (wrap), or open alone in its place.
void insertMarkup(const frmMain &frame, const QString &name, QString open, QString close, bool wrap) {
  Procedure proc(kModule, name);
  frmDocument *doc = nullptr;
  htmRange target;
  // Case goes first, so the blanks of the indentation can never end an element name early.
  proc.step([&] {
    if (frame.lowerCaseTags()) LowerCaseMarkup(open, close);
  });
  proc.step([&] { doc = activeSourceDocument(frame); });
  if (!doc || proc.left()) return;
  proc.step([&] {
    open = IndentLineBreaks(open, doc->Indent());
    close = IndentLineBreaks(close, doc->Indent());
    // Markup is built with CR LF; a file with other line breaks keeps its own.
    const QString lineBreak = doc->editor()->lineBreak();
    open.replace(QLatin1String("\r\n"), lineBreak);
    close.replace(QLatin1String("\r\n"), lineBreak);
  });
  proc.step([&] { showSource(*doc); });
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
  if (inserted) finishInsertion(*doc, target, name);
}
}  // namespace

void frmMain::Einfuegen(const QString &open, const QString &close) {
  insertMarkup(*this, QStringLiteral("Einfuegen"), open, close, true);
}

void frmMain::EinfuegenOne(const QString &text) {
  insertMarkup(*this, QStringLiteral("EinfuegenOne"), text, QString(), false);
}

}  // namespace qv
