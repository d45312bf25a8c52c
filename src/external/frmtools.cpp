/*
 * Edits the list of user tools in a modal dialog. Each list row carries an integer key in kKeyRole
 * that finds its UserTool in m_tools, while the order of the rows alone is the order of the tools.
 * showTool() copies the current tool into the fields, and storeFields() copies the user's edits
 * back into it. Nothing reaches the tools file until save(), given to the dialog buttons, writes
 * tools() whole and accepts.
 */
#include "external/frmtools.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

#include "controls/listmove.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/prompt.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmTools");
constexpr int kHelpTopic = 23;
// Holds each row's key into m_tools; the key stays with its row when rows are moved or dropped.
constexpr int kKeyRole = Qt::UserRole + 1;

// A missing item reads as key 0.
int keyOf(const QListWidgetItem *item) { return item ? item->data(kKeyRole).toInt() : 0; }
}  // namespace

frmTools::frmTools(QWidget *owner, const QString &toolsFile) : QDialog(owner), m_file(toolsFile) {
  setObjectName(kModule);
  setWindowTitle(QStringLiteral("Configure Tools"));
  setModal(true);

  auto *listLabel = new QLabel(QStringLiteral("Toolsmenu:"));
  m_toolbar = new QToolBar;
  m_toolbar->setObjectName(QStringLiteral("tbTools"));
  m_toolbar->setIconSize(QSize(16, 16));
  const struct {
    const char *key;
    QStyle::StandardPixmap icon;
    // std::function, so lambdas capturing this can sit in the table.
    std::function<void()> run;
  } buttons[] = {
      {"New", QStyle::SP_FileIcon, [this] { addTool(); }},
      {"Remove", QStyle::SP_DialogCloseButton, [this] { removeTool(); }},
      {"Up", QStyle::SP_ArrowUp, [this] { moveTool(-1); }},
      {"Down", QStyle::SP_ArrowDown, [this] { moveTool(1); }},
  };
  for (const auto &button : buttons) {
    QAction *action = m_toolbar->addAction(style()->standardIcon(button.icon), QLatin1String(button.key));
    action->setObjectName(QLatin1String(button.key));
    action->setToolTip(QLatin1String(button.key));
    const std::function<void()> run = button.run;
    // The step is the button's own function; enabling is refreshed by showTool() when the current
    // row changes.
    connect(action, &QAction::triggered, this, [run] {
      Procedure proc(kModule, QStringLiteral("tbTools_ButtonClick"));
      proc.step(run);
    });
  }

  m_list = new QListWidget;
  m_list->setObjectName(QStringLiteral("lvTools"));
  m_list->setAccessibleName(QStringLiteral("Toolsmenu:"));
  listLabel->setBuddy(m_list);
  // A name is edited with the edit key or by clicking a row that is already selected.
  m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // Dropping a tool on another puts it at that one's place.
  m_list->setDragDropMode(QAbstractItemView::InternalMove);
  // Dragging moves rather than copies, so the tool keeps its one row and key.
  m_list->setDefaultDropAction(Qt::MoveAction);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_list->installEventFilter(this);
  // Any change of the current row, including to none, refills the fields and their enabling.
  connect(m_list, &QListWidget::currentItemChanged, this, [this] { showTool(); });
  // Fires for in-place renames: the name is copied into the tool found by its key, and for the
  // current row the fields are stored too.
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    const auto tool = m_tools.find(keyOf(item));
    // A row without a known key is ignored.
    if (tool == m_tools.end()) return;
    tool->name = item->text();
    if (item == m_list->currentItem()) storeFields();
  });
  connect(m_list, &QListWidget::customContextMenuRequested, this, &frmTools::showListMenu);

  m_listMenu = new QMenu(this);
  m_listMenu->setObjectName(QStringLiteral("mnuTools"));
  QAction *edit = m_listMenu->addAction(QStringLiteral("Edit"), this, [this] {
    if (QListWidgetItem *item = m_list->currentItem()) m_list->editItem(item);
  });
  // Edit is shown as the menu's default entry.
  m_listMenu->setDefaultAction(edit);
  m_listMenu->addAction(QStringLiteral("New"), this, [this] { toolButton(QStringLiteral("New"))->trigger(); });
  m_listMenu->addSeparator();
  m_listMenu->addAction(QStringLiteral("Up"), this, [this] { toolButton(QStringLiteral("Up"))->trigger(); });
  m_listMenu->addAction(QStringLiteral("Down"), this, [this] { toolButton(QStringLiteral("Down"))->trigger(); });
  m_listMenu->addSeparator();
  m_listMenu->addAction(QStringLiteral("Remove"), this,
                        [this] { toolButton(QStringLiteral("Remove"))->trigger(); });

  auto *left = new QVBoxLayout;
  auto *listHead = new QHBoxLayout;
  listHead->addWidget(listLabel);
  listHead->addStretch(1);
  listHead->addWidget(m_toolbar);
  left->addLayout(listHead);
  left->addWidget(m_list, 1);

  // The buttons come from dialogButtons with save() as a handler; OK is then found by its object
  // name for the tab chain.
  QDialogButtonBox *buttonsBox = dialogButtons(this, Qt::Horizontal, kHelpTopic, [this] { save(); });
  auto *ok = buttonsBox->findChild<QPushButton *>(QStringLiteral("cmdOK"));

  auto *columns = new QHBoxLayout;
  columns->addLayout(left, 2);
  // The fields take three parts of the width to the list's two.
  columns->addWidget(fieldsColumn(), 3);
  auto *all = new QVBoxLayout(this);
  all->addLayout(columns, 1);
  all->addWidget(buttonsBox);

  // The keyboard goes from the list down the fields as they stand, then to the buttons.
  QWidget *chain[] = {m_list,
                      m_command,
                      findChild<QWidget *>(QStringLiteral("cmdBrowse0")),
                      findChild<QWidget *>(QStringLiteral("cmdCommand0")),
                      m_dir,
                      findChild<QWidget *>(QStringLiteral("cmdBrowse1")),
                      findChild<QWidget *>(QStringLiteral("cmdCommand1")),
                      m_window,
                      m_redirect,
                      m_outputRule,
                      m_wait,
                      m_dos,
                      m_backup,
                      m_save->button(0),
                      m_promptSave,
                      ok};
  // The chain is built only after the layouts are set on the dialog, so findChild() from the
  // dialog reaches the buttons fieldsColumn() made; each adjacent pair gets one setTabOrder call.
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

  // Each stored tool gets a fresh key as it is added, in file order.
  for (const UserTool &tool : ReadUserTools(m_file)) addItem(tool);
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  // Called even with no tools, so the fields start cleared and disabled.
  showTool();
  // Fixed at the size hint, at least 620 by 430.
  setFixedSize(sizeHint().expandedTo(QSize(620, 430)));
}

QWidget *frmTools::fieldsColumn() {
  auto *column = new QWidget;
  auto *grid = new QGridLayout(column);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each captioned field is put in m_fields, so updateEnabled() greys it when no tool is current.
  const auto field = [&](int row, const QString &label, QWidget *edit) {
    auto *caption = new QLabel(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    m_fields << edit;
  };
  // Browse buttons join m_fields too and call the given member on click.
  const auto browseButton = [&](const char *name, void (frmTools::*browse)()) {
    QToolButton *button = chooserButton(QLatin1String(name), QStringLiteral("Browse"), false, this);
    connect(button, &QToolButton::clicked, this, browse);
    m_fields << button;
    return button;
  };

  m_command = new QLineEdit;
  m_command->setObjectName(QStringLiteral("txtCommand"));
  field(0, QStringLiteral("&Command:"), m_command);
  grid->addWidget(browseButton("cmdBrowse0", &frmTools::browseCommand), 0, 2);
  auto *arguments = new QMenu(this);
  arguments->addAction(QStringLiteral("Filename"), this, [this] {
    // setText() does not emit textEdited, so the tool is stored by hand; the same holds for every
    // programmatic change below.
    m_command->setText(m_command->text() + QStringLiteral(" %1"));
    storeFields();
  });
  arguments->addAction(QStringLiteral("Filepath"), this, [this] {
    m_command->setText(m_command->text() + QStringLiteral(" %P"));
    storeFields();
  });
  // The ">" button opens its menu at once on click.
  grid->addWidget(menuButton("cmdCommand0", QStringLiteral("Arguments"), arguments), 0, 3);

  m_dir = new QLineEdit;
  m_dir->setObjectName(QStringLiteral("txtDir"));
  field(1, QStringLiteral("Working&directory:"), m_dir);
  grid->addWidget(browseButton("cmdBrowse1", &frmTools::browseFolder), 1, 2);
  auto *constants = new QMenu(this);
  const struct {
    const char *caption;
    const char *value;
  } folders[] = {{"Documentpath", "${Document}"}, {"Programpath", "${Program}"}, {"Projectpath", "${Project}"}};
  for (const auto &folder : folders) {
    const QString value = QLatin1String(folder.value);
    constants->addAction(QLatin1String(folder.caption), this, [this, value] {
      m_dir->setText(value);
      storeFields();
    });
  }
  grid->addWidget(menuButton("cmdCommand1", QStringLiteral("Constants"), constants), 1, 3);

  m_window = new QComboBox;
  m_window->setObjectName(QStringLiteral("cboWindow"));
  // The combo's index is what the tool's window field stores.
  m_window->addItems(UserToolWindowModes());
  field(2, QStringLiteral("&Windowmode:"), m_window);

  auto *options = new QGroupBox(QStringLiteral("Options"));
  auto *optionsGrid = new QGridLayout(options);
  m_redirect = new QCheckBox(QStringLiteral("&Redirect to Outputwindow"));
  m_redirect->setObjectName(QStringLiteral("chkRedirect"));
  m_outputRule = new QComboBox;
  m_outputRule->setObjectName(QStringLiteral("cboOutputrules"));
  m_outputRule->setEditable(true);
  // Typed rules stay only in the edit text; they are never added as new entries.
  m_outputRule->setInsertPolicy(QComboBox::NoInsert);
  m_outputRule->addItems(UserToolOutputRules());
  // A rule is typed as it is meant: "line%l" must not become the offered "Line %l".
  m_outputRule->setCompleter(nullptr);
  auto *ruleLabel = new QLabel(QStringLiteral("&Compilerfilter:"));
  ruleLabel->setBuddy(m_outputRule);
  m_wait = new QCheckBox(QStringLiteral("&Wait until program is closed"));
  m_wait->setObjectName(QStringLiteral("chkWait"));
  m_dos = new QCheckBox(QStringLiteral("Use &short filesnames (8+3) (highly recommended)"));
  m_dos->setObjectName(QStringLiteral("chkDos"));
  m_backup = new QCheckBox(QStringLiteral("Make Backup copy first (Filename.bak)"));
  m_backup->setObjectName(QStringLiteral("chkBackup"));
  optionsGrid->addWidget(m_redirect, 0, 0, 1, 2);
  optionsGrid->addWidget(ruleLabel, 1, 0);
  optionsGrid->addWidget(m_outputRule, 1, 1);
  optionsGrid->addWidget(m_wait, 2, 0, 1, 2);
  optionsGrid->addWidget(m_dos, 3, 0, 1, 2);
  optionsGrid->addWidget(m_backup, 4, 0, 1, 2);
  grid->addWidget(options, 3, 0, 1, 4);

  auto *saving = new QGroupBox(QStringLiteral("Save"));
  auto *savingGrid = new QGridLayout(saving);
  m_save = new QButtonGroup(this);
  // Button ids 0 to 2 match the tool's save value, which showTool() passes to button().
  const char *saveCaptions[] = {"&No", "&Only active Document", "&All"};
  for (int i = 0; i < 3; ++i) {
    auto *option = new QRadioButton(QLatin1String(saveCaptions[i]));
    option->setObjectName(QStringLiteral("optSave%1").arg(i));
    m_save->addButton(option, i);
    savingGrid->addWidget(option, 0, i);
    m_fields << option;
  }
  m_promptSave = new QCheckBox(QStringLiteral("&Prompt before saving"));
  m_promptSave->setObjectName(QStringLiteral("chkPromtSave"));
  savingGrid->addWidget(m_promptSave, 1, 0, 1, 3);
  grid->addWidget(saving, 4, 0, 1, 4);
  grid->setRowStretch(5, 1);

  // The rule's caption is in the list as well, so it greys with the fields.
  m_fields << m_redirect << m_outputRule << ruleLabel << m_wait << m_dos << m_backup << m_promptSave;
  // clicked, idClicked, activated and textEdited fire only on user action, so the setChecked and
  // setText calls in showTool() store nothing through them.
  for (QCheckBox *box : {m_redirect, m_wait, m_dos, m_backup, m_promptSave})
    connect(box, &QCheckBox::clicked, this, &frmTools::storeFields);
  connect(m_save, &QButtonGroup::idClicked, this, &frmTools::storeFields);
  connect(m_window, &QComboBox::activated, this, &frmTools::storeFields);
  connect(m_command, &QLineEdit::textEdited, this, &frmTools::storeFields);
  connect(m_dir, &QLineEdit::textEdited, this, &frmTools::storeFields);
  // currentTextChanged also fires when showTool() sets the text, which is why storeFields() checks
  // m_showing.
  connect(m_outputRule, &QComboBox::currentTextChanged, this, &frmTools::storeFields);
  return column;
}

// Any such button is also added to m_fields for enabling.
QToolButton *frmTools::menuButton(const char *objectName, const QString &toolTip, QMenu *menu) {
  auto *button = new QToolButton;
  button->setObjectName(QLatin1String(objectName));
  button->setText(QStringLiteral(">"));
  button->setToolTip(toolTip);
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  m_fields << button;
  return button;
}

QAction *frmTools::toolButton(const QString &key) const {
  return m_toolbar->findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
}

QListWidgetItem *frmTools::addItem(const UserTool &tool) {
  // Keys only grow, so a removed tool's key is not handed out again while the dialog is open.
  const int key = m_nextKey++;
  m_tools.insert(key, tool);
  auto *item = new QListWidgetItem(tool.name);
  item->setData(kKeyRole, key);
  // Dropped onto, a tool would swallow the dragged one; it only gives up its place.
  item->setFlags((item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
  m_list->addItem(item);
  return item;
}

QVector<UserTool> frmTools::tools() const {
  QVector<UserTool> list;
  // Read in row order, so moves and drops change the saved order; value() gives a default tool for
  // a key not in m_tools.
  for (int i = 0; i < m_list->count(); ++i) list.append(m_tools.value(keyOf(m_list->item(i))));
  return list;
}

UserTool *frmTools::selected() {
  const auto found = m_tools.find(keyOf(m_list->currentItem()));
  // The pointer points into m_tools, and storeFields() writes through it.
  return found == m_tools.end() ? nullptr : &*found;
}

void frmTools::showTool() {
  const UserTool *tool = selected();
  // Set while the fields are filled, so the change signals they raise do not write back into the
  // tool.
  m_showing = true;
  // With no tool, a default UserTool still supplies valid indices for the window combo and the
  // save buttons, while text fields are cleared and boxes unticked.
  const UserTool shown = tool ? *tool : UserTool{};
  m_command->setText(tool ? shown.command : QString());
  m_command->setToolTip(shown.command);
  m_dir->setText(tool ? shown.dir : QString());
  m_window->setCurrentIndex(shown.window);
  m_redirect->setChecked(tool && shown.console);
  m_outputRule->setCurrentText(tool ? shown.outputRule : QString());
  m_wait->setChecked(tool && shown.wait);
  m_dos->setChecked(tool && shown.dosFormat);
  m_backup->setChecked(tool && shown.backup);
  m_save->button(shown.save)->setChecked(true);
  m_promptSave->setChecked(tool && shown.promptSave);
  m_showing = false;
  updateEnabled();
}

void frmTools::storeFields() {
  // Skipped while showTool() fills the fields, and when no row is current.
  if (m_showing) return;
  UserTool *tool = selected();
  if (!tool) return;
  tool->command = m_command->text();
  // The command's tooltip follows the command, as showTool() sets it.
  m_command->setToolTip(tool->command);
  tool->dir = m_dir->text();
  tool->window = m_window->currentIndex();
  tool->console = m_redirect->isChecked();
  tool->outputRule = m_outputRule->currentText();
  tool->wait = m_wait->isChecked();
  tool->dosFormat = m_dos->isChecked();
  tool->backup = m_backup->isChecked();
  tool->save = m_save->checkedId();
  tool->promptSave = m_promptSave->isChecked();
}

void frmTools::updateEnabled() {
  const bool any = m_list->currentItem() != nullptr;
  for (QWidget *field : m_fields) field->setEnabled(any);
  // New stays enabled so a first tool can be added to an empty list.
  for (const char *key : {"Remove", "Up", "Down"}) toolButton(QLatin1String(key))->setEnabled(any);
}

void frmTools::addTool() {
  // Refused once the list holds kMaxUserTools rows.
  if (m_list->count() >= kMaxUserTools) {
    Prompt(QStringLiteral("The count of tools must not exceed 255."), PromptIcon::Critical);
    return;
  }
  QListWidgetItem *item = addItem(UserTool{});
  m_list->setCurrentItem(item);
  m_list->scrollToItem(item);
  m_list->setFocus();
  // The new row opens for renaming right away; its name reaches the tool through itemChanged.
  m_list->editItem(item);
}

void frmTools::removeTool() {
  QListWidgetItem *item = m_list->currentItem();
  if (!item) return;
  // The tool is dropped from m_tools by its key before its row goes.
  m_tools.remove(keyOf(item));
  delete item;
  // Refreshes the fields and enabling for whichever row is current now.
  showTool();
}

// -1 moves the current row up and 1 moves it down, as the Up and Down buttons pass.
void frmTools::moveTool(int by) { MoveCurrentEntry(m_list, by); }

void frmTools::showListMenu(const QPoint &at) {
  if (QListWidgetItem *item = m_list->itemAt(at)) m_list->setCurrentItem(item);
  const bool any = m_list->currentItem() != nullptr;
  for (QAction *action : m_listMenu->actions())
    if (!action->isSeparator() && action->text() != QLatin1String("New")) action->setEnabled(any);
  // The point is in viewport coordinates and is mapped to the screen.
  m_listMenu->popup(m_list->viewport()->mapToGlobal(at));
}

void frmTools::browseCommand() {
  const FileChoice choice =
      DLG_Open(this, QStringLiteral("All Files (*)|*"), QString(), QString(), 0, QStringLiteral("Open"), 1, QString());
  if (!choice.chosen) return;
  // Quoted where needed, so a path with blanks stays the program when the line is split.
  m_command->setText(QuotedToolArgument(choice.fileName));
  // Stored by hand, as for the menus, then focus goes back to the field.
  storeFields();
  m_command->setFocus();
}

void frmTools::browseFolder() {
  const QString chosen = BrowseForFolderByPath(this, QStringLiteral("Browse for Folder"), m_dir->text());
  // An empty result leaves the field unchanged.
  if (chosen.isEmpty()) return;
  m_dir->setText(chosen);
  storeFields();
  m_dir->setFocus();
}

bool frmTools::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Insert) {
      toolButton(QStringLiteral("New"))->trigger();
      return true;
    }
    // Delete without a current row is not consumed and goes on to the base class.
    if (key == Qt::Key_Delete && m_list->currentItem()) {
      toolButton(QStringLiteral("Remove"))->trigger();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmTools::save() {
  Procedure proc(kModule, QStringLiteral("cmdOK_Click"));
  // A failed write is raised as a QvError inside the step; when proc.left() then reports it, the
  // dialog stays open.
  proc.step([&] {
    FileError error;
    // The file is replaced whole, never emptied first: a failed write leaves the tools as they were.
    if (!WriteUserTools(m_file, tools(), &error)) throw QvError(error.description, error.number);
  });
  if (proc.left()) return;
  accept();
}

}  // namespace qv
