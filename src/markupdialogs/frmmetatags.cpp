/*
 * Builds META elements one at a time and inserts them all together before the end of the
 * document's head. The two radio buttons choose http-equiv or name, and the choice reloads the
 * name list from a config file. Choosing or typing a name runs propose(), which fills either a
 * free value text or a value list shown in the same place. Add turns the current name and value
 * into element text in a sorted list. OK joins the list into one block and places it into the
 * document. The toolbar and the context menu share the enabled states that updateButtons() sets.
 */
#include "markupdialogs/frmmetatags.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/helptopics.h"
#include "core/settingkeys.h"
#include "core/version.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/metatags.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMetaTags");

// For example, "metae.txt" becomes programDir followed by "config/metae.txt".
QString configFile(const char *name) {
  return appPaths().programDir + QStringLiteral("config/") + QLatin1String(name);
}

// Elements written before and after the user switched the lower-case option stay in one
// alphabetical order.
class MetaListItem : public QListWidgetItem {
 public:
  explicit MetaListItem(const QString &text) : QListWidgetItem(text) {}
  // Sorting in the list uses this comparison. It ignores case, so "<META NAME=..." and "<meta
  // name=..." are ordered by their letters alone.
  bool operator<(const QListWidgetItem &other) const override {
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
  }
};

// The version parts from kVersion go to metaGenerator(). A part missing from the string reads as
// 0.
QString generator() {
  const QVersionNumber v = QVersionNumber::fromString(QLatin1String(kVersion));
  return metaGenerator(v.majorVersion(), v.minorVersion(), v.microVersion());
}
}  // namespace

frmMetaTags::frmMetaTags(DocumentInsertion &document)
    : QDialog(document.dialogOwner()), m_document(document) {
  setObjectName(QStringLiteral("frmMetaTags"));
  setWindowTitle(QStringLiteral("Metatags"));
  // The busy pointer lives until the constructor returns, which covers the config file reads in
  // fillNames() and propose().
  std::optional<BusyPointer> busy(std::in_place);

  auto *kinds = new QGroupBox(this);
  m_httpEquiv = new QRadioButton(QStringLiteral("&http-equiv"), kinds);
  m_httpEquiv->setObjectName(QStringLiteral("optMetaType0"));
  m_httpEquiv->setChecked(true);
  m_name = new QRadioButton(QStringLiteral("&name"), kinds);
  m_name->setObjectName(QStringLiteral("optMetaType1"));
  auto *kindRow = new QHBoxLayout(kinds);
  kindRow->addWidget(m_httpEquiv);
  kindRow->addWidget(m_name);
  kindRow->addStretch();

  auto *nameLabel = new QLabel(QStringLiteral("Na&me:"), this);
  m_names = new QComboBox(this);
  m_names->setObjectName(QStringLiteral("cboMetaName"));
  m_names->setEditable(true);
  // NoInsert keeps typed names out of the list, so the list holds only what the config file gave.
  m_names->setInsertPolicy(QComboBox::NoInsert);
  nameLabel->setBuddy(m_names);
  m_valueLabel = new QLabel(QStringLiteral("&Value:"), this);
  m_value = new QLineEdit(this);
  m_value->setObjectName(QStringLiteral("txtMetaContent"));
  m_values = new QComboBox(this);
  m_values->setObjectName(QStringLiteral("cboMetaChoose"));
  m_values->setEditable(true);
  m_values->setInsertPolicy(QComboBox::NoInsert);
  // The list takes the text's place: same spot, same width.
  m_valueStack = new QStackedLayout;
  m_valueStack->addWidget(m_value);
  m_valueStack->addWidget(m_values);
  // This buddy matches the text field, which is the stack's first and initially shown widget.
  m_valueLabel->setBuddy(m_value);

  auto *listLabel = new QLabel(QStringLiteral("Metatags:"), this);
  m_tools = new QToolBar(this);
  m_tools->setObjectName(QStringLiteral("tbMetaTag"));
  m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_new = m_tools->addAction(QStringLiteral("Add"));
  m_new->setObjectName(QStringLiteral("New"));
  m_remove = m_tools->addAction(QStringLiteral("Remove"));
  m_remove->setObjectName(QStringLiteral("Remove"));
  m_removeAll = m_tools->addAction(QStringLiteral("Remove all"));
  m_removeAll->setObjectName(QStringLiteral("RemoveAll"));
  m_new->setToolTip(QStringLiteral("Add"));
  m_remove->setToolTip(QStringLiteral("Remove"));
  m_removeAll->setToolTip(QStringLiteral("Remove all"));
  // The buttons are in the Tab order, so a keyboard user can add an element.
  for (QAction *action : m_tools->actions())
    if (QWidget *button = m_tools->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lstMetaTags"));
  m_list->setSortingEnabled(true);
  // The Delete key reaches the list itself. Right clicks arrive at its viewport, so each one gets
  // its own filter.
  m_list->installEventFilter(this);
  m_list->viewport()->installEventFilter(this);
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("mnuMetaTags"));
  m_menuRemove = m_menu->addAction(QStringLiteral("Remove\tDel"));
  m_menuRemoveAll = m_menu->addAction(QStringLiteral("Remove all"));

  QDialogButtonBox *buttons =
      dialogButtons(this, Qt::Horizontal, topicMetaTags, [this] { insertIntoDocument(); });

  auto *fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(m_names, 0, 1);
  fields->addWidget(m_valueLabel, 1, 0);
  fields->addLayout(m_valueStack, 1, 1);
  auto *listRow = new QHBoxLayout;
  listRow->addWidget(listLabel);
  listRow->addStretch();
  listRow->addWidget(m_tools);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(kinds);
  layout->addLayout(fields);
  layout->addLayout(listRow);
  layout->addWidget(m_list, 1);
  layout->addWidget(buttons);
  resize(460, 360);

  // Only the button being turned on reloads, so one switch of kind reloads the names once, not
  // twice.
  connect(m_httpEquiv, &QRadioButton::toggled, this, [this](bool on) {
    if (on) fillNames();
  });
  connect(m_name, &QRadioButton::toggled, this, [this](bool on) {
    if (on) fillNames();
  });
  // Every change of the name text, typing included, runs propose() and replaces whatever value is
  // there.
  connect(m_names, &QComboBox::currentTextChanged, this, &frmMetaTags::propose);
  connect(m_new, &QAction::triggered, this, &frmMetaTags::addElement);
  connect(m_remove, &QAction::triggered, this, &frmMetaTags::removeElement);
  connect(m_removeAll, &QAction::triggered, this, &frmMetaTags::removeAll);
  connect(m_menuRemove, &QAction::triggered, this, &frmMetaTags::removeElement);
  connect(m_menuRemoveAll, &QAction::triggered, this, &frmMetaTags::removeAll);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &frmMetaTags::updateButtons);

  // Loads the http-equiv names, which match the checked default, and sets the first button states
  // for an empty list.
  fillNames();
  updateButtons();
}

void frmMetaTags::fillNames() {
  Procedure proc(kModule, QStringLiteral("fillNames"));
  proc.step([&] {
    m_names->clear();
    m_names->clearEditText();
    m_names->addItems(ReadComboLines(configFile(m_httpEquiv->isChecked() ? "metae.txt" : "metan.txt")));
    // After setCurrentIndex(-1) the edit text is cleared again, so no name is shown. propose()
    // then fills the value for an empty name.
    m_names->setCurrentIndex(-1);
    m_names->clearEditText();
    propose(QString());
  });
}

void frmMetaTags::propose(const QString &name) {
  Procedure proc(kModule, QStringLiteral("propose"));
  proc.step([&] {
    const MetaPersonal me{keys::OwnName.read(), keys::OwnEmail.read(), keys::Homepage.read()};
    // The proposal depends on the name, the user's own name, email and homepage settings, the
    // generator text and the current year.
    const MetaProposal p = metaProposal(name, me, generator(), QDate::currentDate().year());
    if (!p.list) {
      m_value->setText(p.value);
      showValueField(m_value);
      return;
    }
    m_values->clear();
    // The entries come either from the proposal itself or, when it names a list file, from that
    // config file.
    m_values->addItems(p.listFile.isEmpty() ? p.entries
                                            : ReadComboLines(configFile(p.listFile.toLatin1().constData())));
    // An empty list cannot select its first entry, so the proposed value is typed in instead.
    if (p.firstChosen && m_values->count() > 0)
      m_values->setCurrentIndex(0);
    else
      m_values->setEditText(p.value);
    showValueField(m_values);
  });
}

void frmMetaTags::showValueField(QWidget *field) {
  m_valueStack->setCurrentWidget(field);
  // The mnemonic leads to the field that is shown, not to the hidden one.
  m_valueLabel->setBuddy(field);
}

void frmMetaTags::addElement() {
  // The value is read from whichever widget the stack is showing.
  const QString value = m_valueStack->currentWidget() == m_values ? m_values->currentText() : m_value->text();
  const QString element = metaElement(m_httpEquiv->isChecked() ? MetaKind::HttpEquiv : MetaKind::Name,
                                      m_names->currentText(), value, m_document.lowerCaseTags());
  // The new item is placed by MetaListItem's order, because sorting is on. Adding the same name
  // and value twice gives two entries.
  m_list->addItem(new MetaListItem(element));
  updateButtons();
}

void frmMetaTags::removeElement() {
  // The Delete key calls this directly, so the same enabled state guards it as guards the button.
  if (!m_remove->isEnabled()) return;
  delete m_list->currentItem();
  updateButtons();
}

void frmMetaTags::removeAll() {
  m_list->clear();
  updateButtons();
}

void frmMetaTags::updateButtons() {
  // An item can stay current after its selection is cleared, so both conditions are checked.
  const bool selected = m_list->currentItem() && m_list->currentItem()->isSelected();
  m_remove->setEnabled(selected);
  m_menuRemove->setEnabled(selected);
  m_removeAll->setEnabled(m_list->count() > 0);
  m_menuRemoveAll->setEnabled(m_list->count() > 0);
}

bool frmMetaTags::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_list && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
    removeElement();
    // Returning true consumes the key, so the list does not handle Delete itself.
    return true;
  }
  if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
    const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
    // The entry under the pointer is selected first, so the menu acts on what was clicked.
    if (QListWidgetItem *item = m_list->itemAt(menuEvent->pos())) m_list->setCurrentItem(item);
    updateButtons();
    m_menu->popup(menuEvent->globalPos());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmMetaTags::insertIntoDocument() {
  Procedure proc(kModule, QStringLiteral("insertIntoDocument"));
  // With an empty list, OK closes the dialog and leaves the document untouched.
  if (m_list->count() == 0) {
    accept();
    return;
  }
  QStringList elements;
  // The elements are collected in the list's sorted order.
  for (int i = 0; i < m_list->count(); ++i) elements << m_list->item(i)->text();
  proc.step([&] { m_document.placeBeforeHeadEnd(metaBlock(elements), m_document.userTagCase(), false); });
  accept();
}

}  // namespace qv
