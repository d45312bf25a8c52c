/*
 * Builds the explorer dock: a tool bar over four tab pages, which are a folder tree with a
 * filtered file list, the project tree, the code snippet list and a preview made on first use.
 * Page values double as tab indexes, so the pages are added in the order Files, Project, Code,
 * Preview. The tool bar's actions all work on selectedFile(), which reads the current page or, on
 * Preview, the list page last shown. The project tree is rebuilt from the project's files plus
 * untitled open documents; rebuilds are merged into one queued call and held back between
 * beginFilling and endFilling. Settings are read at start and followed afterwards, and the dock's
 * place and size are written when it closes.
 */
#include "mainwindow/explorer/frmdock.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "controls/twips.h"
#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/desktop.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/settingsnotice.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/webdoc.h"
#include "html/picdim.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "markupdialogs/fileinsertion.h"
#include "project/explorerrules.h"
#include "project/webproject.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmDock");
const QString kRootKey = QStringLiteral("Project");
const QString kNewProject = QStringLiteral("New Project");
// kKeyRole holds a node's identity: a file path, an untitled document's caption, kRootKey for the
// root, or a category key for a group. kPathRole holds the path, and kTagRole marks file nodes
// with "File".
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
// The folder model sorts what it has read a moment after it arrives, which moves the rows;
// the way to the chosen folder is scrolled into view after that.
constexpr int kRevealDelayMs = 150;

// The one message used by adding from the file list, from the dialog and by drops.
QString alreadyMember(const QString &path) {
  return QStringLiteral("The File '") + path + QStringLiteral("' is already a member of the project.");
}

// The project tree: its files are dragged out as the files themselves (a document takes them
// as markup of their type) with that markup as text for other places, and files dropped on it
// from the desktop join the project.
class ProjectTree : public QTreeWidget {
 public:
  // markupOf turns a file path into the markup used as drag text. dropped receives the paths of
  // files dropped from outside.
  ProjectTree(QWidget *parent, std::function<QString(const QString &)> markupOf,
              std::function<void(const QStringList &)> dropped)
      : QTreeWidget(parent), m_markupOf(std::move(markupOf)), m_dropped(std::move(dropped)) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
  }

 protected:
  // Only file lists are offered and taken, for drags in both directions.
  QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
  QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override {
    auto *data = new QMimeData;
    QList<QUrl> urls;
    QStringList texts;
    for (const QTreeWidgetItem *item : items) {
      const QString key = item->data(0, kKeyRole).toString();
      // The root, group nodes and untitled documents (keys that are not absolute paths) are left
      // out. A drag of only those carries no URLs and empty text.
      if (item->data(0, kTagRole).toString() != QLatin1String("File") || !QFileInfo(key).isAbsolute())
        continue;
      urls << QUrl::fromLocalFile(key);
      texts << m_markupOf(key);
    }
    data->setUrls(urls);
    // Markup of several files is joined with nothing in between.
    data->setText(texts.join(QString()));
    return data;
  }
  void dragEnterEvent(QDragEnterEvent *event) override { acceptFilesFromOutside(event); }
  void dragMoveEvent(QDragMoveEvent *event) override { acceptFilesFromOutside(event); }
  // Drags that start in this tree are refused, so a node can't be dropped back on it and added
  // again. Only drags carrying URLs are taken.
  void acceptFilesFromOutside(QDropEvent *event) {
    if (event->source() != this && event->mimeData()->hasUrls())
      event->acceptProposedAction();
    else
      event->ignore();
  }
  void dropEvent(QDropEvent *event) override {
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
      files << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    event->acceptProposedAction();
    m_dropped(files);
  }

 private:
  std::function<QString(const QString &)> m_markupOf;
  std::function<void(const QStringList &)> m_dropped;
};

// The snippets: dragged out as their whole text.
class SnippetList : public QListWidget {
 public:
  // documentOpen decides whether a drag carries any text at all.
  SnippetList(QWidget *parent, std::function<bool()> documentOpen)
      : QListWidget(parent), m_documentOpen(std::move(documentOpen)) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
  }

 protected:
  QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override {
    auto *data = new QMimeData;
    // With no document open, the drag carries empty data.
    if (!m_documentOpen()) return data;
    QString text;
    for (const QListWidgetItem *item : items) {
      QFile file(item->data(kKeyRole).toString());
      // A snippet file that can't be opened adds nothing. The others are joined in the order of
      // the dragged items.
      if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    data->setText(text);
    return data;
  }

 private:
  std::function<bool()> m_documentOpen;
};
}  // namespace

// saveProject is called with the chosen file name when the project root is saved under a new name.
frmDock::frmDock(frmMain &frame, std::function<bool(const QString &)> saveProject)
    : QDockWidget(&frame), m_frame(frame), m_saveProject(std::move(saveProject)) {
  setObjectName(QStringLiteral("frmDock"));
  // Read now and again each time the setting changes. Only the value 1 makes a single click act;
  // any other value leaves it to activation.
  const auto readSingleClick = [this] { m_singleClick = keys::ExplorerSingleClick.number() == 1; };
  Procedure(kModule, QStringLiteral("frmDock")).step(readSingleClick);
  SettingsNotice::follow(this, {keys::ExplorerSingleClick}, readSingleClick);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  auto *body = new QWidget(this);
  auto *layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);

  m_tools = new QToolBar(body);
  m_tools->setObjectName(QStringLiteral("tbProj"));
  m_tools->setIconSize(QSize(16, 16));
  m_tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Each button gets its key as its object name and its tip as its text. A null command leaves the
  // button to its menu or to a separate connection.
  const auto add = [this](const char *key, QStyle::StandardPixmap picture, const char *tip,
                          void (frmDock::*command)()) {
    QAction *button = m_tools->addAction(style()->standardIcon(picture), QString::fromLatin1(tip));
    button->setObjectName(QString::fromLatin1(key));
    button->setToolTip(QString::fromLatin1(tip));
    if (command) connect(button, &QAction::triggered, this, command);
    return button;
  };
  // m_new, m_saveAs and m_remove are kept because pageChanged changes their tips and enabled
  // state.
  m_new = add("New", QStyle::SP_FileDialogNewFolder, "Add this File to the Project", &frmDock::addToProject);
  QAction *dirs = add("Dirs", QStyle::SP_DirIcon, "Directories", nullptr);
  m_dirs = new QMenu(this);
  const struct {
    const char *key;
    const char *caption;
  } folders[] = {{"dirroot", "Root Directory"},
                 {"dirpic", "Pictures Directory"},
                 {"dircss", "CSS Directory"},
                 {"dirjs", "JavaScript Directory"}};
  for (const auto &folder : folders) {
    QAction *item = m_dirs->addAction(QString::fromLatin1(folder.caption));
    item->setObjectName(QString::fromLatin1(folder.key));
  }
  // The entries are filled each time the menu opens, so they follow the current project. An empty
  // folder setting disables its entry, and each entry carries its folder as data. The four values
  // line up with the four folders above.
  connect(m_dirs, &QMenu::aboutToShow, this, [this] {
    const WebProject *p = m_frame.project();
    const QString values[] = {p->PSRootDir(), p->PSImageDir(), p->PSCSSDir(), p->PSJSDir()};
    const QList<QAction *> items = m_dirs->actions();
    for (int i = 0; i < 4; ++i) {
      items[i]->setEnabled(!values[i].isEmpty());
      items[i]->setData(values[i]);
    }
  });
  connect(m_dirs, &QMenu::triggered, this, [this](QAction *item) { goToFolder(item->data().toString()); });
  dirs->setMenu(m_dirs);
  // Clicking the button itself, rather than its arrow, goes to the project's root folder when one
  // is set.
  connect(dirs, &QAction::triggered, this, [this] {
    const QString root = m_frame.project()->PSRootDir();
    if (!root.isEmpty()) goToFolder(root);
  });
  add("Open", QStyle::SP_DialogOpenButton, "Open", &frmDock::openSelected);
  add("DefApp", QStyle::SP_DesktopIcon, "Open with default Application",
      &frmDock::openWithDefaultApplication);
  m_saveAs = add("SaveAs", QStyle::SP_DialogSaveButton, "Save as", &frmDock::saveSelectedAs);
  m_remove = add("Remove", QStyle::SP_TrashIcon, "Delete File", &frmDock::removeSelected);
  QAction *paste = add("Paste", QStyle::SP_FileLinkIcon, "Insert", nullptr);
  auto *insertMenu = new QMenu(this);
  const struct {
    const char *key;
    const char *caption;
    Insertion how;
  } insertions[] = {{"link", "Insert as Link", Insertion::Link},
                    {"picture", "Insert as Picture", Insertion::Picture},
                    {"css", "Insert as CSS", Insertion::StyleSheet},
                    {"js", "Insert as JavaScript", Insertion::Script},
                    {"onlyname", "Insert only Filename", Insertion::NameOnly},
                    {"default", "Insert as default", Insertion::ByType}};
  for (const auto &entry : insertions) {
    QAction *item = insertMenu->addAction(QString::fromLatin1(entry.caption));
    item->setObjectName(QString::fromLatin1(entry.key));
    const Insertion how = entry.how;
    connect(item, &QAction::triggered, this, [this, how] { insertSelected(how); });
  }
  paste->setMenu(insertMenu);
  // The Insert button itself inserts by file type, as "Insert as default" does.
  connect(paste, &QAction::triggered, this, [this] { insertSelected(Insertion::ByType); });
  // MenuButtonPopup splits these two buttons: the main part runs the action and the arrow opens
  // the menu.
  for (QAction *withMenu : {dirs, paste})
    if (auto *button = qobject_cast<QToolButton *>(m_tools->widgetForAction(withMenu)))
      button->setPopupMode(QToolButton::MenuButtonPopup);
  layout->addWidget(m_tools);

  m_pages = new QTabWidget(body);
  m_pages->setObjectName(QStringLiteral("tabEx"));
  layout->addWidget(m_pages, 1);
  setWidget(body);

  // Built in tab order. Preview is added last so that each tab index equals its Page value.
  Procedure proc(kModule, QStringLiteral("frmDock"));
  proc.step([&] { buildFilesPage(); });
  proc.step([&] { buildProjectPage(); });
  proc.step([&] { buildCodePage(); });
  // The page view is made when the Preview page is first shown: a browser engine is a heavy
  // thing to start for a window that is mostly used for its lists.
  m_previewPage = new QWidget(m_pages);
  m_previewPage->setObjectName(QStringLiteral("Preview"));
  new QVBoxLayout(m_previewPage);
  m_previewPage->layout()->setContentsMargins(0, 0, 0, 0);
  m_pages->addTab(m_previewPage, QStringLiteral("Preview"));
  connect(m_pages, &QTabWidget::currentChanged, this, &frmDock::pageChanged);
  // A hidden tree cannot scroll: the chosen folder is brought into view when the window shows.
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    // The reveal is delayed for the same reason as kRevealDelayMs.
    if (visible) QTimer::singleShot(kRevealDelayMs, this, &frmDock::revealFolder);
  });
  // A change of members, or of the document windows (untitled documents appear in the tree),
  // rebuilds the tree.
  connect(m_frame.project(), &WebProject::membersChanged, this, &frmDock::refreshProject);
  connect(&m_frame, &frmMain::documentListChanged, this, &frmDock::refreshProject);
  refreshProject();
  // The first page became current before currentChanged was connected, so its tool bar state and
  // caption are set by hand here.
  pageChanged(0);
}

void frmDock::buildFilesPage() {
  auto *page = new QSplitter(Qt::Vertical, m_pages);
  page->setObjectName(QStringLiteral("Win"));
  m_folders = new QTreeView(page);
  m_folders->setObjectName(QStringLiteral("Dir1"));
  // Only the name column is wanted. The others are hidden in readFolders once a model exists.
  m_folders->header()->hide();
  auto *lower = new QWidget(page);
  auto *lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  m_files = new QListView(lower);
  m_files->setObjectName(QStringLiteral("File1"));
  m_files->setDragEnabled(true);
  m_files->setDragDropMode(QAbstractItemView::DragOnly);
  m_filter = new QComboBox(lower);
  m_filter->setObjectName(QStringLiteral("cboFilter"));
  // Each filter entry is a list of name patterns separated by ';'.
  m_filter->addItems(explorerFilters());
  lowerLayout->addWidget(m_files, 1);
  lowerLayout->addWidget(m_filter);
  page->addWidget(m_folders);
  page->addWidget(lower);
  m_pages->addTab(page, QStringLiteral("Files"));
  readFolders();

  connect(m_filter, &QComboBox::currentIndexChanged, this, &frmDock::setFilter);
  // Exactly one of these two handlers acts, chosen by the single-click setting at the moment of
  // the event.
  connect(m_files, &QListView::clicked, this, [this](const QModelIndex &index) {
    if (m_singleClick) activateFile(m_fileModel->filePath(index));
  });
  connect(m_files, &QListView::activated, this, [this](const QModelIndex &index) {
    if (!m_singleClick) activateFile(m_fileModel->filePath(index));
  });
  // Shift+F5 on the Files page reads the folders again and returns to the shown folder. The Code
  // page has its own Shift+F5, limited to its list alone, so the two don't overlap.
  auto *refresh = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5), page);
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [this] {
    readFolders();
    goToFolder(m_shownFolder);
  });

  // When the filter follows the last file, the ending of the most recent file picks it ("x.qvp"
  // when none is remembered). Otherwise the saved index is clamped to the list: a saved 9 with 5
  // entries gives 4.
  int filter = 0;
  if (keys::ExplorerFilterFollowsLast.flag())
    filter = explorerFilterForExtension(FileExtension(keys::recentFile(0).readOr(QStringLiteral("x.qvp"))));
  else
    filter = static_cast<int>(qBound(0L, keys::ExplorerFilter.number(), long(m_filter->count() - 1)));
  m_filter->setCurrentIndex(filter);
  // setCurrentIndex emits nothing when the index is already current, as 0 is after addItems, so
  // the filter is applied directly.
  setFilter(filter);
  goToFolder(keys::ExplorerFolder.read());
}

void frmDock::readFolders() {
  // The lists are read when shown and again with Shift+F5, as a person asks for them: watching
  // busy folders such as the temporary one would keep the program at work all the time, and a
  // model that does not watch is read again only when made anew.
  QFileSystemModel *oldFolders = m_folderModel;
  QFileSystemModel *oldFiles = m_fileModel;
  // The new models go onto the views before the old ones are deleted, so no view is left holding a
  // deleted model.
  m_folderModel = new QFileSystemModel(this);
  m_folderModel->setOption(QFileSystemModel::DontWatchForChanges);
  // Folders only, hidden ones included, without "." and "..".
  m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  m_folderModel->setRootPath(QDir::rootPath());
  m_folders->setModel(m_folderModel);
  // Column 0 is the name; size, type and date are hidden.
  for (int column = 1; column < m_folderModel->columnCount(); ++column) m_folders->hideColumn(column);
  m_fileModel = new QFileSystemModel(this);
  m_fileModel->setOption(QFileSystemModel::DontWatchForChanges);
  m_fileModel->setFilter(QDir::Files | QDir::Hidden | QDir::System);
  // Files that match no pattern are hidden rather than shown greyed out.
  m_fileModel->setNameFilterDisables(false);
  m_files->setModel(m_fileModel);
  delete oldFolders;
  delete oldFiles;
  // The new file model takes the filter chosen in the combo box, which is -1 while the box is
  // empty.
  if (m_filter->currentIndex() >= 0) setFilter(m_filter->currentIndex());

  // setModel gave the view a new selection model, so this connection is made again for each new
  // model.
  connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) {
            if (!current.isValid()) return;
            const QString folder = m_folderModel->filePath(current);
            m_shownFolder = folder;
            // setRootPath starts reading the folder and returns its index, which becomes the
            // list's root.
            m_files->setRootIndex(m_fileModel->setRootPath(folder));
          });
  // The folder model reads folders in the background: the way to the chosen folder is opened
  // again as each folder on it arrives.
  connect(m_folderModel, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
    // A loaded folder that starts the shown path lies on the way to it. With "/home/a/b" shown,
    // loading "/home" schedules a reveal.
    if (!m_shownFolder.isEmpty() && m_shownFolder.startsWith(loaded))
      QTimer::singleShot(kRevealDelayMs, this, &frmDock::revealFolder);
  });
}

void frmDock::buildProjectPage() {
  // Drag text is the markup each file would get when inserted by its type.
  m_tree = new ProjectTree(
      m_pages, [this](const QString &path) { return insertFileByType(m_frame.insertion(), path, false); },
      [this](const QStringList &files) { addDroppedFiles(files); });
  m_tree->setObjectName(QStringLiteral("tvProjEx"));
  m_tree->setHeaderHidden(true);
  // Mouse tracking makes itemEntered fire on plain hovering. The status bar then shows a file
  // node's path and is cleared over other nodes.
  m_tree->setMouseTracking(true);
  m_pages->addTab(m_tree, QStringLiteral("Project"));
  connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
    if (m_singleClick) activateNode(item);
  });
  connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
    if (!m_singleClick) activateNode(item);
  });
  connect(m_tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) {
    const bool file = item && item->data(0, kTagRole).toString() == QLatin1String("File");
    m_frame.setStatusText(StatusPanel::Browser, file ? item->data(0, kKeyRole).toString() : QString());
  });
}

void frmDock::buildCodePage() {
  // Snippet drags carry text only while a document is open.
  m_code = new SnippetList(m_pages, [this] { return m_frame.activeForm() != nullptr; });
  m_code->setObjectName(QStringLiteral("lvCode"));
  m_pages->addTab(m_code, QStringLiteral("Code"));
  // One handler serves both signals and acts only when the kind of signal matches the single-click
  // setting.
  const auto activate = [this](QListWidgetItem *item, bool singleClick) {
    if (item && singleClick == m_singleClick) insertSnippet(item->data(kKeyRole).toString());
  };
  connect(m_code, &QListWidget::itemClicked, this,
          [activate](QListWidgetItem *item) { activate(item, true); });
  connect(m_code, &QListWidget::itemActivated, this,
          [activate](QListWidgetItem *item) { activate(item, false); });
  auto *refresh = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5), m_code);
  // Fires only while the list itself has focus.
  refresh->setContext(Qt::WidgetShortcut);
  connect(refresh, &QShortcut::activated, this, [this] {
    // Cleared first, because fillCode only appends.
    m_code->clear();
    fillCode();
  });
}

void frmDock::setFilter(int index) {
  const QString entry = m_filter->itemText(index);
  // "*.htm;*.html" gives two patterns; empty parts from ";;" or a trailing ';' are dropped.
  m_fileModel->setNameFilters(entry.split(QLatin1Char(';'), Qt::SkipEmptyParts));
  m_filter->setToolTip(entry);
}

void frmDock::goToFolder(const QString &folderPath) {
  Procedure proc(kModule, QStringLiteral("goToFolder"));
  proc.step([&] {
    // cleanPath drops "..", doubled separators and a trailing separator, so the path matches the
    // model's own paths.
    const QString folder = QDir::cleanPath(folderPath);
    if (!QFileInfo(folder).isDir())
      throw QvError(QStringLiteral("The folder '%1' doesn't exist.").arg(folder), errFileNotFound);
    m_shownFolder = folder;
    revealFolder();
    m_files->setRootIndex(m_fileModel->setRootPath(folder));
    showPage(Page::Files);
  });
}

void frmDock::revealFolder() {
  const QModelIndex index = m_folderModel->index(m_shownFolder);
  // The index is invalid while the model hasn't read that far. directoryLoaded calls this again as
  // the folders on the way arrive.
  if (!index.isValid()) return;
  // Every ancestor is expanded, from the nearest parent up to the top.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
    m_folders->expand(parent);
  m_folders->setCurrentIndex(index);
  m_folders->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// A Page value is its tab index.
void frmDock::showPage(Page page) { m_pages->setCurrentIndex(static_cast<int>(page)); }

frmDock::Page frmDock::page() const { return static_cast<Page>(m_pages->currentIndex()); }

void frmDock::pageChanged(int index) {
  const Page now = static_cast<Page>(index);
  // The tool bar works only on the Files and Project lists, and Save as only on Project.
  const bool lists = now == Page::Files || now == Page::Project;
  m_tools->setEnabled(lists);
  m_saveAs->setEnabled(now == Page::Project);
  m_new->setToolTip(now == Page::Project ? QStringLiteral("Add to Project")
                                         : QStringLiteral("Add this file to the Project"));
  m_remove->setToolTip(now == Page::Project ? QStringLiteral("Remove from Project")
                                            : QStringLiteral("Delete File"));
  m_frame.setStatusText(StatusPanel::Browser, QString());
  // The Code list is filled on first show, and only while it is empty.
  if (now == Page::Code && m_code->count() == 0) fillCode();
  // Preview isn't stored as m_lastList, so previewSelection and later actions still see the list
  // page the user came from.
  if (now == Page::Preview) previewSelection();
  if (now != Page::Preview) m_lastList = now;
  updateCaption();
}

void frmDock::updateCaption() {
  // Project has no fixed name because its caption comes from the project. The entries are indexed
  // by Page value.
  static const char *const names[] = {"Files", nullptr, "Code", "Preview"};
  const Page now = page();
  QString name;
  if (now == Page::Project) {
    const QString project = m_frame.project()->ProjectName();
    // The project file's name without its folder, or "Project" when there is none.
    name = project.isEmpty() ? QStringLiteral("Project") : QFileInfo(project).fileName();
  } else {
    name = QString::fromLatin1(names[static_cast<int>(now)]);
  }
  setWindowTitle(QStringLiteral("Explorer - [") + name + QLatin1Char(']'));
}

void frmDock::fillCode() {
  Procedure proc(kModule, QStringLiteral("fillCode"));
  proc.step([&] {
    const QDir scripts(appPaths().programDir + QStringLiteral("Scripts"));
    // Files are sorted by name regardless of case. Each item shows the name without its last
    // ending ("a.b.txt" shows "a.b") and keeps the absolute path in kKeyRole.
    const QFileInfoList files = scripts.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
      auto *item = new QListWidgetItem(QIcon::fromTheme(QStringLiteral("text-x-script")),
                                       file.completeBaseName(), m_code);
      item->setData(kKeyRole, file.absoluteFilePath());
    }
  });
}

// The root's path role: the project file, or "New Project" for one not yet saved.
QString frmDock::rootPath() const {
  const QString name = m_frame.project()->ProjectName();
  return name.isEmpty() ? kNewProject : name;
}

void frmDock::refreshProject() {
  // Several changes in a row make one new tree; a project being read makes it at its end.
  if (m_refreshPending || m_filling) return;
  // The flag stays set until the queued call runs, so refreshes in between return at once. Three
  // membership changes in one turn of the event loop give a single rebuild.
  m_refreshPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_refreshPending = false;
        if (!m_filling) rebuildTree();
      },
      Qt::QueuedConnection);
}

void frmDock::beginFilling() {
  // Refreshes while filling are dropped, since endFilling rebuilds anyway.
  m_filling = true;
  m_tree->hide();
}

void frmDock::endFilling() {
  m_filling = false;
  rebuildTree();
  // After a project is read, the root is selected and scrolled to, whereas a plain rebuild
  // restores the previous selection.
  m_tree->setCurrentItem(m_root);
  m_tree->scrollToItem(m_root);
  m_tree->show();
}

void frmDock::rebuildTree() {
  // Taken before clearing so it can be selected again. selectedFile reads the current page's list,
  // so the key may come from that list.
  const QString selected = selectedFile();
  // A sorted tree would sort again at each node put in; it sorts once, at the end.
  m_tree->setSortingEnabled(false);
  m_tree->clear();
  // The nodes are put together apart from the tree and join it in one step, so the tree's
  // model and view hear of them once rather than node by node.
  m_root = new QTreeWidgetItem;
  const QString name = m_frame.project()->ProjectName();
  // A long project path is shortened to 30 characters for the root's text.
  m_root->setText(0, name.isEmpty() ? kNewProject : ShortFileName(name, 30));
  m_root->setData(0, kKeyRole, kRootKey);
  m_root->setData(0, kPathRole, rootPath());
  m_root->setIcon(0, QIcon::fromTheme(QStringLiteral("folder-documents")));
  // Project files first, then untitled open documents by caption. Their keys are not absolute
  // paths, which is how later code tells them apart.
  for (const QString &file : m_frame.project()->ProjectFiles()) addNode(file);
  for (QMdiSubWindow *window : m_frame.documentWindows())
    if (auto *doc = qobject_cast<frmDocument *>(window->widget()); doc && doc->Filename().isEmpty())
      addNode(doc->caption());
  m_tree->addTopLevelItem(m_root);
  m_tree->setSortingEnabled(true);
  m_tree->sortItems(0, Qt::AscendingOrder);
  m_tree->expandAll();
  updateCaption();
  // The root is selected when nothing was selected or the old key is gone.
  if (!selected.isEmpty() && selectProjectNode(selected)) return;
  m_tree->setCurrentItem(m_root);
}

void frmDock::addNode(const QString &key) {
  // An empty key, or a call before any root exists, adds nothing.
  if (key.isEmpty() || !m_root) return;
  const bool untitled = !QFileInfo(key).isAbsolute();
  // Untitled documents go under "Other"; a file goes under the group of its type, which is made on
  // first use.
  const FileCategory category =
      untitled ? FileCategory{QStringLiteral("Other"), QStringLiteral("Other Files")} : fileCategoryOf(key);
  QTreeWidgetItem *group = nullptr;
  for (int i = 0; i < m_root->childCount() && !group; ++i)
    if (m_root->child(i)->data(0, kKeyRole).toString() == category.key) group = m_root->child(i);
  if (!group) {
    group = new QTreeWidgetItem(m_root, {category.caption});
    group->setData(0, kKeyRole, category.key);
    group->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon));
  }
  // A file node shows only its file name and gives its full path as tooltip. An untitled node
  // shows its caption.
  auto *node = new QTreeWidgetItem(group, {untitled ? key : QFileInfo(key).fileName()});
  node->setData(0, kKeyRole, key);
  node->setData(0, kPathRole, key);
  node->setData(0, kTagRole, QStringLiteral("File"));
  node->setToolTip(0, key);
  if (untitled) {
    node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    return;
  }
  // The desktop's icon of a file goes by its name's ending; asking for it once per ending keeps
  // a tree of thousands of files quick to make.
  static const QFileIconProvider icons;
  const QString suffix = FileExtension(key).toLower();
  // The cache is keyed by the lower-case ending, so "A.HTM" and "b.htm" share one icon, and it
  // lasts across rebuilds.
  auto icon = m_icons.find(suffix);
  if (icon == m_icons.end()) icon = m_icons.insert(suffix, icons.icon(QFileInfo(key)));
  node->setIcon(0, *icon);
}

bool frmDock::selectProjectNode(const QString &key) {
  // The first node in tree order whose key matches without regard to case wins. Group and root
  // keys take part too.
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
    if ((*it)->data(0, kKeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
      m_tree->setCurrentItem(*it);
      return true;
    }
  return false;
}

bool frmDock::selectFile(const QString &fileName) {
  // fileName is taken relative to the list's current folder. The result is false when the model
  // doesn't hold it, whether missing or not yet read.
  const QModelIndex index = m_fileModel->index(QDir(m_fileModel->rootPath()).filePath(fileName));
  if (!index.isValid()) return false;
  m_files->setCurrentIndex(index);
  return true;
}

QString frmDock::selectedFile() const {
  // On Preview, the list page last shown answers.
  const Page from = page() == Page::Preview ? m_lastList : page();
  if (from == Page::Files) {
    const QModelIndex index = m_files->currentIndex();
    return index.isValid() ? m_fileModel->filePath(index) : QString();
  }
  if (from == Page::Project) {
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, kKeyRole).toString() : QString();
  }
  if (from == Page::Code) {
    const QListWidgetItem *item = m_code->currentItem();
    return item ? item->data(kKeyRole).toString() : QString();
  }
  return QString();
}

void frmDock::previewSelection() {
  Procedure proc(kModule, QStringLiteral("previewSelection"));
  proc.step([&] {
    // The page view is made on first use and loads offline.
    if (!m_preview) {
      m_preview = new webDoc(m_previewPage);
      m_preview->setObjectName(QStringLiteral("webExPreview"));
      m_preview->setOffline(true);
      m_previewPage->layout()->addWidget(m_preview);
    }
    const QString path = selectedFile();
    // Folders, untitled documents and group keys show nothing.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    m_frame.setStatusText(StatusPanel::Browser, QStringLiteral("Preview from ") + path);
    if (isExplorerPicture(path)) {
      cPicDim picture;
      picture.ReadImageInfo(path);
      // The picture's facts go into a small HTML page whose base is the picture's folder, with a
      // trailing '/' so that a relative reference resolves inside that folder.
      m_preview->setHtml(picturePreviewHtml(path, picture.TypeString(), picture.Width(), picture.Height(),
                                            picture.Depth(), QFileInfo(path).size()),
                         QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
    } else {
      m_preview->Navigate(path);
    }
  });
}

void frmDock::activateFile(const QString &path) {
  // Inserting uses the current selection rather than path; the click has already selected the
  // clicked file.
  if (keys::ExplorerInserts.flag())
    insertSelected(Insertion::ByType);
  else
    m_frame.LoadNewDoc(path, false, false, QString());
}

void frmDock::activateNode(QTreeWidgetItem *item) {
  Procedure proc(kModule, QStringLiteral("activateNode"));
  proc.step([&] {
    // Only file nodes act; the root and group nodes are ignored.
    if (!item || item->data(0, kTagRole).toString() != QLatin1String("File")) return;
    if (keys::ExplorerInserts.flag()) {
      insertSelected(Insertion::ByType);
      return;
    }
    const QString key = item->data(0, kKeyRole).toString();
    // An absolute key opens as a file. Any other key is an untitled document's caption, so its
    // window is found and activated instead.
    if (QFileInfo(key).isAbsolute()) {
      m_frame.LoadNewDoc(key, false, false, QString());
    } else if (QMdiSubWindow *window = m_frame.findDocument(key)) {
      m_frame.activateDocument(window, true);
    }
  });
}

void frmDock::addFiles(const QStringList &files) {
  for (const QString &file : files) {
    // Files already in the project are reported one by one and skipped; the rest are added.
    if (m_frame.IsInProject(file)) {
      Prompt(alreadyMember(file), PromptIcon::Critical);
      continue;
    }
    m_frame.AddProjFile(file);
  }
}

void frmDock::addDroppedFiles(const QStringList &files) {
  Procedure proc(kModule, QStringLiteral("addDroppedFiles"));
  for (const QString &file : files)
    proc.step([&] {
      // Each dropped path is either not an existing ordinary file, already a member, or added.
      if (!QFileInfo(file).isFile())
        Prompt(QStringLiteral("The File '") + file + QStringLiteral("' can't be added to the Project."),
               PromptIcon::Critical);
      else if (m_frame.IsInProject(file))
        Prompt(alreadyMember(file), PromptIcon::Critical);
      else
        m_frame.AddProjFile(file);
    });
}

void frmDock::addToProject() {
  Procedure proc(kModule, QStringLiteral("addToProject"));
  proc.step([&] {
    // On the Files page the selected file is added. Elsewhere a dialog allowing several files is
    // asked.
    if (page() == Page::Files) {
      const QString file = selectedFile();
      if (!file.isEmpty()) addFiles({file});
      return;
    }
    const FileChoice choice = DLG_Open(this, QStringLiteral("All Files (*.*)|*.*"), QString(), QString(),
                                       ofn::AllowMultiSelect | ofn::FileMustExist | ofn::HideReadOnly,
                                       QStringLiteral("Add File"), 1, QString());
    // A single choice may fill only fileName, so that name is used when fileNames is empty.
    if (choice.chosen) addFiles(choice.fileNames.isEmpty() ? QStringList(choice.fileName) : choice.fileNames);
  });
  m_frame.focusActiveDocument();
}

void frmDock::openSelected() {
  Procedure proc(kModule, QStringLiteral("openSelected"));
  proc.step([&] {
    if (page() == Page::Project) {
      activateNode(m_tree->currentItem());
      return;
    }
    const QString file = selectedFile();
    if (!file.isEmpty()) m_frame.LoadNewDoc(file, false, false, QString());
  });
}

void frmDock::openWithDefaultApplication() {
  Procedure proc(kModule, QStringLiteral("openWithDefaultApplication"));
  proc.step([&] {
    const QString file = selectedFile();
    // Untitled documents have no file to hand to the desktop.
    if (file.isEmpty() || !QFileInfo(file).isAbsolute()) return;
    // When no application opens the file, the user is offered a choice of one. The message comes
    // only when that fails too.
    if (desktop().openFile(file) || desktop().chooseApplicationFor(file)) return;
    Prompt(QStringLiteral("The File '") + file +
               QStringLiteral("' can't be opened: no Application is set for this kind of File."),
           PromptIcon::Critical);
  });
}

void frmDock::saveSelectedAs() {
  Procedure proc(kModule, QStringLiteral("saveSelectedAs"));
  proc.step([&] {
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (page() != Page::Project || !item) return;
    const QString key = item->data(0, kKeyRole).toString();
    // The root saves the whole project under a new name through the saveProject callback.
    if (key == kRootKey) {
      const FileChoice choice =
          DLG_Save(this, QStringLiteral("Quorvel Projects (*.qvp)|*.qvp"), m_frame.project()->ProjectName(),
                   QStringLiteral("qvp"), ofn::HideReadOnly, QStringLiteral("Save Project as"), 1, QString());
      if (choice.chosen && m_saveProject) m_saveProject(choice.fileName);
      return;
    }
    if (item->data(0, kTagRole).toString() != QLatin1String("File")) return;
    const frmDocument *active = m_frame.activeForm();
    // The active document's own node is saved through the document, compared by caption without
    // regard to case.
    if (active && active->caption().compare(key, Qt::CaseInsensitive) == 0) {
      m_frame.SaveAs(*m_frame.activeForm());
      return;
    }
    const FileChoice choice =
        DLG_Save(this, QStringLiteral("All Files (*.*)|*.*"), key, QStringLiteral("htm"),
                 ofn::OverwritePrompt | ofn::HideReadOnly, QStringLiteral("Save as"), 1, QString());
    // Cancelling, or keeping the same name, changes nothing.
    if (!choice.chosen || choice.fileName == key) return;
    // The dialog asked before an existing file is replaced; the file reaches its new name whole
    // before the old name goes, and never overwrites itself through a link.
    FileError error;
    if (!MoveFileTo(key, choice.fileName, &error))
      throw QvError(QStringLiteral("The File '%1' can't be moved to '%2': %3")
                        .arg(key, choice.fileName, error.description),
                    errFileAccess);
    // The project entry follows the file to its new name.
    m_frame.RemoveProjFile(key);
    m_frame.AddProjFile(choice.fileName);
  });
  updateCaption();
  m_frame.focusActiveDocument();
}

void frmDock::removeSelected() {
  Procedure proc(kModule, QStringLiteral("removeSelected"));
  proc.step([&] {
    // On the Files page the file goes to the trash, and the lists are read again so it disappears.
    if (page() == Page::Files) {
      const QString file = selectedFile();
      if (!file.isEmpty() && TrashOrSay(file)) {
        readFolders();
        goToFolder(m_shownFolder);
      }
      return;
    }
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item) return;
    const QString key = item->data(0, kKeyRole).toString();
    // The root closes the whole project through its command.
    if (key == kRootKey) {
      m_frame.commands()->trigger(QStringLiteral("project.close"));
      return;
    }
    if (item->data(0, kTagRole).toString() != QLatin1String("File")) return;
    if (QMdiSubWindow *window = m_frame.findDocument(key)) {
      // QPointer notices if closing deleted the window.
      const QPointer<QMdiSubWindow> guarded(window);
      window->close();
      if (guarded && !guarded->isHidden()) return;  // the user kept the document
    }
    m_frame.RemoveProjFile(key);
  });
  updateCaption();
  m_frame.focusActiveDocument();
}

void frmDock::insertSelected(Insertion how) {
  Procedure proc(kModule, QStringLiteral("insertSelected"));
  proc.step([&] {
    const QString file = selectedFile();
    // Nothing happens without a selection or an active document.
    if (file.isEmpty() || !m_frame.activeForm()) return;
    BusyPointer busy;
    // Each menu choice maps to one markup kind. ByType leaves the choice to the file's type.
    switch (how) {
      case Insertion::Link:
        insertFileAs(m_frame.insertion(), file, FileMarkup::Link, true);
        break;
      case Insertion::Picture:
        insertFileAs(m_frame.insertion(), file, FileMarkup::Picture, true);
        break;
      case Insertion::StyleSheet:
        insertFileAs(m_frame.insertion(), file, FileMarkup::StyleSheet, true);
        break;
      case Insertion::Script:
        insertFileAs(m_frame.insertion(), file, FileMarkup::Script, true);
        break;
      case Insertion::NameOnly:
        insertFileAs(m_frame.insertion(), file, FileMarkup::None, true);
        break;
      case Insertion::ByType:
        insertFileByType(m_frame.insertion(), file, true);
        break;
    }
  });
  m_frame.focusActiveDocument();
}

void frmDock::insertSnippet(const QString &path) {
  Procedure proc(kModule, QStringLiteral("insertSnippet"));
  proc.step([&] {
    QFile file(path);
    // With no document, or a file that can't be opened, nothing is inserted; focus still returns
    // to the document.
    if (!m_frame.activeForm() || !file.open(QIODevice::ReadOnly)) return;
    m_frame.EinfuegenOne(QString::fromUtf8(file.readAll()));
  });
  m_frame.focusActiveDocument();
}

void frmDock::saveSettings() {
  // Each setting is written in its own step of a quiet procedure.
  Procedure quiet(kModule, QStringLiteral("saveSettings"), Procedure::Mode::Quiet);
  quiet.step([&] { keys::ExplorerShow.write(m_closedByProgram ? 1L : 0L); });
  quiet.step([&] {
    // The folder is kept only when the option asks for it. What is written is the file list's
    // root, which follows the shown folder.
    if (keys::ExplorerKeepFolder.flag()) keys::ExplorerFolder.write(m_fileModel->rootPath());
  });
  quiet.step([&] {
    const auto *main = qobject_cast<QMainWindow *>(parentWidget());
    const Qt::DockWidgetArea area = main ? main->dockWidgetArea(this) : Qt::LeftDockWidgetArea;
    // Side codes: top 1, bottom 2, right 4, and left or any other area 3.
    const long side = area == Qt::TopDockWidgetArea      ? 1
                      : area == Qt::BottomDockWidgetArea ? 2
                      : area == Qt::RightDockWidgetArea  ? 4
                                                         : 3;
    keys::ExplorerAlign.write(side);
    // A floating dock keeps its position and size in twips. A docked one keeps only the size
    // across its side: height for top and bottom, width for left and right.
    if (isFloating()) {
      keys::ExplorerDocked.write(0L);
      keys::ExplorerLeft.write(PixelsToTwips(x()));
      keys::ExplorerTop.write(PixelsToTwips(y()));
      keys::ExplorerWidth.write(PixelsToTwips(width()));
      keys::ExplorerHeight.write(PixelsToTwips(height()));
    } else {
      keys::ExplorerDocked.write(1L);
      if (side == 1 || side == 2)
        keys::ExplorerHeight.write(PixelsToTwips(height()));
      else
        keys::ExplorerWidth.write(PixelsToTwips(width()));
    }
  });
}

void frmDock::closeEvent(QCloseEvent *event) {
  // Settings are written before the dock closes.
  saveSettings();
  QDockWidget::closeEvent(event);
}

}  // namespace qv
