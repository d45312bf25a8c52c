/*
 * Lists the entries left from a run that did not end normally and lets the user restore or discard
 * any selection of them, as often as needed while the window is open. Each row keeps its index
 * into m_entries in Qt::UserRole. Rows can therefore be removed in any order, and remaining()
 * still maps the rows left back to their entries. The window accepts on its own once the last row
 * is gone; Close rejects it.
 */
#include "mainwindow/lifecycle/recoverydialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv {

RecoveryDialog::RecoveryDialog(const QList<Entry> &entries, Handler restore, Handler discard, QWidget *parent)
    : QDialog(parent),
      m_entries(entries),
      m_restoreHandler(std::move(restore)),
      m_discardHandler(std::move(discard)) {
  setObjectName(QStringLiteral("frmRecover"));
  setWindowTitle(QStringLiteral("Recover Unsaved Work"));
  auto *intro = new QLabel(
      QStringLiteral("Quorvel did not end normally last time. It kept the changes of these documents, which "
                     "had not been saved:"));
  intro->setWordWrap(true);

  m_list = new QTreeWidget;
  m_list->setObjectName(QStringLiteral("lstRecover"));
  m_list->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Kept at"), QStringLiteral("Size")});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setAccessibleName(QStringLiteral("Unsaved documents"));
  const QLocale locale;
  for (int i = 0; i < m_entries.size(); ++i) {
    const Entry &e = m_entries.at(i);
    // An untitled entry is shown with " (never saved)" after its name; the tooltip holds the plain
    // name.
    const QString name = e.entry.untitled ? e.entry.name + QStringLiteral(" (never saved)") : e.entry.name;
    auto *item =
        new QTreeWidgetItem(m_list, {name, locale.toString(e.entry.time.toLocalTime(), QLocale::ShortFormat),
                                     locale.formattedDataSize(e.size)});
    item->setData(0, Qt::UserRole, i);
    item->setToolTip(0, e.entry.name);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // Every row starts selected, so Restore at once acts on all of them.
    item->setSelected(true);
  }
  m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // With the last section not stretching, the name column alone takes the spare width and Size
  // stays as wide as its contents.
  m_list->header()->setStretchLastSection(false);
  // The first row becomes current without touching the selection, so all rows stay selected.
  if (m_list->topLevelItemCount() > 0)
    m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);

  auto *outro = new QLabel(QStringLiteral(
      "Restore opens the selected documents with their changes; a file on disk stays as it is "
      "until you save. Discard deletes the selected copies. Whatever is still listed when you close "
      "this window is kept and offered again at the next start."));
  outro->setWordWrap(true);

  auto *buttons = new QDialogButtonBox;
  m_restore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
  m_discard = buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
  QPushButton *close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  m_restore->setDefault(true);
  // The buttons act on the list and leave the window open for the rest.
  connect(m_restore, &QPushButton::clicked, this, [this] { act(m_restoreHandler); });
  connect(m_discard, &QPushButton::clicked, this, [this] { act(m_discardHandler); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, &RecoveryDialog::updateButtons);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(m_list, 1);
  layout->addWidget(outro);
  layout->addWidget(buttons);
  resize(620, 320);
  updateButtons();
}

// Reads the UserRole index of each row still listed; e.g. of entries 0, 1 and 2 with 0 and 2
// handled, only entry 1 is returned.
QList<RecoveryDialog::Entry> RecoveryDialog::remaining() const {
  QList<Entry> left;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    left << m_entries.at(m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
  return left;
}

void RecoveryDialog::act(const Handler &handler) {
  // The selection is copied before any row is deleted, because deleting a row changes what
  // selectedItems() returns.
  const QList<QTreeWidgetItem *> chosen = m_list->selectedItems();
  for (QTreeWidgetItem *item : chosen)
    if (handler && handler(m_entries.at(item->data(0, Qt::UserRole).toInt()))) delete item;
  if (m_list->topLevelItemCount() == 0) accept();
  updateButtons();
}

void RecoveryDialog::updateButtons() {
  // Restore and Discard are enabled only while at least one row is selected.
  const bool any = !m_list->selectedItems().isEmpty();
  m_restore->setEnabled(any);
  m_discard->setEnabled(any);
}

}  // namespace qv
