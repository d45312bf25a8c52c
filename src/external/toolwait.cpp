/*
 * A modal dialog that waits on a StdShell already running a program: waitForEnd enters exec only
 * while the shell runs, the shell's ProcessComplete accepts the dialog, and Stop or closing the
 * window reach reject, which asks the shell to terminate without closing. m_stopped remembers
 * whether any Terminate succeeded.
 */
#include "external/toolwait.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "external/stdshell.h"

namespace qv {

ToolWaitDialog::ToolWaitDialog(QWidget *owner, const QString &toolName, StdShell &shell)
    : QDialog(owner), m_shell(shell) {
  setObjectName(QStringLiteral("frmToolWait"));
  setWindowTitle(toolName);
  setModal(true);
  auto *row = new QHBoxLayout;
  auto *icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto *text = new QLabel(QStringLiteral("Waiting until the program '%1' is closed...").arg(toolName), this);
  text->setWordWrap(true);
  row->addWidget(text, 1);
  auto *buttons = new QDialogButtonBox(this);
  m_stop = buttons->addButton(QStringLiteral("Stop"), QDialogButtonBox::RejectRole);
  m_stop->setObjectName(QStringLiteral("cmdStop"));
  connect(buttons, &QDialogButtonBox::rejected, this, &ToolWaitDialog::reject);
  auto *column = new QVBoxLayout(this);
  column->addLayout(row);
  column->addWidget(buttons);
  connect(&m_shell, &StdShell::ProcessComplete, this, &QDialog::accept);
  setMinimumWidth(360);
  setFixedSize(sizeHint());
}

bool ToolWaitDialog::waitForEnd() {
  // A program that ended before this call would never send the completion that closes the dialog.
  if (m_shell.running()) exec();
  return m_stopped;
}

void ToolWaitDialog::reject() {
  // The window stays until the program is gone, so the editor never goes on while it runs.
  if (!m_shell.running()) return QDialog::reject();
  int exitCode = 0;
  // Once true it stays true, even if a later press finds Terminate failing.
  m_stopped = m_shell.Terminate(exitCode) || m_stopped;
}

}  // namespace qv
