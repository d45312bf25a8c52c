/*
 * Dialog that gathers an external link or a jump button. A protocol combo box presets the address
 * prefix, the user types the rest, and link() returns the collected values as an ExternalLink. The
 * address can also come from an Internet shortcut file through readShortcut, or from a bookmark
 * page through readBookmarks. readBookmarks parses the page's links into m_links and lists their
 * captions; picking a row copies that bookmark's address and caption into the fields. List rows
 * and m_links share indexes, so the list is only ever filled from m_links.
 */
#include "markupdialogs/frmexternlink.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/helptopics.h"
#include "document/busypointer.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmExternLink");
}

frmExternLink::frmExternLink(QWidget *owner, const QString &selectedText, const QString &documentFile)
    : QDialog(owner), m_selectedText(selectedText), m_documentFile(documentFile) {
  setObjectName(QStringLiteral("frmExternLink"));
  setWindowTitle(QStringLiteral("Insert external Link"));

  m_protocol = new QComboBox(this);
  m_protocol->setObjectName(QStringLiteral("cboService"));
  m_protocol->addItems(linkProtocolCaptions());
  m_url = new QLineEdit(this);
  m_url->setObjectName(QStringLiteral("txtURL"));
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("txtName"));
  m_target = new QComboBox(this);
  m_target->setObjectName(QStringLiteral("cboTarget"));
  m_target->setEditable(true);
  m_target->addItems(
      {QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"), QStringLiteral("_top")});
  // The target list starts with no item chosen and an empty text, so link() returns no target
  // unless the user sets one.
  m_target->setCurrentIndex(-1);
  m_target->clearEditText();
  m_text = new QLineEdit(selectedText, this);
  m_text->setObjectName(QStringLiteral("txtDesc"));
  m_title = new QLineEdit(this);
  m_title->setObjectName(QStringLiteral("txtLinkTitle"));
  m_status = new QLineEdit(this);
  m_status->setObjectName(QStringLiteral("txtStatbar"));

  auto *form = new QFormLayout;
  const auto row = [&](const char *caption, QWidget *field) {
    auto *label = new QLabel(QLatin1String(caption), this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  row("&Protocoll:", m_protocol);
  row("&URL:", m_url);
  row("N&ame:", m_name);
  row("&Target:", m_target);
  row("D&isplayed Name:", m_text);
  row("T&itle:", m_title);
  row("&Statusbar:", m_status);

  auto *style = new QGroupBox(QStringLiteral("Style"), this);
  m_default = new QRadioButton(QStringLiteral("&Default"), style);
  m_default->setObjectName(QStringLiteral("optStyle0"));
  m_default->setChecked(true);
  m_button = new QRadioButton(QStringLiteral("B&utton"), style);
  m_button->setObjectName(QStringLiteral("optStyle1"));
  auto *styleRow = new QHBoxLayout(style);
  styleRow->addWidget(m_default);
  styleRow->addWidget(m_button);
  styleRow->addStretch();

  QDialogButtonBox *buttons = dialogButtons(this, Qt::Vertical, topicExternalLink);
  QPushButton *favourites = buttons->addButton(QStringLiteral("&IE Favoriten"), QDialogButtonBox::ActionRole);
  favourites->setObjectName(QStringLiteral("cmdIEFavorites"));
  QPushButton *bookmarks = buttons->addButton(QStringLiteral("&NS Bookmark"), QDialogButtonBox::ActionRole);
  bookmarks->setObjectName(QStringLiteral("cmdNSBookmark"));

  m_bookmarkFrame = new QGroupBox(QStringLiteral("Netscape Bookmarks"), this);
  m_bookmarkLabel = new QLabel(m_bookmarkFrame);
  m_bookmarkLabel->setObjectName(QStringLiteral("lblFileName"));
  m_bookmarks = new QListWidget(m_bookmarkFrame);
  m_bookmarks->setObjectName(QStringLiteral("lstNSBookmark"));
  auto *bookmarkLayout = new QVBoxLayout(m_bookmarkFrame);
  bookmarkLayout->addWidget(m_bookmarkLabel);
  bookmarkLayout->addWidget(m_bookmarks);
  m_bookmarkFrame->hide();

  auto *fields = new QVBoxLayout;
  fields->addLayout(form);
  fields->addWidget(style);
  auto *top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addWidget(buttons);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_bookmarkFrame, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_protocol, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmExternLink::chooseProtocol);
  connect(m_button, &QRadioButton::toggled, this, &frmExternLink::styleChanged);
  connect(favourites, &QPushButton::clicked, this, &frmExternLink::chooseShortcut);
  connect(bookmarks, &QPushButton::clicked, this, &frmExternLink::chooseBookmarkFile);
  connect(m_bookmarks, &QListWidget::currentRowChanged, this, &frmExternLink::chooseBookmark);
  // The items were added before the signal was connected, so this explicit call is what writes the
  // first protocol's prefix into the address.
  chooseProtocol(0);
  m_url->setFocus();
}

void frmExternLink::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The user goes on typing after the protocol, once the window has the keyboard.
  QTimer::singleShot(0, this, [this] {
    // The field is left with the caret after the prefix and nothing selected.
    m_url->deselect();
    m_url->end(false);
  });
}

// Changing the protocol replaces the whole address with the new prefix, so anything already typed
// is lost.
void frmExternLink::chooseProtocol(int index) { m_url->setText(linkProtocolPrefix(index)); }

void frmExternLink::styleChanged() {
  // A button has no name, status, title or target, so those fields are disabled while the button
  // style is chosen.
  const bool link = !m_button->isChecked();
  for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_status),
                         static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_target)})
    field->setEnabled(link);
}

ExternalLink frmExternLink::link() const {
  ExternalLink l;
  l.address = m_url->text();
  l.text = m_text->text();
  l.button = m_button->isChecked();
  // For a button these members stay empty, even if the disabled fields still hold text from before
  // the switch.
  if (!l.button) {
    l.name = m_name->text();
    l.title = m_title->text();
    l.target = m_target->currentText();
    l.status = m_status->text();
  }
  return l;
}

void frmExternLink::readShortcut(const QString &file) {
  Procedure proc(kModule, QStringLiteral("readShortcut"));
  proc.step([&] {
    QFile f(file);
    // A file that cannot be opened throws inside the step, before any field changes.
    if (!f.open(QIODevice::ReadOnly)) throw QvError(f.errorString(), errFileAccess);
    // At most 1 MiB of the file is read and handed to internetShortcutUrl.
    m_url->setText(internetShortcutUrl(f.read(1024 * 1024)));
    // The shortcut's file name without its extension becomes the displayed name, but only when
    // that field is blank.
    if (m_text->text().trimmed().isEmpty()) m_text->setText(QFileInfo(file).completeBaseName());
  });
}

void frmExternLink::chooseShortcut() {
  // There is no Favorites folder here: the chooser starts in the user's home folder.
  const FileChoice choice =
      DLG_Open(this, QStringLiteral("Internet Shortcuts (*.url)|*.url|All Files (*.*)|*.*"), QString(),
               QStringLiteral("url"), ofn::HideReadOnly, QStringLiteral("Insert Link"), 1, QDir::homePath());
  if (choice.chosen) readShortcut(choice.fileName);
}

void frmExternLink::readBookmarks(const QString &file) {
  Procedure proc(kModule, QStringLiteral("readBookmarks"));
  BusyPointer busy;
  m_bookmarkFile = file;
  m_bookmarkLabel->setText(file);
  // The list and m_links are both emptied first, so a failed parse leaves both empty and their
  // rows still match.
  m_bookmarks->clear();
  m_links.clear();
  proc.step([&] {
    // No marker: the addresses of "HREF", then those of "SRC".
    ParseLinks(m_links, file, QString(), QString());
  });
  QStringList captions;
  captions.reserve(int(m_links.size()));
  for (const LinkRecord &l : m_links) captions << l.caption;
  // Signals are blocked while the list fills, so adding the items does not call chooseBookmark and
  // overwrite the address.
  m_bookmarks->blockSignals(true);
  m_bookmarks->addItems(captions);
  m_bookmarks->blockSignals(false);
  m_bookmarkFrame->show();
}

void frmExternLink::chooseBookmarkFile() {
  // No browser keeps a registered bookmark folder here: the chooser starts in the home folder.
  const FileChoice choice =
      DLG_Open(this, QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"), QString(),
               QStringLiteral("htm"), ofn::HideReadOnly, QStringLiteral("Insert Link"), 1, QDir::homePath());
  if (choice.chosen) readBookmarks(choice.fileName);
}

void frmExternLink::chooseBookmark(int row) {
  // Row -1 (no current row, as after clearing) and rows beyond m_links are ignored.
  if (row < 0 || row >= int(m_links.size())) return;
  const LinkRecord &bookmark = m_links[size_t(row)];
  // bookmarkAddress receives the bookmark file and the document file along with the stored
  // address.
  m_url->setText(bookmarkAddress(bookmark.address, m_bookmarkFile, m_documentFile));
  // The caption replaces the displayed name unless the field still holds the selected text.
  // Example: with the selection "Home" still in the field, it stays; an empty field, a typed text
  // or an earlier caption is replaced.
  if (m_text->text().isEmpty() || m_text->text() != m_selectedText) m_text->setText(bookmark.caption);
}

}  // namespace qv
