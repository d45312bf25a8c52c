#include <QMdiSubWindow>

#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/desktop.h"
#include "core/docfilefilter.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "external/programcall.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"

// Following the link under the caret: web addresses go to the desktop, anchors and colours stay
// in the page, pictures go to the graphics program and other files open as documents.

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");

// Searches forwards from the caret (wrapping round at the end) and selects the match.
bool findFromCaret(htmText &editor, const QString &text) {
  editor.setFindText(text);
  return editor.ExecuteCmd(cmdFindNext);
}

void caretToSelectionStart(htmText &editor) {
  const htmRange sel = editor.GetSel(true);
  editor.SetSel(htmRange{sel.StartLine, sel.StartColumn, sel.StartLine, sel.StartColumn}, false);
}
}  // namespace

void DocLifecycle::OpenFileFromLink() {
  frmDocument *doc = activeDocument();
  if (!doc || !m_linkFinder) return;
  Procedure proc(kModule, QStringLiteral("OpenFileFromLink"));
  proc.step([&] {
    QString anchor;
    QString kind;
    const QString link = m_linkFinder(*doc, &anchor, &kind);
    if (!link.isEmpty()) followLink(*doc, link, anchor, kind);
  });
}

void DocLifecycle::followLink(frmDocument &doc, const QString &link, const QString &anchor,
                              const QString &kind) {
  static const QStringList webKinds = {QStringLiteral("www"),    QStringLiteral("telnet"),
                                       QStringLiteral("gopher"), QStringLiteral("mailto"),
                                       QStringLiteral("ftp"),    QStringLiteral("news")};
  if (link.isEmpty()) return;
  if (webKinds.contains(kind)) {
    BusyPointer busy;
    desktop().openAddress(QUrl::fromUserInput(link));
    return;
  }
  if (link.startsWith(QLatin1Char('#'))) {
    caretToSelectionStart(*doc.editor());
    if (!findAnchor(doc, link.mid(1))) pickColour(doc, link);
    return;
  }
  if (link == QLatin1String("<BODY>")) {
    // The body dialog opens here once it exists.
    return;
  }
  const QString graphExt = keys::GraphicsExtensions.read();
  if (IsGraphicsFile(link, graphExt)) {
    startGraphicsProgram(link);
    return;
  }
  // A file that is gone must be reported as such, not taken for a request of the default document.
  const QString shortName = GetShortFileName(link);
  m_frame.LoadNewDoc(shortName.isEmpty() ? link : shortName, false, false, QString());
  if (anchor.isEmpty()) return;
  frmDocument *opened = activeDocument();
  if (!opened) return;
  opened->editor()->SetSel(htmRange{}, false);
  findAnchor(*opened, anchor.mid(anchor.startsWith(QLatin1Char('#')) ? 1 : 0));
}

bool DocLifecycle::findAnchor(frmDocument &doc, const QString &name) {
  const QString quote = QStringLiteral("\"");
  const QString targets[] = {QStringLiteral("<A name=") + quote + name + quote + QLatin1Char('>'),
                             QStringLiteral("<A name=") + name + QLatin1Char('>'),
                             QStringLiteral("name=") + name, QStringLiteral("name=") + quote + name + quote};
  for (const QString &target : targets)
    if (findFromCaret(*doc.editor(), target)) return true;
  return false;
}

void DocLifecycle::pickColour(frmDocument &doc, const QString &link) {
  htmText &editor = *doc.editor();
  const htmRange sel = editor.GetSel(true);
  const int back = qMax(0, sel.StartColumn - static_cast<int>(link.size()));
  editor.SetSel(htmRange{sel.StartLine, back, sel.StartLine, back}, false);
  if (!findFromCaret(editor, link)) return;
  const long chosen = DLG_Color(&m_frame, 0, Hex2Color(link));
  if (chosen < 0) return;
  editor.setSelText(RGB2Hex(chosen).toUpper());
  doc.RefreshDisp();
}

void DocLifecycle::startGraphicsProgram(const QString &file) {
  const QString command = keys::GraphicsProgram.read();
  const bool configured = !command.trimmed().isEmpty();
  // The file is one argument, in the placeholder's place or after the command.
  const QString shortName = GetShortFileName(file);
  const bool placeholder = command.contains(QLatin1String("%1"));
  const ProgramCall call = programCall(command, placeholder ? shortName : QString(),
                                       placeholder ? QStringList() : QStringList{shortName});
  if (!configured || !startProgram(call))
    Prompt(QStringLiteral("The Graphics program can't be found.") + QStringLiteral("\r\n") +
               QStringLiteral("Check the Path to this File in the Options Dialog."),
           PromptIcon::Critical);
}

}  // namespace qv
