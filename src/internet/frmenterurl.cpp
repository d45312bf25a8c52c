/*
 * A dialog that asks for an address to open and, optionally, a file to save the page to, with two
 * helpers that fill the address: links read from a bookmark HTML file into a list, and the address
 * in an Internet Shortcut file. Open stays disabled until the address field has text; open()
 * checks the save name and then accepts, and the caller reads address(), saveToFile() and
 * saveAs(). The bookmark group stays hidden until a bookmark file is read, and then the dialog
 * grows from the small to the large height and is centred again.
 */
#include "internet/frmenterurl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "controls/xcdlg.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "html/cp1252.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/linkmarkup.h"

namespace qv {

namespace {
constexpr int kHelpTopic = 57;
// Heights in twips for the dialog without and with the bookmark list; fitHeight converts them to
// pixels and never goes below the layout's size hint.
constexpr long kSmallHeight = 3000;
constexpr long kLargeHeight = 6150;
const QString kCrLf = QStringLiteral("\r\n");

// A file that cannot be opened yields empty bytes, so a shortcut leaves the address unchanged and
// a bookmark file gives an empty list, with no error shown.
QByteArray fileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

frmEnterURL::frmEnterURL(QWidget *owner, DocumentInsertion *insertion, ProjectTest inProject)
    : QDialog(owner), m_insertion(insertion), m_inProject(std::move(inProject)) {
  setObjectName(QStringLiteral("frmEnterURL"));
  setWindowTitle(QStringLiteral("Open URL"));

  auto *fields = new QGridLayout;
  m_txtAddress = new QLineEdit(this);
  m_txtAddress->setObjectName(QStringLiteral("txtAddress"));
  m_txtAddress->setMinimumWidth(360);
  auto *addressLabel = new QLabel(QStringLiteral("&Address:"), this);
  addressLabel->setBuddy(m_txtAddress);
  fields->addWidget(addressLabel, 0, 0);
  fields->addWidget(m_txtAddress, 0, 1, 1, 2);
  m_chkSave = new QCheckBox(QStringLiteral("Save to &local system"), this);
  m_chkSave->setObjectName(QStringLiteral("chkSave"));
  fields->addWidget(m_chkSave, 1, 1, 1, 2);
  m_txtSaveAs = new QLineEdit(this);
  m_txtSaveAs->setObjectName(QStringLiteral("txtSaveAs"));
  auto *saveLabel = new QLabel(QStringLiteral("&Filename:"), this);
  saveLabel->setBuddy(m_txtSaveAs);
  m_cmdBrowse = chooserButton(QStringLiteral("cmdBrowse"), QStringLiteral("Save as"), false, this);
  fields->addWidget(saveLabel, 2, 0);
  fields->addWidget(m_txtSaveAs, 2, 1);
  fields->addWidget(m_cmdBrowse, 2, 2);

  auto *buttons = new QVBoxLayout;
  m_cmdOpen = new QPushButton(QStringLiteral("Open"), this);
  m_cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
  m_cmdOpen->setDefault(true);
  // Enabled by textChanged for any non-empty raw text; blanks alone enable it, and open() then
  // ignores the trimmed empty address.
  m_cmdOpen->setEnabled(false);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  auto *help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("cmdHelp"));
  auto *ns = new QPushButton(QStringLiteral("&NS Bookmark"), this);
  ns->setObjectName(QStringLiteral("cmdNS"));
  auto *ie = new QPushButton(QStringLiteral("&IE Favoriten"), this);
  ie->setObjectName(QStringLiteral("cmdIE"));
  for (QPushButton *button : {m_cmdOpen, cancel, help}) buttons->addWidget(button);
  buttons->addStretch();
  for (QPushButton *button : {ns, ie}) {
    // Not auto-default, so Enter always goes to Open and never opens a file chooser.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }

  m_frame = new QGroupBox(QStringLiteral("Netscape Bookmarks"), this);
  m_frame->setObjectName(QStringLiteral("Frame1"));
  auto *frameLayout = new QVBoxLayout(m_frame);
  m_lblFileName = new QLabel(m_frame);
  m_lblFileName->setObjectName(QStringLiteral("lblFileName"));
  m_lstNSBookmark = new QListWidget(m_frame);
  m_lstNSBookmark->setObjectName(QStringLiteral("lstNSBookmark"));
  frameLayout->addWidget(m_lblFileName);
  frameLayout->addWidget(m_lstNSBookmark);
  m_frame->hide();

  auto *top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addLayout(buttons);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_frame, 1);

  connect(m_txtAddress, &QLineEdit::textChanged, this,
          [this](const QString &text) { m_cmdOpen->setEnabled(!text.isEmpty()); });
  // Typing a name ticks the box and clearing it unticks it; the box can still be ticked with no
  // name, which saveToFile treats as no save.
  connect(m_txtSaveAs, &QLineEdit::textChanged, this,
          [this](const QString &text) { m_chkSave->setChecked(!text.isEmpty()); });
  connect(m_cmdBrowse, &QToolButton::clicked, this, &frmEnterURL::browseSaveAs);
  connect(m_cmdOpen, &QPushButton::clicked, this, &frmEnterURL::open);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(this, kHelpTopic); });
  connect(ns, &QPushButton::clicked, this, &frmEnterURL::chooseBookmarks);
  connect(ie, &QPushButton::clicked, this, &frmEnterURL::chooseShortcut);
  connect(m_lstNSBookmark, &QListWidget::currentRowChanged, this, &frmEnterURL::bookmarkChosen);
  fitHeight(kSmallHeight);
}

QString frmEnterURL::address() const { return m_txtAddress->text().trimmed(); }
// Both are needed: a ticked box with an empty name means no file.
bool frmEnterURL::saveToFile() const { return m_chkSave->isChecked() && !saveAs().isEmpty(); }
QString frmEnterURL::saveAs() const { return m_txtSaveAs->text().trimmed(); }

// Activating the layout first makes sizeHint count the bookmark group just shown; the width never
// shrinks, and the size is fixed so the user cannot resize the dialog.
void frmEnterURL::fitHeight(long twips) {
  layout()->activate();
  const int height = qMax(TwipsToPixels(twips), sizeHint().height());
  setFixedSize(qMax(width(), sizeHint().width()), height);
}

// The document's folder when its name is an absolute path, else the home folder, so a document
// without such a name still gets a starting place.
QString frmEnterURL::startFolder() const {
  const QString file = m_insertion && m_insertion->hasDocument() ? m_insertion->fileName() : QString();
  if (!file.isEmpty() && QFileInfo(file).isAbsolute()) return QFileInfo(file).absolutePath();
  return QDir::homePath();
}

// A name already in the project is refused and leaves the field as it was; an accepted name is
// remembered in m_confirmed, because the save dialog has already asked about overwriting it.
void frmEnterURL::browseSaveAs() {
  const FileChoice choice = DLG_Save(
      this, QStringLiteral("HTML Dateien (*.htm)|*.htm|All Files (*)|*"), saveAs(), QStringLiteral("htm"),
      ofn::OverwritePrompt | ofn::HideReadOnly, QStringLiteral("Save as"), 1, startFolder());
  if (!choice.chosen) return;
  if (m_inProject && m_inProject(choice.fileName)) {
    Prompt(QStringLiteral("There is already a file with this name in the project.") + kCrLf +
               QStringLiteral("Choose an other name, or remove this file from the project."),
           PromptIcon::Critical);
    return;
  }
  m_confirmed = choice.fileName;
  m_txtSaveAs->setText(choice.fileName);
}

void frmEnterURL::chooseShortcut() {
  const FileChoice choice = DLG_Open(this, QStringLiteral("Internet Shortcuts (*.url)|*.url|All Files (*)|*"),
                                     QString(), QStringLiteral("url"), ofn::FileMustExist | ofn::HideReadOnly,
                                     QStringLiteral("Internet Shortcut"), 1, startFolder());
  if (choice.chosen) readShortcutFile(choice.fileName);
}

void frmEnterURL::readShortcutFile(const QString &path) {
  // An empty result leaves whatever address was there.
  const QString url = internetShortcutUrl(fileBytes(path));
  if (!url.isEmpty()) m_txtAddress->setText(url);
}

void frmEnterURL::chooseBookmarks() {
  const FileChoice choice =
      DLG_Open(this, QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*)|*"), QString(),
               QStringLiteral("htm"), ofn::FileMustExist | ofn::HideReadOnly, QStringLiteral("Bookmarkfile"),
               1, startFolder());
  if (choice.chosen) readBookmarkFile(choice.fileName);
}

// Row i of the list is m_bookmarks[i], which bookmarkChosen relies on; both are cleared first, so
// a second file replaces the first.
void frmEnterURL::readBookmarkFile(const QString &path) {
  BusyPointer busy;
  m_bookmarkFile = path;
  m_lblFileName->setText(path);
  m_bookmarks.clear();
  // A bookmark file lists pages, never search results: nothing to ask.
  paLinks(DecodePageBytes(fileBytes(path)), QStringLiteral("HREF"), m_bookmarks, [] { return false; });
  m_lstNSBookmark->clear();
  for (const LinkRecord &link : m_bookmarks) m_lstNSBookmark->addItem(link.caption);
  m_frame->show();
  fitHeight(kLargeHeight);
  if (QWidget *owner = parentWidget()) {
    const QRect main = owner->window()->frameGeometry();
    // Centred on the owner's window: with a frame at left 100 and width 800 and a dialog 400 wide,
    // x is 100 + 400 - 200 = 300.
    move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
  }
}

void frmEnterURL::bookmarkChosen(int row) {
  // Clearing the list reports row -1, which lands here and changes nothing.
  if (row < 0 || row >= int(m_bookmarks.size())) return;
  const QString link = m_bookmarks.at(size_t(row)).address;
  // A link that starts with "#" points into the bookmark file itself, so the file's own address,
  // taken relative to the open document when there is one, is put in front of it.
  if (link.startsWith(QLatin1Char('#'))) {
    const QString from = m_insertion && m_insertion->hasDocument() ? m_insertion->fileName() : QString();
    m_txtAddress->setText(File2URL(m_bookmarkFile, from, true) + link);
  } else {
    m_txtAddress->setText(link);
  }
}

// Every refusal returns with the dialog still open and focus on the file name, so the user can
// correct it.
void frmEnterURL::open() {
  if (address().isEmpty()) return;
  if (m_chkSave->isChecked()) {
    const QString name = saveAs();
    // A name without its folder would land wherever the program happens to stand.
    if (name.isEmpty() || !QDir::isAbsolutePath(name)) {
      Prompt(QStringLiteral("Please give the file name with its full path, for example ") + QDir::homePath() +
                 QStringLiteral("/page.htm."),
             PromptIcon::Exclamation);
      m_txtSaveAs->setFocus();
      return;
    }
    if (m_inProject && m_inProject(name)) {
      Prompt(QStringLiteral("There is already a file with this name in the project.") + kCrLf +
                 QStringLiteral("Choose an other name, or remove this file from the project."),
             PromptIcon::Critical);
      m_txtSaveAs->setFocus();
      return;
    }
    // A name already confirmed through Browse is not asked about twice; any answer other than Yes
    // keeps the dialog open.
    if (name != m_confirmed && QFileInfo::exists(name) &&
        Prompt(QStringLiteral("The file '") + name + QStringLiteral("' already exists.") + kCrLf +
                   QStringLiteral("Do you want to replace it?"),
               PromptIcon::Exclamation, PromptButtons::YesNo, 1) != PromptAnswer::Yes) {
      m_txtSaveAs->setFocus();
      return;
    }
  }
  // m_cancel is cleared only on this path, so every other way of closing leaves it as it was.
  m_cancel = false;
  accept();
}

}  // namespace qv
