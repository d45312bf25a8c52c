/*
 * Builds a window-modal prompt owned by the editor, which deletes itself on close. Its spin box is
 * held to 1 through the editor's line count and starts at the one-based form of the selection's
 * end line.
 */
#include "document/gotolinedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "document/htmtext.h"

namespace qv {

GoToLineDialog *GoToLineDialog::forEditor(htmText &editor) {
  auto *dialog = new GoToLineDialog(editor);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog;
}

GoToLineDialog::GoToLineDialog(htmText &editor) : QDialog(&editor), m_editor(editor) {
  setObjectName(QStringLiteral("frmGoToLine"));
  setWindowTitle(tr("Go To Line"));
  setWindowModality(Qt::WindowModal);
  m_line = new QSpinBox(this);
  m_line->setObjectName(QStringLiteral("spnLine"));
  m_line->setRange(1, editor.LineCount());
  m_line->setValue(editor.GetSel().EndLine + 1);
  m_line->selectAll();
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto *layout = new QFormLayout(this);
  layout->addRow(tr("&Line number (1 - %1):").arg(editor.LineCount()), m_line);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The editor counts lines from zero, so entering 1 calls goToLine(0).
  connect(this, &QDialog::accepted, this, [this] { m_editor.goToLine(m_line->value() - 1); });
}

}  // namespace qv
