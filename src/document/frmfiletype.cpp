/*
 * Edits the list of help files in a modal dialog. The records are read into list rows at
 * construction: the row text is the record's name, and the other fields are kept in item roles.
 * The path box, the default check box and the type combo show the current row through showRecord,
 * and store writes each user change straight back into that row. On OK, save writes all rows, in
 * their order in the list, to the profile's help file list, and the dialog closes only when that
 * write succeeds.
 */
#include "document/frmfiletype.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "controls/cdlgex.h"
#include "controls/dialoghelp.h"
#include "controls/listmove.h"
#include "core/errorreport.h"
#include "core/helptopics.h"
#include "core/prompt.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmFileType");
// Where an item keeps the fields of its record besides the name, which is its text.
enum Role { FileRole = Qt::UserRole, TypeRole, DefaultRole };
}  // namespace

frmFileType::frmFileType(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFileType"));
  setWindowTitle(QStringLiteral("Helpfiles"));
  setModal(true);

  auto *listLabel = new QLabel(QStringLiteral("Helpfiles:"), this);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lvFileType"));
  // Rows can be dragged to reorder them, and that order is saved, which matters because the first
  // default help of a type wins.
  m_list->setDragDropMode(QAbstractItemView::InternalMove);
  // Editing a row renames the record, since its text is the name.
  m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  listLabel->setBuddy(m_list);

  auto *bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("tbFileType"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction *add = bar->addAction(QStringLiteral("New"), this, &frmFileType::newRecord);
  // Remove, Up and Down are kept as members so showRecord can enable them and the list's context
  // menu can reuse them.
  m_remove = bar->addAction(QStringLiteral("Remove"), this, &frmFileType::removeRecord);
  m_up = bar->addAction(QStringLiteral("Up"), this, [this] { moveRecord(-1); });
  m_down = bar->addAction(QStringLiteral("Down"), this, [this] { moveRecord(1); });
  add->setObjectName(QStringLiteral("New"));

  auto *fileLabel = new QLabel(QStringLiteral("&Helpfile:"), this);
  m_file = new QLineEdit(this);
  m_file->setObjectName(QStringLiteral("txtCommand"));
  fileLabel->setBuddy(m_file);
  m_browse = new QToolButton(this);
  m_browse->setObjectName(QStringLiteral("cmdBrowse"));
  m_browse->setToolTip(QStringLiteral("Durchsuchen"));
  m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  m_default = new QCheckBox(QStringLiteral("Use this Helpfile as defaulthelp for the filetype..."), this);
  m_default->setObjectName(QStringLiteral("chkDefHelp"));
  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("cboFileType"));
  // A record's type is this combo's index, so its order must match the stored type numbers.
  m_type->addItems(helpFileTypes());
  m_type->setCurrentIndex(0);
  auto *explain = new QLabel(
      QStringLiteral("You can define for each filetype a seperate default Helpfile, choose here, with which "
                     "filetype this Helpfile should be associated.") +
          QStringLiteral("\n\n") +
          QStringLiteral(
              "If you associate for one filetype more than one default helpfiles, the first is used."),
      this);
  explain->setWordWrap(true);

  auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
  QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cmdCancel"));
  QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("cmdHelp"));
  UseDialogHelp(this, topicHelpFiles);

  auto *grid = new QGridLayout(this);
  grid->addWidget(listLabel, 0, 0, 1, 2);
  grid->addWidget(m_list, 1, 0, 1, 2);
  grid->addWidget(bar, 2, 0, 1, 2);
  grid->addWidget(fileLabel, 3, 0, 1, 2);
  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(m_file, 1);
  fileRow->addWidget(m_browse);
  grid->addLayout(fileRow, 4, 0, 1, 2);
  grid->addWidget(m_default, 5, 0, 1, 2);
  grid->addWidget(m_type, 6, 0, 1, 2);
  grid->addWidget(explain, 7, 0, 1, 2);
  // The buttons fill the third column beside all eight rows.
  grid->addWidget(buttons, 0, 2, 8, 1);
  grid->setColumnStretch(0, 1);

  // The rows are filled before any signal is connected, so no showRecord or store runs during
  // loading.
  for (const HelpFileRecord &record : ReadHelpFiles(helpFilesPath())) addRecord(record);

  connect(m_list, &QListWidget::currentItemChanged, this, &frmFileType::showRecord);
  connect(m_list, &QWidget::customContextMenuRequested, this, &frmFileType::showListMenu);
  // Each change goes into the record at once, so OK pressed with Enter while the path still
  // has the keyboard saves what was typed.
  connect(m_file, &QLineEdit::textEdited, this, &frmFileType::store);
  connect(m_default, &QCheckBox::clicked, this, &frmFileType::store);
  // activated, clicked and textEdited fire only on user action, not when showRecord sets the
  // widgets.
  connect(m_type, qOverload<int>(&QComboBox::activated), this, &frmFileType::store);
  connect(m_browse, &QToolButton::clicked, this, &frmFileType::browse);
  connect(ok, &QPushButton::clicked, this, &frmFileType::save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(topicHelpFiles); });

  // setCurrentRow already triggers showRecord through the connection; the explicit call also
  // covers an empty list, disabling the fields.
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  showRecord();
  resize(560, 440);
}

void frmFileType::addRecord(const HelpFileRecord &record) {
  auto *item = new QListWidgetItem(record.name, m_list);
  // Makes the name editable in place.
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  item->setData(FileRole, record.file);
  item->setData(TypeRole, record.helpFor);
  item->setData(DefaultRole, record.useHelp);
}

QVector<HelpFileRecord> frmFileType::records() const {
  QVector<HelpFileRecord> list;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem *item = m_list->item(row);
    list.push_back({item->text(), item->data(FileRole).toString(), item->data(TypeRole).toInt(),
                    item->data(DefaultRole).toBool()});
  }
  return list;
}

void frmFileType::showRecord() {
  const QListWidgetItem *item = m_list->currentItem();
  const bool selected = item != nullptr;
  // While set, store ignores the widget updates below, so showing a row never rewrites it.
  m_showing = true;
  m_file->setText(selected ? item->data(FileRole).toString() : QString());
  m_default->setChecked(selected && item->data(DefaultRole).toBool());
  const int type = selected ? item->data(TypeRole).toInt() : 0;
  // A stored type outside the combo's range is shown as 0 without changing the row, for example
  // type 9 with five entries shows the first entry.
  m_type->setCurrentIndex(type >= 0 && type < m_type->count() ? type : 0);
  m_showing = false;
  for (QWidget *w : std::initializer_list<QWidget *>{m_file, m_browse, m_default}) w->setEnabled(selected);
  // A type only means something for a default help, so the combo follows the check box.
  m_type->setEnabled(selected && m_default->isChecked());
  m_remove->setEnabled(selected);
  // Up is disabled on the first row and Down on the last.
  m_up->setEnabled(selected && m_list->currentRow() > 0);
  m_down->setEnabled(selected && m_list->currentRow() < m_list->count() - 1);
}

void frmFileType::store() {
  QListWidgetItem *item = m_list->currentItem();
  if (!item || m_showing) return;
  item->setData(FileRole, m_file->text());
  item->setData(DefaultRole, m_default->isChecked());
  // The type of a record read with no valid one stays as it was until the user picks one.
  if (m_type->isEnabled() || sender() == m_type) item->setData(TypeRole, m_type->currentIndex());
  // Checking or clearing the box enables or disables the type at once.
  m_type->setEnabled(m_default->isChecked());
}

void frmFileType::newRecord() {
  // Refuses once the list holds kMaxHelpFiles rows.
  if (m_list->count() >= kMaxHelpFiles) {
    Prompt(QStringLiteral("The count of Helpfiles must not exceed 255."), PromptIcon::Critical);
    return;
  }
  // A new record starts with a placeholder name, no path, type 0 and no default flag.
  addRecord({QStringLiteral("New Help"), QString(), 0, false});
  QListWidgetItem *item = m_list->item(m_list->count() - 1);
  m_list->setCurrentItem(item);
  m_list->scrollToItem(item);
  // Opens the name editor straight away; setCurrentItem has already shown the empty record through
  // showRecord.
  m_list->editItem(item);
}

void frmFileType::removeRecord() {
  // takeItem detaches the current row, which is then deleted, and showRecord refreshes the fields
  // for whichever row becomes current.
  delete m_list->takeItem(m_list->currentRow());
  showRecord();
}

void frmFileType::moveRecord(int by) { MoveCurrentEntry(m_list, by); }

void frmFileType::browse() {
  CdlgEx dialog;
  dialog.hOwner = this;
  dialog.DialogTitle = QStringLiteral("Browse");
  dialog.Filter = QStringLiteral(
      "Helpfiles (*.hlp;*.chm)|*.hlp;*.chm|HTML Documents (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*");
  dialog.DefaultExt = QStringLiteral("hlp");
  dialog.Filename = m_file->text();
  dialog.ShowOpen();
  // An empty name after the dialog leaves the path as it was.
  if (dialog.Filename.isEmpty()) return;
  m_file->setText(dialog.Filename);
  // setText does not emit textEdited, so the new path is stored explicitly.
  store();
}

void frmFileType::showListMenu(const QPoint &at) {
  QMenu menu(this);
  QAction *edit = menu.addAction(QStringLiteral("Edit"));
  edit->setEnabled(m_list->currentItem() != nullptr);
  // Opens the in-place name editor of the current row.
  connect(edit, &QAction::triggered, this, [this] { m_list->editItem(m_list->currentItem()); });
  menu.addAction(QStringLiteral("New"), this, &frmFileType::newRecord);
  // Shares the toolbar's actions, so their enabled state is the same in both places.
  menu.addAction(m_up);
  menu.addAction(m_down);
  menu.addAction(m_remove);
  // The request gives a point in the list's viewport, which is mapped to the screen for exec.
  menu.exec(m_list->viewport()->mapToGlobal(at));
}

void frmFileType::save() {
  Procedure proc(kModule, QStringLiteral("cmdOK_Click"));
  // The wait cursor is restored after the write whether or not it succeeded.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool saved = false;
  proc.step([&] {
    FileError error;
    saved = WriteHelpFiles(profileHelpFilesPath(), records(), &error);
    if (!saved)
      Prompt(QStringLiteral("Can't write the list of help files.") +
                 QStringLiteral("\n    Errordescription: ") + error.description,
             PromptIcon::Exclamation);
  });
  QApplication::restoreOverrideCursor();
  // On failure the dialog stays open with its edits, so the user can try again or cancel.
  if (saved) accept();
}

}  // namespace qv
