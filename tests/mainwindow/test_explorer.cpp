// The explorer: its project tree, its file browser and what its tool bar does with a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include <QComboBox>
#include <QFileSystemModel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "core/apppaths.h"
#include "core/ini.h"
#include "core/settingkeys.h"
#include "lifecyclefixture.h"
#include "mainwindow/explorer/frmdock.h"
#include "mainwindow/project/projectcommands.h"
#include "project/explorerrules.h"
#include "support/recordeddesktop.h"

namespace {

using qv::frmDock;

TEST(ExplorerRules, FilesFallIntoTheirGroupsByExtension) {
  const struct {
    const char *path;
    const char *key;
    const char *caption;
  } cases[] = {
      {"/s/index.HTM", "HTML", "HTML Files"},
      {"/s/a.shtm", "HTML", "HTML Files"},
      {"/s/feed.xml", "XML", "XML Files"},
      {"/s/site.tar", "Bin", "Archives"},
      {"/s/x.class", "EXE", "Programs"},
      {"/s/menu.js", "JavaScript", "JavaScript Files"},
      {"/s/form.~pas", "Pascal", "Pascal Files"},
      {"/s/a.css", "Css", "Style Sheets Files"},
      {"/s/run.log", "Text", "Textfiles"},
      {"/s/logo.PNG", "Graphic", "Graphics"},
      {"/s/help.chm", "HTMLHelp", "HTML Help Files"},
      {"/s/README", "Other", "Other Files"},
      {"/s/x.unknown", "Other", "Other Files"},
      {"/s.d/noext", "Other", "Other Files"},
  };
  for (const auto &c : cases) {
    const qv::FileCategory category = qv::fileCategoryOf(QString::fromLatin1(c.path));
    EXPECT_EQ(category.key, QLatin1String(c.key)) << c.path;
    EXPECT_EQ(category.caption, QLatin1String(c.caption)) << c.path;
  }
}

// explorerFilters must hold 15 entries, and each extension picks an index into them: qvp picks 0,
// HTML and xml share 1, pp and dfm share 10, and png and the empty extension both land on 14.
TEST(ExplorerRules, TheFilterFollowsTheLastFilesType) {
  EXPECT_EQ(qv::explorerFilters().size(), 15);
  const struct {
    const char *extension;
    int filter;
  } cases[] = {{"qvp", 0},  {"HTML", 1}, {"xml", 1},  {"css", 3}, {"pp", 10},
               {"dfm", 10}, {"txt", 13}, {"png", 14}, {"", 14},   {"sql", 11}};
  for (const auto &c : cases)
    EXPECT_EQ(qv::explorerFilterForExtension(QString::fromLatin1(c.extension)), c.filter) << c.extension;
}

// Fixture on top of LifecycleTest whose helpers open the explorer dock through ProjectCommands and
// read the project tree back as indented text.
class ExplorerTest : public qvtest::LifecycleTest {
 protected:
  // showExplorer runs before explorer(false) so that the returned dock exists, since it is
  // dereferenced at once; processEvents lets the work queued by showing it run before a test
  // touches its widgets.
  frmDock &explorer() {
    auto *commands = life->findChild<qv::ProjectCommands *>();
    commands->showExplorer();
    frmDock *dock = commands->explorer(false);
    QCoreApplication::processEvents();
    return *dock;
  }
  // A page open in the explorer's company, and a style sheet of the project beside it.
  frmDock &siteWithPageAndSheet() {
    start();
    // The page's HEAD ends on its own line after a CRLF, so the tool bar test can check that an
    // inserted LINK lands right in front of </HEAD>.
    page = write(QStringLiteral("site/index.htm"), "<HTML><HEAD>\r\n</HEAD><BODY></BODY></HTML>");
    sheet = write(QStringLiteral("site/site.css"), "p {}");
    frmDock &dock = explorer();
    open(page);
    // The sheet joins the project without being opened, so the page stays the only open document,
    // as the click test expects.
    frame->AddProjFile(sheet);
    // The project page is shown and events processed, so the tree holds both nodes before a test
    // selects one.
    dock.showPage(frmDock::Page::Project);
    QCoreApplication::processEvents();
    return dock;
  }
  // Set by siteWithPageAndSheet; empty in tests that do not call it.
  QString page;
  QString sheet;
  // Walks the tree in pre-order and prefixes each item with two spaces per ancestor, so a file
  // under a group under the root reads "    index.htm"; pending events run first so the tree is up
  // to date.
  QStringList treeTexts(frmDock &dock) {
    QCoreApplication::processEvents();
    QStringList texts;
    for (QTreeWidgetItemIterator it(dock.projectTree()); *it; ++it) {
      int depth = 0;
      for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent()) ++depth;
      texts << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
    }
    return texts;
  }
};

TEST_F(ExplorerTest, TheTreeFollowsTheProjectAndTheUntitledDocuments) {
  start();
  const QString page = write(QStringLiteral("site/index.htm"), "<P>home");
  const QString sheet = write(QStringLiteral("site/site.css"), "p {}");
  frmDock &dock = explorer();
  open(page);
  frame->AddProjFile(sheet);
  // An empty file name makes a new untitled document, which becomes active and joins the tree
  // under Other Files by its caption.
  frame->LoadNewDoc(QString(), false, true, QString());
  EXPECT_EQ(treeTexts(dock),
            (QStringList{QStringLiteral("New Project"), QStringLiteral("  HTML Files"),
                         QStringLiteral("    index.htm"), QStringLiteral("  Other Files"),
                         QStringLiteral("    ") + active()->caption(), QStringLiteral("  Style Sheets Files"),
                         QStringLiteral("    site.css")}));
  // The untitled document leaves the tree when it closes.
  active()->setModified(false);
  active()->subWindow()->close();
  // Once its only document is gone, the Other Files group leaves the tree rather than staying
  // empty.
  EXPECT_FALSE(treeTexts(dock).contains(QStringLiteral("  Other Files")));
}

TEST_F(ExplorerTest, ToolBarCommandsOnTheProjectPage) {
  frmDock &dock = siteWithPageAndSheet();

  // Insert as default: a style sheet goes above the head's end, with the page's own address.
  ASSERT_TRUE(dock.selectProjectNode(sheet));
  // ByType builds the markup from the file's kind: for a style sheet, a LINK whose href is
  // relative to the page ("./site.css"), put in front of </HEAD> and followed by the page's own
  // CRLF.
  dock.insertSelected(frmDock::Insertion::ByType);
  EXPECT_TRUE(active()->editor()->Text().contains(
      QStringLiteral("<LINK rel=\"stylesheet\" href=\"./site.css\" type=\"text/css\">\r\n</HEAD>")))
      << active()->editor()->Text().toStdString();
  // NameOnly inserts the same relative address once more, so it now appears twice: once inside the
  // LINK and once alone.
  dock.insertSelected(frmDock::Insertion::NameOnly);
  EXPECT_EQ(active()->editor()->Text().count(QStringLiteral("./site.css")), 2);

  // Removing a file node leaves the file on disk and the project without it.
  ASSERT_TRUE(dock.selectProjectNode(sheet));
  dock.removeSelected();
  EXPECT_FALSE(frame->IsInProject(sheet));
  EXPECT_TRUE(QFile::exists(sheet));

  // Removing the root closes the documents and forgets the project, without a question.
  active()->setModified(false);
  // The string "Project" selects the root node, whose caption is "New Project".
  ASSERT_TRUE(dock.selectProjectNode(QStringLiteral("Project")));
  dock.removeSelected();
  EXPECT_TRUE(captions().isEmpty());
  EXPECT_TRUE(frame->project()->ProjectFiles().isEmpty());
  EXPECT_TRUE(prompts.texts().isEmpty());
}

// Each case prepares the target before the move. Either nothing is there, an unrelated file is
// there, or a hard link or symbolic link to the source is there. In the last case the source is
// itself a link to the target. In every case the target must end up as a regular file with the
// source's text, the source path must be gone, and the project must name the target instead.
TEST_F(ExplorerTest, SaveAsMovesTheFileWholeEvenOntoALinkToItself) {
  frmDock &dock = siteWithPageAndSheet();
  const struct {
    const char *what;
    std::function<void(const QString &from, const QString &to)> prepare;
  } cases[] = {
      {"a new name", [](const QString &, const QString &) {}},
      {"another file",
       [](const QString &, const QString &to) {
         QFile file(to);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("old");
       }},
      {"a hard link to it",
       [](const QString &from, const QString &to) {
         ASSERT_EQ(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
       }},
      {"a symbolic link to it",
       [](const QString &from, const QString &to) { ASSERT_TRUE(QFile::link(from, to)); }},
      {"the file its own link leads to",
       [](const QString &from, const QString &to) {
         // After the rename the text lives at "to", and "from" becomes only a symbolic link
         // leading to it.
         ASSERT_TRUE(QFile::rename(from, to));
         ASSERT_TRUE(QFile::link(to, from));
       }},
  };
  // The counter gives each case its own pair of names; it is bumped only after "to" is built, so
  // move0 pairs with moved0.
  int n = 0;
  for (const auto &c : cases) {
    const QString from = write(QStringLiteral("site/move%1.css").arg(n), "p { color: red }");
    const QString to = path(QStringLiteral("site/moved%1.css").arg(n++));
    c.prepare(from, to);
    frame->AddProjFile(from);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dock.selectProjectNode(from)) << c.what;
    // The next save dialog answers with "to".
    dialogs.planFile(to);
    dock.saveSelectedAs();
    EXPECT_EQ(read(to), QByteArray("p { color: red }")) << c.what;
    // The symbolic link cases must not leave a link at the target.
    EXPECT_FALSE(QFileInfo(to).isSymLink()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(from)) << c.what;
    EXPECT_TRUE(frame->IsInProject(to)) << c.what;
    EXPECT_FALSE(frame->IsInProject(from)) << c.what;
  }
  EXPECT_TRUE(errors.empty());

  // A name in a folder that is not there: the file stays whole where it was.
  QCoreApplication::processEvents();
  ASSERT_TRUE(dock.selectProjectNode(sheet));
  // The folder "nowhere" does not exist: the one error is reported, and the sheet keeps its text
  // and its place in the project.
  dialogs.planFile(path(QStringLiteral("nowhere/site.css")));
  dock.saveSelectedAs();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(read(sheet), QByteArray("p {}"));
  EXPECT_TRUE(frame->IsInProject(sheet));
}

TEST_F(ExplorerTest, FilesAreDraggedOutAsTheirMarkupAndDroppedFilesJoinTheProject) {
  frmDock &dock = siteWithPageAndSheet();
  ASSERT_TRUE(dock.selectProjectNode(sheet));
  QTreeWidget *tree = dock.projectTree();
  // The model's mime data for the selected node carries the file's URL, plus the same LINK markup
  // as text that ByType would insert.
  std::unique_ptr<QMimeData> dragged(tree->model()->mimeData({tree->currentIndex()}));
  EXPECT_EQ(dragged->urls(), QList<QUrl>{QUrl::fromLocalFile(sheet)});
  EXPECT_EQ(dragged->text(),
            QStringLiteral("<LINK rel=\"stylesheet\" href=\"./site.css\" type=\"text/css\">"));
  EXPECT_FALSE(active()->editor()->Text().contains(QStringLiteral("LINK")));  // built, not inserted

  const QString picture = write(QStringLiteral("site/logo.png"), "png");
  const QString missing = path(QStringLiteral("site/gone.htm"));
  // Two answers are planned, one for each prompt: the missing file and the sheet already in the
  // project. The picture joins without a question, and the prompts follow the order of the dropped
  // list.
  prompts.plan(qv::PromptAnswer::Ok);
  prompts.plan(qv::PromptAnswer::Ok);
  dock.addDroppedFiles({picture, missing, sheet});
  EXPECT_EQ(
      prompts.texts(),
      (QStringList{
          QStringLiteral("The File '") + missing + QStringLiteral("' can't be added to the Project."),
          QStringLiteral("The File '") + sheet + QStringLiteral("' is already a member of the project.")}));
  EXPECT_TRUE(frame->IsInProject(picture));
}

// The folder tree and file list are found by object name. Both are QFileSystemModel views, so
// their contents load asynchronously.
TEST_F(ExplorerTest, TheFileBrowserOpensAddsAndMovesToTheProjectsFolders) {
  start();
  const QString page = write(QStringLiteral("site/index.htm"), "<P>home");
  frame->project()->setPSRootDir(path(QStringLiteral("site")));
  frmDock &dock = explorer();
  // A fresh explorer starts in the home folder.
  auto *folders = dock.findChild<QTreeView *>(QStringLiteral("Dir1"));
  const auto *folderModel = qobject_cast<QFileSystemModel *>(folders->model());
  EXPECT_EQ(folderModel->filePath(folders->currentIndex()), QDir::homePath());
  dock.goToFolder(path(QStringLiteral("site")));
  // Filter 1 is the one HTML and XML extensions select, so index.htm is listed.
  dock.filterBox()->setCurrentIndex(1);
  auto *files = dock.findChild<QListView *>(QStringLiteral("File1"));
  auto *model = qobject_cast<QFileSystemModel *>(files->model());
  // QFileSystemModel fills the list in the background, so selectFile is retried until the file
  // shows up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock.selectFile(QStringLiteral("index.htm")); }));
  EXPECT_EQ(dock.selectedFile(), page);
  // goToFolder also moved the folder tree's current index to the site folder.
  EXPECT_EQ(folderModel->filePath(folders->currentIndex()), path(QStringLiteral("site")));

  dock.addToProject();
  EXPECT_TRUE(frame->IsInProject(page));
  // The second add finds the page already in the project and reports it.
  prompts.plan(qv::PromptAnswer::Ok);
  dock.addToProject();
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("The File '") + page + QStringLiteral("' is already a member of the project."));
  dock.openSelected();
  EXPECT_EQ(captions(), QStringList{page});
  Q_UNUSED(model);
}

TEST_F(ExplorerTest, AStoredStartFolderWinsOverTheHomeFolder) {
  // The start folder is written under Explorer/DefPath before start(), so the new explorer reads
  // it instead of using the home folder.
  ASSERT_TRUE(qv::WriteINI(qv::appPaths().iniFile, QStringLiteral("Explorer"), QStringLiteral("DefPath"),
                           path(QStringLiteral("site"))));
  start();
  auto *folders = explorer().findChild<QTreeView *>(QStringLiteral("Dir1"));
  EXPECT_EQ(qobject_cast<QFileSystemModel *>(folders->model())->filePath(folders->currentIndex()),
            path(QStringLiteral("site")));
}

// The first click on the selected sheet opens nothing. After ExplorerSingleClick is written as 1
// while the explorer is open, the same click opens the sheet, so the explorer picks up the change
// without being reopened.
TEST_F(ExplorerTest, OneClickOpensAFileOnceTheSettingSaysSo) {
  frmDock &dock = siteWithPageAndSheet();
  QTreeWidget *tree = dock.projectTree();
  ASSERT_TRUE(dock.selectProjectNode(sheet));
  // visualItemRect is in viewport coordinates, which is what a click sent to the viewport needs.
  const QPoint at = tree->visualItemRect(tree->currentItem()).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(captions(), QStringList{page});

  // As the options dialog writes it, with the explorer open.
  qv::keys::ExplorerSingleClick.write(1L);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(captions(), (QStringList{page, sheet}));
}

// RecordedDesktop records each desktop request and refuses the ones it is told to. Tracing the
// expected list: the first open gives "file". refuseKind adds a refused "file" and an accepted
// "openwith". refuse() adds a refused "file" and "openwith", then the prompt. The first removal
// adds a refused "trash". After refuse(false), the second removal adds "trash", which deletes the
// file.
TEST_F(ExplorerTest, TheDesktopOpensTheSelectedFileAndTakesItToTheTrash) {
  start();
  const QString page = write(QStringLiteral("site/index.htm"), "<P>home");
  frmDock &dock = explorer();
  dock.goToFolder(path(QStringLiteral("site")));
  dock.filterBox()->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock.selectFile(QStringLiteral("index.htm")); }));
  qvtest::RecordedDesktop desktop;
  dock.openWithDefaultApplication();
  EXPECT_TRUE(prompts.texts().isEmpty());

  // No application is set for the file's kind: the desktop's own choice is offered instead.
  desktop.refuseKind(QStringLiteral("file"));
  dock.openWithDefaultApplication();
  EXPECT_TRUE(prompts.texts().isEmpty());

  // A desktop without that choice either: the user hears why, and the file stays where it is.
  desktop.refuse();
  prompts.plan(qv::PromptAnswer::Ok);
  dock.openWithDefaultApplication();
  EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The File '") + page +
                                         QStringLiteral("' can't be opened: no Application is set for "
                                                        "this kind of File.")});
  // The trash refuses the file: the user hears it, and the file is not deleted.
  prompts.plan(qv::PromptAnswer::Ok);
  dock.removeSelected();
  EXPECT_TRUE(QFile::exists(page));
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("The File '") + page +
                QStringLiteral("' can't be moved to the Trash. It has not been deleted."));

  // Lifts the refusal, so the next trash request succeeds.
  desktop.refuse(false);
  dock.removeSelected();
  EXPECT_FALSE(QFile::exists(page));
  const QString file = QStringLiteral("file ") + page, trash = QStringLiteral("trash ") + page,
                openWith = QStringLiteral("openwith ") + page;
  EXPECT_EQ(desktop.requests(), (QStringList{file, file, openWith, file, openWith, trash, trash}));
  // None of these commands opened a document in the editor.
  EXPECT_TRUE(captions().isEmpty());
}

}  // namespace
