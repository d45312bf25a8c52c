#pragma once

class QWidget;

namespace qv {

// F1 in a dialog opens the manual at the dialog's page (0: at the contents), for as long as the
// dialog lives.
void UseDialogHelp(QWidget *dialog, int topic);

}  // namespace qv
