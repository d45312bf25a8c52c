#pragma once
#include <QString>

namespace qv {

class frmMain;

// Puts text into the active document's source on a new line right above "</HEAD>" (at the
// very start when there is none), as one undo step. With collapse the caret ends at the start
// of what was inserted. False without a document.
bool placeBeforeHeadEnd(frmMain &frame, const QString &text, bool collapse = false);

}  // namespace qv
