#include "markupdialogs/headplacement.h"

#include <QMdiSubWindow>
#include <QTabBar>

#include "core/errorreport.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

// Inserts text on its own line just above the active document's "</HEAD>", or at the document
// start when there is none, by way of the frame's EinfuegenOne. All of it happens inside one undo
// group.
bool placeBeforeHeadEnd(frmMain &frame, const QString &text, bool collapse) {
  frmDocument *doc = frame.activeForm();
  if (!doc) {
    frame.EinfuegenOne(text);  // reports the missing document
    return false;
  }
  // Switches to the first tab before editing.
  if (doc->tabDoc()->currentIndex() != 0) doc->tabDoc()->setCurrentIndex(0);
  htmText *editor = doc->editor();
  // The group spans the search, the line break and the insertion, so a single undo takes them all
  // back.
  const htmText::UndoGroup group(*editor);
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("placeBeforeHeadEnd"));
  proc.step([&] {
    editor->SetSel(htmRange{}, false);
    // The user's next Find next still looks for what the user searched for.
    const QString searched = editor->FindText();
    // The search runs after the caret is placed at htmRange{}, the document start.
    const bool found = doc->Find(QStringLiteral("</HEAD>"));
    editor->setFindText(searched);
    const htmRange at = editor->GetSel();
    // The caret collapses onto the start of the found tag, so the line break goes in before
    // "</HEAD>" and the text follows that break.
    editor->SetSel(found ? htmRange{at.StartLine, at.StartColumn, at.StartLine, at.StartColumn} : htmRange{},
                   false);
    editor->setSelText(editor->lineBreak());
  });
  proc.step([&] { frame.EinfuegenOne(text); });
  if (collapse)
    proc.step([&] {
      // With collapse, the selection shrinks to its start line and column.
      const htmRange r = editor->GetSel();
      editor->SetSel(htmRange{r.StartLine, r.StartColumn, r.StartLine, r.StartColumn});
    });
  return true;
}

}  // namespace qv
