#pragma once
#include <QString>
#include <functional>

namespace qv {

class frmDocument;
class StatusPanels;

// Replaces a document's whole text by a function of it as one undo step: the status panel
// "Browser" shows what is going on and the busy pointer is up meanwhile, the editor is hidden
// so it does not repaint during the change, and the selection comes back where it was (on
// the last line when the text has shrunk below it).
void TransformWholeText(frmDocument &doc, StatusPanels *status, const QString &statusText,
                        const std::function<QString(const QString &)> &convert);

}  // namespace qv
