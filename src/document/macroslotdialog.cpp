/*
 * Builds a modal dialog that lists the ten macro slots and lets the user pick where a finished
 * recording goes. Each row reads MacroStore to say whether its slot is empty or will be replaced.
 * The first empty slot is selected at the start. ask() runs the dialog and turns the chosen row
 * into the caller's answer.
 */
#include "document/macroslotdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/macrostore.h"

namespace qv {

MacroSlotDialog::MacroSlotDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMacroSlot"));
  setWindowTitle(tr("Record Macro"));
  auto *label = new QLabel(tr("&Keep the recorded macro as:"), this);
  m_slots = new QListWidget(this);
  m_slots->setObjectName(QStringLiteral("lstSlots"));
  label->setBuddy(m_slots);
  for (int slot = 0; slot < MacroStore::kSlots; ++slot) {
    const QString name = tr("Macro %1").arg(slot + 1);
    m_slots->addItem(MacroStore::slotEmpty(slot) ? name + tr(" (empty)") : name + tr(" (replaces the macro there)"));
  }
  const int proposed = MacroStore::firstEmptySlot();
  // When every slot is full, firstEmptySlot gives -1, so row 0 is proposed instead and that macro
  // will be replaced.
  setSlot(proposed < 0 ? 0 : proposed);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Cancel keeps its reject role under its new label, so "Discard" makes ask return -1.
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Discard"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(m_slots);
  layout->addWidget(buttons);
  // A double-click first makes the clicked row current, so accepting returns that row.
  connect(m_slots, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  m_slots->setFocus();
}

int MacroSlotDialog::slot() const { return m_slots->currentRow(); }
void MacroSlotDialog::setSlot(int slot) { m_slots->setCurrentRow(slot); }

int MacroSlotDialog::ask(QWidget *parent) {
  MacroSlotDialog dialog(parent);
  // The row index equals the slot number, because the rows were added in slot order starting at 0.
  return dialog.exec() == QDialog::Accepted ? dialog.slot() : -1;
}

}  // namespace qv
