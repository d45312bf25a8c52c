/*
 * Binds F1 to the manual topic through a shortcut the dialog owns, active while focus is on the
 * dialog or any of its children.
 */
#include "controls/dialoghelp.h"

#include <QShortcut>
#include <QWidget>

#include "core/helptopics.h"

namespace qv {

void UseDialogHelp(QWidget *dialog, int topic) {
  auto *help = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  help->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(help, &QShortcut::activated, dialog, [topic] { ShowHelpTopic(topic); });
}

}  // namespace qv
