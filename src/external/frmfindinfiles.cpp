/*
 * Builds the modal find-in-files dialog and collects its answer. The constructor loads the
 * controls from stored settings and the folder list from m_foldersFile. Tool bar buttons, list
 * menu entries and the Insert and Delete keys all end up triggering the same tool bar actions,
 * which run inside a Procedure and then refresh which buttons are enabled. Pressing Find writes
 * the settings and the folder list back, clears m_cancel and accepts; the caller then reads run()
 * and clearOutputFirst().
 */
#include "external/frmfindinfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/dialoghelp.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/helptopics.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
// Used both as the dialog's object name and as the module of each Procedure.
const QString kModule = QStringLiteral("frmFindInFiles");
constexpr int kHelpTopic = topicFindInFiles;

// The box starts from the setting's stored flag; find() writes it back through flagText.
QCheckBox *checkBox(const char *objectName, const QString &text, const SettingKey &setting) {
  auto *box = new QCheckBox(text);
  box->setObjectName(QLatin1String(objectName));
  box->setChecked(setting.flag());
  return box;
}

QString flagText(const QCheckBox *box) {
  return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

frmFindInFiles::frmFindInFiles(QWidget *owner, bool projectOpen, const QString &foldersFile)
    : QDialog(owner), m_foldersFile(foldersFile) {
  setObjectName(kModule);
  setWindowTitle(QStringLiteral("Find in Files"));
  setModal(true);

  auto *search = new QGroupBox(QStringLiteral("Searchoptions"));
  auto *searchGrid = new QGridLayout(search);
  m_findWhat = new QLineEdit(keys::FindInFilesText.read());
  m_findWhat->setObjectName(QStringLiteral("txtFindWhat"));
  auto *findLabel = new QLabel(QStringLiteral("Search&text:"));
  findLabel->setBuddy(m_findWhat);
  m_matchCase = checkBox("chkMatchCase", QStringLiteral("&Match case"), keys::FindInFilesMatchCase);
  m_project = checkBox("chkProject", QStringLiteral("Include P&rojectfiles"), keys::FindInFilesProject);
  m_project->setEnabled(projectOpen);
  // Without an open project the box is unticked as well as disabled, and run() also checks
  // isEnabled, so no project files go in.
  if (!projectOpen) m_project->setChecked(false);
  searchGrid->addWidget(findLabel, 0, 0);
  searchGrid->addWidget(m_findWhat, 0, 1, 1, 2);
  searchGrid->addWidget(m_matchCase, 1, 1);
  searchGrid->addWidget(m_project, 1, 2);

  auto *folderLabel = new QLabel(QStringLiteral("Folder:"));
  m_toolbar = new QToolBar;
  m_toolbar->setObjectName(QStringLiteral("tbFindInFiles"));
  m_toolbar->setIconSize(QSize(16, 16));
  // One row per tool bar button: the key becomes the action's object name, which toolButton()
  // searches by; a null member pointer marks the two tick buttons.
  const struct {
    const char *key;
    const char *text;
    QStyle::StandardPixmap icon;
    void (frmFindInFiles::*run)();
  } buttons[] = {
      {"New", "Add folder", QStyle::SP_FileDialogNewFolder, &frmFindInFiles::addFolder},
      {"Remove", "Remove folder", QStyle::SP_DialogCloseButton, &frmFindInFiles::removeFolder},
      {"RemoveAll", "Remove all", QStyle::SP_DialogDiscardButton, &frmFindInFiles::removeAllFolders},
      {"SelectAll", "Select all", QStyle::SP_DialogYesButton, nullptr},
      {"DeselectAll", "Deselect all", QStyle::SP_DialogNoButton, nullptr},
  };
  for (const auto &button : buttons) {
    QAction *action = m_toolbar->addAction(style()->standardIcon(button.icon), QLatin1String(button.text));
    action->setObjectName(QLatin1String(button.key));
    action->setToolTip(QLatin1String(button.text));
    const QString key = QLatin1String(button.key);
    const auto run = button.run;
    // key and run are copied into the lambda, since the table lives only as long as the
    // constructor.
    connect(action, &QAction::triggered, this, [this, run, key] {
      Procedure proc(kModule, QStringLiteral("tbFindInFiles_ButtonClick"));
      proc.step([&] {
        if (run)
          (this->*run)();
        else
          tickAll(key == QLatin1String("SelectAll"));
      });
      // Runs after the step whichever button fired, so removing or clearing rows updates the
      // buttons at once.
      updateToolbar();
    });
  }

  m_paths = new QListWidget;
  m_paths->setObjectName(QStringLiteral("lstPaths"));
  m_paths->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter() catch Insert and Delete on the list.
  m_paths->installEventFilter(this);
  connect(m_paths, &QListWidget::customContextMenuRequested, this, &frmFindInFiles::showListMenu);
  connect(m_paths, &QListWidget::itemClicked, this, &frmFindInFiles::updateToolbar);
  connect(m_paths, &QListWidget::currentRowChanged, this, &frmFindInFiles::updateToolbar);

  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("mnuFIF"));
  // Each menu entry triggers its tool bar action, so both go through the same Procedure and button
  // refresh; showListMenu() relies on this entry order, with the separator at index 3.
  m_menu->addAction(QStringLiteral("New...\tIns"), this,
                    [this] { toolButton(QStringLiteral("New"))->trigger(); });
  m_menu->addAction(QStringLiteral("Remove folder\tDel"), this,
                    [this] { toolButton(QStringLiteral("Remove"))->trigger(); });
  m_menu->addAction(QStringLiteral("Remove all"), this,
                    [this] { toolButton(QStringLiteral("RemoveAll"))->trigger(); });
  m_menu->addSeparator();
  m_menu->addAction(QStringLiteral("Select all"), this,
                    [this] { toolButton(QStringLiteral("SelectAll"))->trigger(); });
  m_menu->addAction(QStringLiteral("Deselect all"), this,
                    [this] { toolButton(QStringLiteral("DeselectAll"))->trigger(); });

  auto *program = new QGroupBox(QStringLiteral("Programoptions"));
  auto *programGrid = new QGridLayout(program);
  m_fileFilter = new QLineEdit(keys::FindInFilesFilter.read());
  m_fileFilter->setObjectName(QStringLiteral("txtFileFilter"));
  auto *filterLabel = new QLabel(QStringLiteral("&Filefilter:"));
  filterLabel->setBuddy(m_fileFilter);
  m_idle = checkBox("chkIdle", QStringLiteral("Some &idle time (slower)"), keys::FindInFilesIdle);
  m_dispLines = checkBox("chkDispLines", QStringLiteral("Display Linetext"), keys::FindInFilesDisplayLines);
  m_clear = checkBox("chkClearOutp", QStringLiteral("Clear Outputwindow first"), keys::FindInFilesClear);
  programGrid->addWidget(filterLabel, 0, 0);
  programGrid->addWidget(m_fileFilter, 0, 1);
  programGrid->addWidget(m_idle, 1, 1);
  programGrid->addWidget(m_dispLines, 2, 1);
  programGrid->addWidget(m_clear, 3, 1);

  auto *buttonsBox = new QDialogButtonBox(Qt::Horizontal);
  QPushButton *ok = buttonsBox->addButton(QStringLiteral("Find"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  buttonsBox->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cmdCancel"));
  QPushButton *help = buttonsBox->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("cmdHelp"));
  connect(buttonsBox, &QDialogButtonBox::accepted, this, &frmFindInFiles::find);
  connect(buttonsBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(this, kHelpTopic); });
  UseDialogHelp(this, kHelpTopic);

  auto *folderRow = new QHBoxLayout;
  folderRow->addWidget(folderLabel);
  folderRow->addWidget(m_toolbar, 1);
  auto *column = new QVBoxLayout(this);
  column->addWidget(search);
  column->addLayout(folderRow);
  column->addWidget(m_paths, 1);
  column->addWidget(program);
  column->addWidget(buttonsBox);

  // A damaged list comes back with no folders, so after the warning the list is simply empty.
  const SearchFolderList stored = ReadSearchFolders(m_foldersFile);
  if (stored.damaged)
    Prompt(
        QStringLiteral("The list of folders in '%1' could not be read; it starts empty.").arg(m_foldersFile),
        PromptIcon::Exclamation);
  for (const SearchFolder &folder : stored.folders) {
    auto *item = new QListWidgetItem(folder.path, m_paths);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(folder.ticked ? Qt::Checked : Qt::Unchecked);
  }
  // Making the first row current lets Remove start enabled when folders exist.
  if (m_paths->count() > 0) m_paths->setCurrentRow(0);
  updateToolbar();
  resize(440, 460);
  // The dialog is fixed at its size hint, but never smaller than 440 by 460.
  setFixedSize(sizeHint().expandedTo(QSize(440, 460)));
}

QAction *frmFindInFiles::toolButton(const QString &key) const {
  // The actions made by addAction are direct children of the tool bar and are found by the key set
  // as their object name; an unknown key gives nullptr.
  return m_toolbar->findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
}

// Project files are taken only when the box is both enabled and ticked; folders keep list order,
// and unticked ones are left out.
FindRun frmFindInFiles::run(const QStringList &projectFiles) const {
  FindRun run;
  run.findText = m_findWhat->text();
  run.matchCase = m_matchCase->isChecked();
  run.fileFilter = m_fileFilter->text();
  run.idle = m_idle->isChecked();
  run.displayLines = m_dispLines->isChecked();
  if (m_project->isEnabled() && m_project->isChecked()) run.projectFiles = projectFiles;
  for (const SearchFolder &folder : folders())
    if (folder.ticked) run.folders << folder.path;
  return run;
}

bool frmFindInFiles::clearOutputFirst() const { return m_clear->isChecked(); }

QVector<SearchFolder> frmFindInFiles::folders() const {
  QVector<SearchFolder> list;
  // Ticked means exactly Qt::Checked; any other state reads as not ticked.
  for (int i = 0; i < m_paths->count(); ++i)
    list.append(SearchFolder{m_paths->item(i)->text(), m_paths->item(i)->checkState() == Qt::Checked});
  return list;
}

void frmFindInFiles::addFolder() {
  // The browser starts at the last folder in the list, or with no start path when the list is
  // empty.
  const QString start = m_paths->count() > 0 ? m_paths->item(m_paths->count() - 1)->text() : QString();
  const QString chosen = BrowseForFolderByPath(this, QStringLiteral("Browse for Folder"), start);
  if (chosen.isEmpty()) return;
  // Both the chosen path and each listed one are cleaned before comparing, so "/tmp/a/" and
  // "/tmp/a" count as the same folder.
  const QString folder = QDir::cleanPath(chosen);
  // Folders that differ only in letter case are different folders here.
  for (int i = 0; i < m_paths->count(); ++i)
    if (QDir::cleanPath(m_paths->item(i)->text()) == folder) {
      Prompt(QStringLiteral("You added this folder already."), PromptIcon::Critical);
      return;
    }
  auto *item = new QListWidgetItem(folder, m_paths);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  // The new folder becomes current, so Remove applies to it.
  m_paths->setCurrentItem(item);
}

void frmFindInFiles::removeFolder() {
  // With no current row this deletes nothing; afterwards the first row, if any, becomes current.
  delete m_paths->currentItem();
  if (m_paths->count() > 0) m_paths->setCurrentRow(0);
}

// Only the rows go; the file changes only when Find writes it.
void frmFindInFiles::removeAllFolders() { m_paths->clear(); }

void frmFindInFiles::tickAll(bool ticked) {
  // Repainting is held off while every row changes, then resumed once.
  m_paths->setUpdatesEnabled(false);
  for (int i = 0; i < m_paths->count(); ++i)
    m_paths->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  m_paths->setUpdatesEnabled(true);
}

void frmFindInFiles::updateToolbar() {
  const bool any = m_paths->count() > 0;
  // Remove needs a current row, and the other three need rows to exist; Add folder is always left
  // enabled.
  toolButton(QStringLiteral("Remove"))->setEnabled(m_paths->currentItem() != nullptr);
  for (const char *key : {"RemoveAll", "SelectAll", "DeselectAll"})
    toolButton(QLatin1String(key))->setEnabled(any);
}

void frmFindInFiles::showListMenu(const QPoint &at) {
  // The row under the pointer, as the list itself places its rows.
  if (QListWidgetItem *item = m_paths->itemAt(at)) m_paths->setCurrentItem(item);
  // The tool bar is refreshed first, so it agrees with the row just made current.
  updateToolbar();
  const QList<QAction *> items = m_menu->actions();
  // Indices follow the constructor's order: 1 Remove folder, 2 Remove all, 3 the separator, 4 and
  // 5 the tick entries.
  items[1]->setEnabled(m_paths->currentItem() != nullptr);
  for (int i : {2, 4, 5}) items[i]->setEnabled(m_paths->count() > 0);
  // The position is in the list viewport's coordinates, so it is mapped to the screen before the
  // menu opens.
  m_menu->popup(m_paths->viewport()->mapToGlobal(at));
}

bool frmFindInFiles::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_paths && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Insert) {
      toolButton(QStringLiteral("New"))->trigger();
      return true;
    }
    if (key == Qt::Key_Delete) {
      // Delete is swallowed even when Remove is disabled, so the list never handles it itself.
      if (QAction *remove = toolButton(QStringLiteral("Remove")); remove->isEnabled()) remove->trigger();
      return true;
    }
  }
  // Other keys and objects go on to the base class.
  return QDialog::eventFilter(watched, event);
}

// Settings are written first; if that step is left, the folder list is not written and the dialog
// is not closed.
void frmFindInFiles::find() {
  Procedure proc(kModule, QStringLiteral("cmdOK_Click"));
  proc.step([&] {
    keys::FindInFilesText.write(m_findWhat->text());
    keys::FindInFilesFilter.write(m_fileFilter->text());
    keys::FindInFilesMatchCase.write(flagText(m_matchCase));
    keys::FindInFilesProject.write(flagText(m_project));
    keys::FindInFilesIdle.write(flagText(m_idle));
    keys::FindInFilesDisplayLines.write(flagText(m_dispLines));
    keys::FindInFilesClear.write(flagText(m_clear));
  });
  if (proc.left()) return;
  proc.step([&] {
    FileError error;
    // A failed write is raised inside the step as a QvError carrying the file error's text and
    // number.
    if (!WriteSearchFolders(m_foldersFile, folders(), &error)) throw QvError(error.description, error.number);
  });
  if (proc.left()) return;
  // Only here does m_cancel become false, so Cancel() is true for every other way the dialog
  // closes.
  m_cancel = false;
  accept();
}

}  // namespace qv
