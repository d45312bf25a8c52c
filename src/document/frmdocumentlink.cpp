#include "core/errorreport.h"
#include "document/frmdocument.h"
#include "document/getlink.h"
#include "document/htmtext.h"

// The document window's link finder, shared by the link tool tips, the context menu's
// "Follow Link" and following a link with Ctrl and a click.

namespace qv {

QString frmDocument::GetLink(QString *anchor, int x, int y, QString *kind) {
  FoundLink found;
  Procedure proc(QStringLiteral("frmDocument"), QStringLiteral("GetLink"));
  proc.step([&] {
    htmRange at;
    if (x < 1 || y < 1) {
      at = m_htmText->GetSel(true);
    } else if (!m_htmText->PositionFromPoint(QPoint(x, y), at)) {
      return;
    }
    found = LinkInLine(m_htmText->GetLine(at.StartLine), at.StartColumn, m_filename);
  });
  if (anchor) *anchor = found.anchor;
  if (kind) *kind = found.kind;
  return found.link;
}

}  // namespace qv
