/*
 * Keeps a tool window beside the document that lists the document's anchor targets and in-page
 * references. Each appears in a page-order list and a sorted list, and the two share one grid
 * cell; the Sort boxes choose which list of a pair is visible and are kept in the settings.
 * Clicking a reference proposes a name start tag for a new target, and clicking a target proposes
 * an href start tag for a new reference. Insert wraps the document text in that tag and </A>.
 * Refresh rebuilds all four lists, and closing saves the Sort boxes and frees the window.
 */
#include "markupdialogs/frmtargets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialoghelp.h"
#include "core/errorreport.h"
#include "core/helptopics.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "html/entities.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/linkmarkup.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmTargets");

}  // namespace

frmTargets::frmTargets(DocumentInsertion &document)
    : QDialog(document.dialogOwner(), Qt::Tool), m_document(document) {
  setObjectName(QStringLiteral("frmTargets"));
  setWindowTitle(QStringLiteral("All Targets"));

  const auto list = [this](const char *name) {
    auto *l = new QListWidget(this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  m_references = list("lstReference");
  m_referencesSorted = list("lstReferenceS");
  m_targets = list("lstTargets");
  m_targetsSorted = list("lstTargetsS");
  m_sortReferences = new QCheckBox(QStringLiteral("&Sort"), this);
  m_sortReferences->setObjectName(QStringLiteral("chkSort1"));
  m_sortTargets = new QCheckBox(QStringLiteral("S&ort"), this);
  m_sortTargets->setObjectName(QStringLiteral("chkSort2"));
  m_newReference = new QLineEdit(this);
  m_newReference->setObjectName(QStringLiteral("txtNewRef"));
  m_newTarget = new QLineEdit(this);
  m_newTarget->setObjectName(QStringLiteral("txtNewTarget"));
  auto *insertReference = new QPushButton(QStringLiteral("&Insert"), this);
  insertReference->setObjectName(QStringLiteral("cmdInsertR"));
  auto *insertTarget = new QPushButton(QStringLiteral("Inser&t"), this);
  insertTarget->setObjectName(QStringLiteral("cmdInsertT"));
  auto *refreshButton = new QPushButton(QStringLiteral("&Refresh"), this);
  refreshButton->setObjectName(QStringLiteral("cmdRefresh"));
  auto *closeButton = new QPushButton(QStringLiteral("C&lose"), this);
  closeButton->setObjectName(QStringLiteral("cmdClose"));
  auto *help = new QPushButton(QStringLiteral("&Help"), this);

  auto *grid = new QGridLayout;
  const auto column = [&](int c, const char *caption, QListWidget *plain, QListWidget *sorted,
                          QCheckBox *sort, const char *newCaption, QLineEdit *box,
                          QPushButton *insertButton) {
    auto *label = new QLabel(QLatin1String(caption), this);
    label->setBuddy(plain);
    auto *head = new QHBoxLayout;
    head->addWidget(label);
    head->addStretch();
    head->addWidget(sort);
    grid->addLayout(head, 0, c);
    grid->addWidget(plain, 1, c);
    // The plain and sorted lists share this cell. showSorted keeps exactly one of them visible.
    grid->addWidget(sorted, 1, c);
    auto *newLabel = new QLabel(QLatin1String(newCaption), this);
    newLabel->setBuddy(box);
    grid->addWidget(newLabel, 2, c);
    auto *row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(insertButton);
    grid->addLayout(row, 3, c);
  };
  column(0, "&Referen&ces:", m_references, m_referencesSorted, m_sortReferences,
         "New &Reference:", m_newReference, insertReference);
  column(1, "Tar&gets:", m_targets, m_targetsSorted, m_sortTargets, "Ne&w Target:", m_newTarget,
         insertTarget);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(refreshButton);
  buttons->addWidget(closeButton);
  buttons->addWidget(help);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  resize(520, 320);

  for (QListWidget *l : {m_references, m_referencesSorted})
    connect(l, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
      // Both lists of a pair give the same proposal, so a click works in either sort order.
      m_newTarget->setText(targetStartTag(item->text(), m_document.lowerCaseTags()));
    });
  for (QListWidget *l : {m_targets, m_targetsSorted})
    connect(l, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
      m_newReference->setText(referenceStartTag(item->text(), m_document.lowerCaseTags()));
    });
  connect(m_sortReferences, &QCheckBox::toggled, this, &frmTargets::showSorted);
  connect(m_sortTargets, &QCheckBox::toggled, this, &frmTargets::showSorted);
  connect(insertReference, &QPushButton::clicked, this, [this] { insert(m_newReference); });
  connect(insertTarget, &QPushButton::clicked, this, [this] { insert(m_newTarget); });
  connect(refreshButton, &QPushButton::clicked, this, &frmTargets::refresh);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(this, topicTargets); });
  UseDialogHelp(this, topicTargets);

  Procedure proc(kModule, QStringLiteral("frmTargets"));
  proc.step([&] {
    // The saved Sort choices are restored before the first showSorted.
    m_sortReferences->setChecked(keys::SortReferences.flag());
    m_sortTargets->setChecked(keys::SortTargets.flag());
  });
  // Called directly because setChecked(false) on an unchecked box emits no toggled signal, which
  // would leave both lists of a pair showing.
  showSorted();
  // The lists are filled once at opening. Later edits to the document show up only after Refresh.
  refresh();
}

// Callers get whichever list is visible, so its rows match what the user sees.
QListWidget *frmTargets::targets() const { return m_sortTargets->isChecked() ? m_targetsSorted : m_targets; }
QListWidget *frmTargets::references() const {
  return m_sortReferences->isChecked() ? m_referencesSorted : m_references;
}

void frmTargets::showSorted() {
  m_references->setVisible(!m_sortReferences->isChecked());
  m_referencesSorted->setVisible(m_sortReferences->isChecked());
  m_targets->setVisible(!m_sortTargets->isChecked());
  m_targetsSorted->setVisible(m_sortTargets->isChecked());
}

void frmTargets::refresh() {
  Procedure proc(kModule, QStringLiteral("refresh"));
  BusyPointer busy;
  // All four lists are cleared first, so without a document the window shows empty lists rather
  // than a previous page's entries.
  for (QListWidget *l : {m_references, m_referencesSorted, m_targets, m_targetsSorted}) l->clear();
  if (!m_document.hasDocument()) return;
  PageTargets found;
  proc.step([&] { found = pageTargets(m_document.text()); });
  m_targets->addItems(found.targets);
  // The sorted copies come from the same results, so each pair holds the same entries in two
  // orders.
  m_targetsSorted->addItems(sortedTargets(found.targets));
  m_references->addItems(found.references);
  m_referencesSorted->addItems(sortedTargets(found.references));
}

void frmTargets::insert(QLineEdit *box) {
  // An empty box inserts nothing.
  if (box->text().isEmpty()) return;
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("insert"));
  // The whole tag text, not just the name, goes through the entity conversion when the document
  // asks for it.
  const QString open = m_document.convertsSpecialCharacters() ? SC2HTM(box->text(), true) : box->text();
  // The start tag from the box and a fixed "</A>" are handed to wrap together with the user's tag
  // case.
  proc.step([&] { m_document.wrap(open, QStringLiteral("</A>"), m_document.userTagCase()); });
}

void frmTargets::done(int result) {
  // Close, the close box and Esc all end here.
  keys::SortReferences.write(m_sortReferences->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  keys::SortTargets.write(m_sortTargets->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  QDialog::done(result);
  // The window deletes itself after closing, so no caller may keep its pointer past done.
  deleteLater();
}

}  // namespace qv
