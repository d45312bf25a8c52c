/*
 * A file chooser over one folder, used for page templates, for script pieces and for saving a
 * document as a template. It lists the folder's files as icons and can preview the chosen file as
 * plain text or as a rendered page. A menu, reached from the Edit button or a right-click, offers
 * open, preview, rename, delete and a default-template mark. Two flags set the mode: the save flag
 * shows a name field and hides open and preview, and the template flag turns on default-template
 * handling. fill rebuilds the list after every change on disk. done records the size and whether
 * the dialog was cancelled, and chooseTemplate, chooseScript and saveAsTemplate read that
 * afterwards.
 */
#include "newpages/frmnewfromtemplate.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/apppaths.h"
#include "core/desktop.h"
#include "core/errorreport.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "document/documentinsertion.h"
#include "document/webdoc.h"

namespace qv {

namespace {
// The module name given to every Procedure in this file.
const QString kModule = QStringLiteral("frmNewFromTemplate");
// The extra height of the name field in the save mode, in twips.
constexpr long kNameFieldTwips = 735;

// The folder name is appended without a separator, so programDir must end with one.
QString templatesFolder() { return appPaths().programDir + QStringLiteral("Templates"); }
}  // namespace

// saveDialog and templateMode are stored as m_save and m_templates; the whole dialog branches on
// them.
frmNewFromTemplate::frmNewFromTemplate(QWidget *owner, const QString &folder, bool saveDialog,
                                       bool templateMode, const QString &caption)
    : QDialog(owner), m_folder(folder), m_save(saveDialog), m_templates(templateMode) {
  setObjectName(QStringLiteral("frmNewFromTemplate"));
  setWindowTitle(caption);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lvTemplate"));
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(32, 32));
  m_list->setGridSize(QSize(96, 64));
  m_list->setResizeMode(QListView::Adjust);
  m_list->setMovement(QListView::Static);
  m_list->setWordWrap(true);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  // Users cannot edit names by clicking; the Rename action starts editing explicitly through
  // editItem.
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("txtPreview"));
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_page = new webDoc(this);
  m_page->setObjectName(QStringLiteral("webPreview"));
  m_page->setOffline(true);
  // The stack holds the list, the text preview and the page preview, and the code switches between
  // them with setCurrentWidget.
  m_views = new QStackedWidget(this);
  m_views->addWidget(m_list);
  m_views->addWidget(m_text);
  m_views->addWidget(m_page);

  m_edit = new QPushButton(QStringLiteral("Edit"), this);
  m_edit->setObjectName(QStringLiteral("cmdEdit"));
  m_hidePreview = new QPushButton(QStringLiteral("No Preview"), this);
  m_hidePreview->setObjectName(QStringLiteral("cmdHidePrev"));
  // This button appears only while a preview is showing.
  m_hidePreview->hide();
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("cmdOK"));
  m_ok->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  // Only OK stays a default button, so Enter accepts the dialog even when another button has
  // focus.
  for (QPushButton *b : {m_edit, m_hidePreview, cancel}) b->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(m_edit);
  buttons->addWidget(m_hidePreview);
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);

  auto *nameLabel = new QLabel(QStringLiteral("Name:"), this);
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("txtFileName"));
  nameLabel->setBuddy(m_name);
  auto *nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(m_name, 1);
  // The name row exists in every mode but is visible only when saving.
  nameLabel->setVisible(m_save);
  m_name->setVisible(m_save);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_views, 1);
  layout->addLayout(buttons);
  layout->addLayout(nameRow);

  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("mnuMenu"));
  QAction *open = m_menu->addAction(QStringLiteral("Open"));
  QFont bold = open->font();
  bold.setBold(true);
  open->setFont(bold);
  QAction *openSeparator = m_menu->addSeparator();
  QAction *previewPageItem = m_menu->addAction(QStringLiteral("Preview HTML"));
  QAction *previewTextItem = m_menu->addAction(QStringLiteral("Preview Text"));
  QAction *rename = m_menu->addAction(QStringLiteral("Rename"));
  QAction *remove = m_menu->addAction(QStringLiteral("Delete"));
  // In template mode this item is a checkable "As Default". In script mode it reads "More
  // Scripts", and the handler below ignores it.
  m_default = m_menu->addAction(m_templates ? QStringLiteral("As Default") : QStringLiteral("More Scripts"));
  m_default->setCheckable(m_templates);
  for (QAction *a : {open, openSeparator, previewPageItem, previewTextItem}) a->setVisible(!m_save);
  // Because the action is added to the list with a widget-and-children context, the Delete key
  // works while the list has focus.
  remove->setShortcut(QKeySequence::Delete);
  remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  m_list->addAction(remove);

  connect(open, &QAction::triggered, this, &QDialog::accept);
  connect(previewPageItem, &QAction::triggered, this, &frmNewFromTemplate::previewPage);
  connect(previewTextItem, &QAction::triggered, this, &frmNewFromTemplate::previewText);
  // Renaming refuses the default template, using an exact-case match. Otherwise it keeps the old
  // name in m_renaming and starts editing the item in place.
  connect(rename, &QAction::triggered, this, [this] {
    QListWidgetItem *item = m_list->currentItem();
    if (!item) return;
    if (m_templates && item->text() == defaultName()) {
      Prompt(QStringLiteral("This is the current Default Template and con not be renamed."),
             PromptIcon::Critical);
      return;
    }
    m_renaming = item->text();
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_list->setFocus();
    m_list->editItem(item);
  });
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    // itemChanged also fires for changes that are not renames; these are ignored unless a rename
    // is under way and the text really changed.
    if (m_renaming.isEmpty() || item->text() == m_renaming) return;
    const QString newName = item->text();
    // The old text is put back with signals blocked so this handler does not run again.
    // renameSelected then renames the file and refills the list, which shows the new name only if
    // the rename worked.
    const QSignalBlocker quiet(m_list);
    item->setText(m_renaming);
    renameSelected(newName);
  });
  connect(remove, &QAction::triggered, this, &frmNewFromTemplate::deleteSelected);
  connect(m_default, &QAction::triggered, this, [this] {
    if (m_templates) makeDefault();
  });
  // The check mark is worked out again each time the menu opens, with a case-insensitive
  // comparison against the stored default.
  connect(m_menu, &QMenu::aboutToShow, this, [this] {
    if (m_templates)
      m_default->setChecked(m_list->currentItem() &&
                            m_list->currentItem()->text().toLower() == defaultName().toLower());
  });
  // The menu opens just below the Edit button.
  connect(m_edit, &QPushButton::clicked, this,
          [this] { m_menu->popup(m_edit->mapToGlobal(QPoint(0, m_edit->height()))); });
  connect(m_list, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint &pos) { m_menu->popup(m_list->viewport()->mapToGlobal(pos)); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // In save mode, picking a file copies its name into the name field, ready to be overwritten.
  connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
    if (m_save && item) m_name->setText(item->text());
  });
  connect(m_hidePreview, &QPushButton::clicked, this, &frmNewFromTemplate::hidePreview);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  Procedure proc(kModule, QStringLiteral("frmNewFromTemplate"));
  proc.step([&] {
    // All sizes are stored in twips. The saved height excludes the name field, so save mode adds
    // kNameFieldTwips: a stored 4815 gives a requested 5550. The minimum size still wins over a
    // smaller stored size.
    setMinimumSize(TwipsToPixels(5655), TwipsToPixels(m_save ? 5490 : 4815));
    resize(qMax(minimumWidth(), TwipsToPixels(keys::TemplateChooserWidth.number())),
           qMax(minimumHeight(),
                TwipsToPixels(keys::TemplateChooserHeight.number() + (m_save ? kNameFieldTwips : 0))));
  });
  fill();
  // With an empty list, choosing is impossible. Template mode warns the user, and script mode
  // shows an explanatory page in place of the list.
  if (m_list->count() == 0) {
    m_list->setEnabled(false);
    m_ok->setEnabled(false);
    m_edit->setEnabled(false);
    if (m_templates) {
      Prompt(QStringLiteral("The Folder '") + m_folder + QStringLiteral("' doesn't exist or it is empty."),
             PromptIcon::Exclamation);
    } else {
      // Nothing went wrong: the user has not put any snippets there yet.
      auto *note = new QLabel(
          QStringLiteral("This folder holds the pieces of code that Insert > Script and the explorer's "
                         "Code page offer:\n\n%1\n\nIt has none yet. Put your own scripts or style "
                         "sheet pieces into it as files, and they show up here.")
              .arg(QDir::toNativeSeparators(m_folder)),
          this);
      note->setObjectName(QStringLiteral("lblEmptyFolder"));
      note->setWordWrap(true);
      note->setAlignment(Qt::AlignCenter);
      note->setTextInteractionFlags(Qt::TextSelectableByMouse);
      m_views->addWidget(note);
      m_views->setCurrentWidget(note);
    }
  }
  // This runs in every mode, so the name field also starts with the item that fill selected.
  if (m_list->currentItem()) m_name->setText(m_list->currentItem()->text());
  // Saving, the user types a name first.
  if (m_save) {
    m_name->setFocus();
    m_name->selectAll();
  } else {
    m_list->setFocus();
  }
}

// The setting is read on every call, so a change made by makeDefault is seen at once.
QString frmNewFromTemplate::defaultName() const { return keys::DefaultTemplate.read(); }

// The list is rebuilt from the folder's visible files, sorted by name without regard to case, and
// each item stores its file name under Qt::UserRole. Icons are cached per type text, so files of
// one type share one icon. The selection goes to the default template first in template mode, then
// to the previously selected name with an exact match, then to the first row.
void frmNewFromTemplate::fill() {
  Procedure proc(kModule, QStringLiteral("fill"));
  const QString current = m_list->currentItem() ? m_list->currentItem()->text() : QString();
  m_list->clear();
  QFileIconProvider icons;
  QHash<QString, QIcon> byType;
  const QDir dir(m_folder);
  const QFileInfoList files =
      dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &file : files) {
    if (file.isHidden()) continue;
    proc.step([&] {
      const QString type = icons.type(file).isEmpty() ? QStringLiteral("Unknown") : icons.type(file);
      if (!byType.contains(type)) byType.insert(type, icons.icon(file));
      auto *item = new QListWidgetItem(byType.value(type), file.fileName(), m_list);
      item->setData(Qt::UserRole, file.fileName());
    });
  }
  markDefault();
  if (!m_list->currentItem() && !current.isEmpty())
    for (int i = 0; i < m_list->count(); ++i)
      if (m_list->item(i)->text() == current) m_list->setCurrentRow(i);
  if (!m_list->currentItem() && m_list->count() > 0) m_list->setCurrentRow(0);
}

void frmNewFromTemplate::markDefault() {
  // In script mode there is no default, so no item is marked.
  if (!m_templates) return;
  const QString name = defaultName().toLower();
  for (int i = 0; i < m_list->count(); ++i) {
    QListWidgetItem *item = m_list->item(i);
    // The match ignores case. The marked item is shown in red, gets a tooltip and becomes the
    // current item.
    const bool isDefault = item->text().toLower() == name;
    item->setForeground(isDefault ? QBrush(Qt::red) : QBrush());
    item->setToolTip(isDefault ? QStringLiteral("Default Template") : QString());
    if (isDefault) m_list->setCurrentItem(item);
  }
}

// Gives the full path of the selected file, or an empty string when nothing is selected.
QString frmNewFromTemplate::Filename() const {
  const QListWidgetItem *item = m_list->currentItem();
  return item ? QDir(m_folder).filePath(item->text()) : QString();
}

QString frmNewFromTemplate::nameText() const { return m_name->text(); }
void frmNewFromTemplate::setNameText(const QString &name) { m_name->setText(name); }

// The file is read as UTF-8 and cut at the first line containing "Cursorpos" in any case, dropping
// that line and all after it. Every kept line ends with CR LF: "a\r\nb\ncursorpos=3\nc" gives
// "a\r\nb\r\n". A file that cannot be opened gives an empty text.
QString frmNewFromTemplate::previewSource() const {
  QFile file(Filename());
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString text;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.contains(QLatin1String("Cursorpos"), Qt::CaseInsensitive)) break;
    text += line + QStringLiteral("\r\n");
  }
  return text;
}

void frmNewFromTemplate::previewText() {
  m_text->setPlainText(previewSource());
  m_views->setCurrentWidget(m_text);
  m_hidePreview->show();
}

void frmNewFromTemplate::previewPage() {
  // The template's own folder answers its relative addresses (pictures, style sheets).
  m_page->setHtml(previewSource(), QUrl::fromLocalFile(m_folder + QLatin1Char('/')));
  m_views->setCurrentWidget(m_page);
  m_hidePreview->show();
}

// Both previews are emptied, not just hidden, and the list is shown again; done relies on this.
void frmNewFromTemplate::hidePreview() {
  m_text->clear();
  m_page->setHtml(QString(), QUrl());
  m_views->setCurrentWidget(m_list);
  m_hidePreview->hide();
}

void frmNewFromTemplate::renameSelected(const QString &newName) {
  Procedure proc(kModule, QStringLiteral("renameSelected"));
  QListWidgetItem *item = m_list->currentItem();
  // The name is cleared first, so any later itemChanged from this item is ignored.
  m_renaming.clear();
  if (!item || newName.isEmpty() || newName == item->text()) return;
  // The default template is protected here by an exact-case match; the later check against the new
  // name ignores case.
  if (m_templates && item->text() == defaultName()) {
    Prompt(QStringLiteral("This is the current Default Template, and can not be overwritten."),
           PromptIcon::Critical);
    return;
  }
  const QString from = QDir(m_folder).filePath(item->text());
  // fileName() drops any folder part of the typed name, so "x/y.htm" becomes "y.htm" and the file
  // stays in m_folder.
  const QString to = QDir(m_folder).filePath(QFileInfo(newName).fileName());
  // A rename never replaces another file; over the default template's name it takes that
  // template's place only when the user says so.
  if (m_templates && newName.toLower() == defaultName().toLower()) {
    if (Prompt(
            QStringLiteral("This name is used by the Default Template.\r\nIf you want to use this as Default "
                           "Template Click 'Yes'.\r\nThe other Template will be overwrited.\r\n\r\nOverwrite "
                           "current Default Template?"),
            PromptIcon::Exclamation, PromptButtons::YesNo, 1) != PromptAnswer::Yes)
      return;
    // Once the user agrees, the old default file goes to the trash first; if that fails, the
    // rename stops.
    if (QFile::exists(to) && !TrashOrSay(to)) return;
  } else if (QFile::exists(to)) {
    Prompt(QStringLiteral("The File '") + to + QStringLiteral("' already exists."), PromptIcon::Exclamation);
    return;
  }
  proc.step([&] {
    if (!QFile::rename(from, to))
      throw QvError(QStringLiteral("The template '%1' can't be renamed.").arg(from), errFileAccess);
  });
  // Refilling reselects the default template in template mode, or the same row text otherwise.
  fill();
}

void frmNewFromTemplate::deleteSelected() {
  QListWidgetItem *item = m_list->currentItem();
  if (!item) return;
  // As with renaming, an exact-case match on the default name blocks deletion.
  if (m_templates && item->text() == defaultName()) {
    Prompt(QStringLiteral("This is the current Default Template and can not be deleted."),
           PromptIcon::Critical);
    return;
  }
  if (Prompt(QStringLiteral("Do you want to delete this Tempalte?"), PromptIcon::Question,
             PromptButtons::YesNo, 1) != PromptAnswer::Yes)
    return;
  // To the desktop's trash, so a mistake can be undone.
  const QString path = QDir(m_folder).filePath(item->text());
  // A file that has already gone is not an error; the list is simply refilled.
  if (QFile::exists(path) && !TrashOrSay(path)) return;
  fill();
}

void frmNewFromTemplate::makeDefault() {
  if (QListWidgetItem *item = m_list->currentItem()) {
    // The setting stores the bare file name; markDefault then recolours the list and selects that
    // item.
    keys::DefaultTemplate.write(item->text());
    markDefault();
  }
}

void frmNewFromTemplate::done(int result) {
  // Previews are cleared first, so a rendered page does not outlive the dialog.
  hidePreview();
  Procedure quiet(kModule, QStringLiteral("done"), Procedure::Mode::Quiet);
  quiet.step([&] {
    keys::TemplateChooserWidth.write(PixelsToTwips(width()));
    // The name field's extra height is subtracted, so the stored height means the same in both
    // modes.
    keys::TemplateChooserHeight.write(PixelsToTwips(height()) - (m_save ? kNameFieldTwips : 0));
  });
  // Anything other than Accepted, closing the window included, counts as cancelled.
  m_cancel = result != QDialog::Accepted;
  QDialog::done(result);
}

// Gives the full path of the chosen template, or an empty string on cancel.
QString chooseTemplate(QWidget *owner) {
  frmNewFromTemplate chooser(owner, templatesFolder(), false, true, QStringLiteral("Tempaltes"));
  chooser.exec();
  return chooser.Cancel() ? QString() : chooser.Filename();
}

// The Scripts folder in script mode: no default marking, and an empty folder shows the note page.
QString chooseScript(QWidget *owner) {
  frmNewFromTemplate chooser(owner, appPaths().programDir + QStringLiteral("Scripts"), false, false,
                             QStringLiteral("Insert Script"));
  chooser.exec();
  return chooser.Cancel() ? QString() : chooser.Filename();
}

void saveAsTemplate(DocumentInsertion &document) {
  if (!document.hasDocument()) return;
  Procedure proc(kModule, QStringLiteral("saveAsTemplate"));
  // name carries the last typed text into the next chooser, which opens again after an empty name
  // or a declined overwrite.
  QString name;
  while (true) {
    frmNewFromTemplate chooser(document.dialogOwner(), templatesFolder(), true, true,
                               QStringLiteral("Templates"));
    if (!name.isEmpty()) chooser.setNameText(name);
    chooser.exec();
    if (chooser.Cancel()) return;
    name = chooser.nameText().trimmed();
    if (name.isEmpty()) continue;
    // An untitled document has its kind all the same: a style sheet stays a ".css" template.
    QString extension = QFileInfo(document.fileName()).suffix();
    if (extension.isEmpty()) extension = document.kindExtension();
    QString fileName = QFileInfo(name).fileName();
    if (!fileName.contains(QLatin1Char('.')))
      fileName += QLatin1Char('.') + (extension.isEmpty() ? QStringLiteral("htm") : extension);
    const QString path = QDir(templatesFolder()).filePath(fileName);
    // Declining the overwrite reopens the chooser, with the typed name filled in.
    if (QFile::exists(path) && Prompt(QStringLiteral("The File '") + path +
                                          QStringLiteral("' already exist. Would you like to overwrite it?"),
                                      PromptIcon::Exclamation, PromptButtons::YesNo, 1) != PromptAnswer::Yes)
      continue;
    // The caret is read before the copy is written, and its start goes into the trailer.
    const htmRange caret = document.selection();
    proc.step([&] {
      if (!document.saveCopy(path))
        throw QvError(QStringLiteral("The template '%1' can't be written.").arg(path), errFileAccess);
      QFile file(path);
      if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        throw QvError(QStringLiteral("The template '%1' can't be written.").arg(path), errFileAccess);
      // The trailer starts a line of its own; a text that already ends its last line would
      // otherwise come back from the template one empty line longer each time.
      char last = 0;
      const bool endsLine = file.size() > 0 && file.seek(file.size() - 1) && file.getChar(&last) &&
                            (last == '\n' || last == '\r');
      file.seek(file.size());
      file.write(QStringLiteral("%1SelCol=%2\r\nSelLine=%3\r\n")
                     .arg(endsLine ? QString() : QStringLiteral("\r\n"))
                     .arg(caret.StartColumn)
                     .arg(caret.StartLine)
                     .toUtf8());
    });
    // One successful save ends the loop.
    return;
  }
}

}  // namespace qv
