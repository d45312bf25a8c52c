/*
 * Lets the user edit a copy of the program's key table, taken from MacroStore when the dialog is
 * built, and hands it back only when the dialog is accepted. Each table row shows the m_table
 * entry at the same index. fillRow redraws one row from its entry. showSelected copies the current
 * entry into the label and the two key fields. bindSelected changes entries and redraws every row
 * it touched. Typing in a key field reaches bindSelected with that field held in m_typing, so the
 * field is not reset while it records; Cancel never calls apply, so the program's table stays as
 * it was.
 */
#include "document/keybindingsdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/editorextras.h"
#include "document/macrostore.h"

namespace qv {

namespace {

// A key of 0 means no key and shows as an empty cell rather than any text QKeySequence might give
// for 0.
QString keyText(int key) {
  return key ? QKeySequence(key).toString(QKeySequence::NativeText) : QString();
}

// Only the first key of the sequence is kept: typing Ctrl+K then Ctrl+D gives Ctrl+K's combined
// value. An empty field gives 0, which bindSelected takes as clearing.
int keyOf(const QKeySequenceEdit *edit) {
  const QKeySequence sequence = edit->keySequence();
  return sequence.isEmpty() ? 0 : sequence[0].toCombined();
}

}  // namespace

KeyBindingsDialog::KeyBindingsDialog(QWidget *parent) : QDialog(parent), m_table(MacroStore::keyTable()) {
  setObjectName(QStringLiteral("frmKeyBindings"));
  setWindowTitle(tr("Keyboard"));
  // The program's commands first, then the editor's by name.
  std::stable_sort(m_table.begin(), m_table.end(), [](const KeyBinding &a, const KeyBinding &b) {
    // Program commands sort before editor commands; within one kind, descriptions compare without
    // case, and stable_sort keeps the key table's order among equal descriptions.
    if (isRegisteredCommand(a.command) != isRegisteredCommand(b.command)) return isRegisteredCommand(a.command);
    return MacroStore::describe(a.command).compare(MacroStore::describe(b.command), Qt::CaseInsensitive) < 0;
  });

  // Row indexes are m_table indexes throughout the dialog, so the widget itself must not reorder
  // rows.
  m_list = new QTableWidget(int(m_table.size()), 3, this);
  m_list->setObjectName(QStringLiteral("lstCommands"));
  m_list->setHorizontalHeaderLabels({tr("Command"), tr("Key"), tr("Alternate key")});
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are never edited in place; keys change only through the two key fields and the buttons.
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->verticalHeader()->hide();
  m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_list->setTabKeyNavigation(false);
  m_list->setWordWrap(false);
  for (int row = 0; row < m_table.size(); ++row) fillRow(row);
  m_list->resizeColumnToContents(1);
  m_list->resizeColumnToContents(2);

  m_description = new QLabel(this);
  m_description->setTextFormat(Qt::PlainText);  // "<BR>" is a word here, not a line break
  m_key = new QKeySequenceEdit(this);
  m_key->setObjectName(QStringLiteral("txtKey"));
  m_alternate = new QKeySequenceEdit(this);
  m_alternate->setObjectName(QStringLiteral("txtAlternateKey"));
  auto *clearKeys = new QPushButton(tr("&Clear"), this);
  auto *defaults = new QPushButton(tr("&Defaults"), this);

  auto *form = new QFormLayout;
  form->addRow(tr("Command:"), m_description);
  form->addRow(tr("&Key:"), m_key);
  form->addRow(tr("&Alternate key:"), m_alternate);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->addButton(clearKeys, QDialogButtonBox::ResetRole);
  buttons->addButton(defaults, QDialogButtonBox::ResetRole);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(form);
  layout->addWidget(buttons);
  resize(560, 520);

  // Moving to another row refills the label and the key fields from that row's entry.
  connect(m_list, &QTableWidget::currentCellChanged, this, [this] { showSelected(); });
  for (QKeySequenceEdit *edit : {m_key, m_alternate}) {
    // The editor binds single keys: the first key of what is typed counts.
    connect(edit, &QKeySequenceEdit::keySequenceChanged, this, [this, edit] {
      // m_typing is set only for the duration of bindSelected, whose showSelected call then skips
      // this field.
      m_typing = edit;
      bindSelected(keyOf(edit), edit == m_alternate);
      m_typing = nullptr;
    });
  }
  // Clearing both keys passes 0, so no other command is touched.
  connect(clearKeys, &QPushButton::clicked, this, [this] {
    bindSelected(0, false);
    bindSelected(0, true);
  });
  connect(defaults, &QPushButton::clicked, this, &KeyBindingsDialog::resetToDefaults);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // apply runs only after OK, once the dialog has been accepted.
  connect(this, &QDialog::accepted, this, &KeyBindingsDialog::apply);
  // Making row 0 current fires currentCellChanged, which fills the fields for the first command.
  m_list->setCurrentCell(0, 0);
  m_list->setFocus();
}

// Items are created the first time a row is filled and reused afterwards.
void KeyBindingsDialog::fillRow(int row) {
  const KeyBinding &b = m_table.at(row);
  const QString texts[] = {MacroStore::describe(b.command), keyText(b.key), keyText(b.alternate)};
  for (int column = 0; column < 3; ++column) {
    QTableWidgetItem *item = m_list->item(row, column);
    if (!item) {
      item = new QTableWidgetItem;
      m_list->setItem(row, column, item);
    }
    item->setText(texts[column]);
  }
}

void KeyBindingsDialog::showSelected() {
  const int row = m_list->currentRow();
  if (row < 0) return;
  const KeyBinding &b = m_table.at(row);
  m_description->setText(MacroStore::describe(b.command));
  // The field being typed into keeps what it shows: setting it would end its recording.
  const int keys[] = {b.key, b.alternate};
  QKeySequenceEdit *edits[] = {m_key, m_alternate};
  for (int i = 0; i < 2; ++i) {
    if (edits[i] == m_typing) continue;
    // Signals are blocked so that setting the field does not fire keySequenceChanged and bind the
    // key a second time.
    edits[i]->blockSignals(true);
    edits[i]->setKeySequence(QKeySequence(keys[i]));
    edits[i]->blockSignals(false);
  }
}

// If Ctrl+F belongs to command A and is given as B's alternate, A's key or alternate that held
// Ctrl+F becomes 0 before B gets it. If B's main key was also Ctrl+F, the alternate is then
// cleared, so no key is held twice anywhere in the table.
void KeyBindingsDialog::bindSelected(int key, bool alternate) {
  const int row = m_list->currentRow();
  if (row < 0) return;
  // A key of 0 takes nothing from other commands; it only clears the selected command's key.
  if (key) {
    for (int other = 0; other < m_table.size(); ++other) {
      KeyBinding &b = m_table[other];
      if (other == row) continue;
      if (b.key == key) b.key = 0;
      if (b.alternate == key) b.alternate = 0;
      fillRow(other);
    }
  }
  KeyBinding &b = m_table[row];
  (alternate ? b.alternate : b.key) = key;
  if (b.key == b.alternate) b.alternate = 0;
  fillRow(row);
  showSelected();
}

// If several rows carry the command, the last one stays current. If none does, the selection does
// not change.
void KeyBindingsDialog::selectCommand(int command) {
  for (int row = 0; row < m_table.size(); ++row)
    if (m_table.at(row).command == command) m_list->setCurrentCell(row, 0);
}

// Entries are replaced in place, so the sorted order stays. A command with no default keeps its
// current keys. Nothing reaches the program until OK.
void KeyBindingsDialog::resetToDefaults() {
  const KeyTable defaults = MacroStore::defaultKeyTable();
  for (int row = 0; row < m_table.size(); ++row) {
    const auto it = std::find_if(defaults.begin(), defaults.end(),
                                 [&](const KeyBinding &b) { return b.command == m_table.at(row).command; });
    if (it != defaults.end()) m_table[row] = *it;
    fillRow(row);
  }
  showSelected();
}

// The dialog's table becomes the program's table and is then saved.
void KeyBindingsDialog::apply() {
  MacroStore::setKeyTable(m_table);
  SaveKeyTable();
}

}  // namespace qv
