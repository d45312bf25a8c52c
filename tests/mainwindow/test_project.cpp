// The current project in the frame: its file, opening, saving, closing and its options.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>

#include "core/settingkeys.h"
#include "lifecyclefixture.h"
#include "loopbackserver.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/project/frmchecklinks.h"
#include "mainwindow/project/frmcheckprojectlinks.h"
#include "mainwindow/project/frmprojoptions.h"
#include "mainwindow/project/linkrows.h"
#include "mainwindow/project/projectcommands.h"
#include "project/projectfile.h"

namespace {

using qv::PromptAnswer;

class ProjectTest : public qvtest::LifecycleTest {
 protected:
  // Dereferenced without a null check, so a ProjectCommands child must already exist under life
  // when a test calls this.
  qv::ProjectCommands &commands() { return *life->findChild<qv::ProjectCommands *>(); }
  // The frame's project is dereferenced the same way, so every test calls start() before reaching
  // it.
  qv::WebProject &project() { return *frame->project(); }
  // Writes count pages named site/page0.htm, site/page1.htm and so on, and returns the paths in
  // that order. Each page holds "<P>" and its own index, so pages(2) writes "<P>0" and "<P>1" and
  // no two pages share their text.
  QStringList pages(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
      list << write(QStringLiteral("site/page%1.htm").arg(i),
                    QByteArrayLiteral("<P>") + QByteArray::number(i));
    return list;
  }
};

// Round trip through a .qvp file: the member order, the folders, the line-break choice and the
// saved state must all survive closing and reopening the project.
TEST_F(ProjectTest, SavedAndOpenedAgainKeepsItsMembersInOrderAndItsSettings) {
  start();
  QStringList files = pages(2);
  // Names a Windows code page cannot hold side by side.
  files << write(QStringLiteral("site/Grüße für 5 €.htm"), "<P>€");
  // The pages are added as 2, 0, 1 rather than in the order they were written, so the comparison
  // after reopening shows the stored order and cannot be met by sorting.
  for (const QString &file : {files[2], files[0], files[1]}) frame->AddProjFile(file);
  project().setPSRootDir(path(QStringLiteral("site")));
  project().setPSCSSDir(path(QStringLiteral("site/Stil €")));
  // The value 1 is the one the options window shows as "UNIX (LF)" in
  // OptionsShowAndWriteTheProjectsSettings.
  project().setPSLineDel(1);
  const QString saved = path(QStringLiteral("site/site.qvp"));
  // A successful save returns true, marks the project saved and names it after the path it was
  // written to.
  ASSERT_TRUE(commands().SaveProject(saved));
  EXPECT_TRUE(project().ProjectSaved());
  EXPECT_EQ(project().ProjectName(), saved);

  // The project was saved just before this, so closing asks nothing; the empty prompt list at the
  // end depends on that.
  commands().closeProject();
  EXPECT_TRUE(project().ProjectName().isEmpty());
  EXPECT_TRUE(project().ProjectFiles().isEmpty());

  open(saved);  // any way of opening a .qvp file opens the project
  EXPECT_EQ(project().ProjectName(), saved);
  EXPECT_EQ(project().ProjectFiles(), (QStringList{files[2], files[0], files[1]}));
  EXPECT_EQ(project().PSRootDir(), path(QStringLiteral("site")));
  EXPECT_EQ(project().PSCSSDir(), path(QStringLiteral("site/Stil €")));
  EXPECT_EQ(project().PSLineDel(), 1);
  EXPECT_TRUE(project().ProjectSaved());
  // A member is still found when its path is given in upper case, so the membership test ignores
  // letter case.
  EXPECT_TRUE(project().IsInProject(files[0].toUpper()));
  // The project just opened is stored as entry "0" of the Recent settings group.
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), saved);
  EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(ProjectTest, OpeningClosesTheDocumentsAndReportsTheMissingMembersOnce) {
  start();
  const QStringList files = pages(5);
  qv::ProjectFileContent content;
  content.files = files;
  // The project file lists all five pages. Pages 1 and 3 are deleted afterwards, so opening it
  // finds three of its members and misses two.
  const QString saved = write(QStringLiteral("site/five.qvp"), qv::WriteProjectFile(content));
  QFile::remove(files[1]);
  QFile::remove(files[3]);
  // One page is opened beforehand so the test can show that opening the project closes every open
  // document.
  open(files[4]);
  ASSERT_EQ(captions().size(), 1);

  // Each planned answer is used by the next prompt, in the order the answers were planned; here Ok
  // acknowledges the report of missing files.
  prompts.plan(PromptAnswer::Ok);
  open(saved);
  EXPECT_TRUE(captions().isEmpty());
  ASSERT_EQ(prompts.requests().size(), 1u);
  // With two or more missing files the text gives their count, and the details list their paths
  // one per line in member order: files[1] first, then files[3].
  EXPECT_EQ(prompts.requests()[0].text, QStringLiteral("2 Files of this project don't exist.\r\n"
                                                       "These files will be removed from your project."));
  EXPECT_EQ(prompts.requests()[0].details, files[1] + QLatin1Char('\n') + files[3]);
  EXPECT_EQ(project().ProjectFiles(), (QStringList{files[0], files[2], files[4]}));
  // Dropping the missing members changes the project, so it is left unsaved even though it was
  // just loaded.
  EXPECT_FALSE(project().ProjectSaved());

  // One missing member is named in the message itself.
  content.files = {files[0], files[2]};
  // The same file is overwritten with two members, and only files[0] of those is deleted next.
  write(QStringLiteral("site/five.qvp"), qv::WriteProjectFile(content));
  QFile::remove(files[0]);
  prompts.plan(PromptAnswer::No);  // the project left unsaved above goes without saving
  // The first planned answer goes to the save question for the project already open, and this
  // second one goes to the missing-file report.
  prompts.plan(PromptAnswer::Ok);
  open(saved);
  // With exactly one missing file, its path goes into the message text and the details stay empty.
  EXPECT_EQ(prompts.requests().back().text,
            QStringLiteral("The File '") + files[0] +
                QStringLiteral("' doesn't exist.\r\nThis file will be removed from your project."));
  EXPECT_TRUE(prompts.requests().back().details.isEmpty());
}

// A project whose 250 members all lie in a folder that was never created.
TEST_F(ProjectTest, AProjectWhoseFolderMovedNamesTheFirstMissingAndCountsTheRest) {
  start();
  qv::ProjectFileContent content;
  // The folder "gone" is never written, so every one of the 250 members is missing.
  for (int i = 0; i < 250; ++i) content.files << path(QStringLiteral("gone/page%1.htm").arg(i));
  const QString saved = write(QStringLiteral("site/moved.qvp"), qv::WriteProjectFile(content));
  prompts.plan(PromptAnswer::Ok);
  open(saved);
  ASSERT_EQ(prompts.requests().size(), 1u);
  EXPECT_TRUE(prompts.requests()[0].text.startsWith(QStringLiteral("250 Files of this project")));
  const QStringList listed = prompts.requests()[0].details.split(QLatin1Char('\n'));
  // The details hold 201 lines: the first 200 paths, then one summary line for the rest (250 − 200
  // = 50).
  ASSERT_EQ(listed.size(), 201);
  EXPECT_EQ(listed.first(), content.files.first());
  EXPECT_EQ(listed[199], content.files[199]);
  EXPECT_EQ(listed.last(), QStringLiteral("... and 50 more."));
  // Every member was missing, so all of them are dropped and the project is left empty.
  EXPECT_TRUE(project().ProjectFiles().isEmpty());
}

// A file that cannot be read as a project.
TEST_F(ProjectTest, AFileThatIsNoProjectIsNamedButEmpty) {
  start();
  const QString bad = write(QStringLiteral("site/bad.qvp"), "not a project");
  prompts.plan(PromptAnswer::Ok);
  open(bad);
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("This Fileformat is not supported.\r\nCan't load this File")});
  // Even though loading fails, the project still takes the file's name, and it has no members.
  EXPECT_EQ(project().ProjectName(), bad);
  EXPECT_TRUE(project().ProjectFiles().isEmpty());
}

TEST_F(ProjectTest, SavingWithoutFilesSaysSoAndLeavesTheOldFile) {
  start();
  const QString old = write(QStringLiteral("site/old.qvp"), "old bytes");
  prompts.plan(PromptAnswer::Ok);
  // With no members, saving returns false, shows the message and leaves the existing file as it
  // was. The later read checks that "old bytes" are still there.
  EXPECT_FALSE(commands().SaveProject(old));
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("This project contains no files.\r\nAdd some files to this "
                                       "project, then you can save it.")});
  EXPECT_EQ(read(old), QByteArray("old bytes"));

  // An unnamed project is saved through the save dialog.
  frame->AddProjFile(pages(1).first());
  const QString chosen = path(QStringLiteral("site/new.qvp"));
  // The path is planned as the answer of the next file dialog, which is the one saveProject opens
  // for a project that has no name yet.
  dialogs.planFile(chosen);
  commands().saveProject();
  EXPECT_EQ(project().ProjectName(), chosen);
  // After saving through the dialog, the project carries the chosen name and the file exists on
  // disk.
  EXPECT_TRUE(QFile::exists(chosen));
}

TEST_F(ProjectTest, AChangedNamedProjectIsOfferedForSavingBeforeAnotherOpensOrTheProgramEnds) {
  start();
  const QStringList files = pages(2);
  frame->AddProjFile(files[0]);
  const QString first = path(QStringLiteral("site/first.qvp"));
  ASSERT_TRUE(commands().SaveProject(first));
  // Adding a member after the save changes the named project, and that change is what brings up
  // the save question quoted below.
  frame->AddProjFile(files[1]);
  const QString question =
      QStringLiteral("The File '") + first + QStringLiteral("' is modified, would you like to save it?");

  // Cancel keeps the project as it was.
  qv::ProjectFileContent other;
  other.files = {files[1]};
  const QString second = write(QStringLiteral("site/second.qvp"), qv::WriteProjectFile(other));
  // Cancel at the save question stops the open altogether, so the project keeps the name of first.
  prompts.plan(PromptAnswer::Cancel);
  open(second);
  EXPECT_EQ(prompts.texts().last(), question);
  EXPECT_EQ(project().ProjectName(), first);

  // Ending the program: Cancel keeps it running, Yes saves first.
  prompts.plan(PromptAnswer::Cancel);
  // Cancelling the same question while the frame closes makes close() return false, so the program
  // keeps running.
  EXPECT_FALSE(frame->close());
  prompts.plan(PromptAnswer::Yes);
  // Answered Yes, settleProject saves to first and returns true. Reading the file back then gives
  // both members in the order they were added.
  EXPECT_TRUE(commands().settleProject());
  EXPECT_EQ(qv::ReadProjectFile(read(first))->files.toList(), files);
}

TEST_F(ProjectTest, TheMenuOffersOnlyWhatCanBeDone) {
  start();
  auto *menu = frame->commands()->menu(QStringLiteral("Project"));
  ASSERT_NE(menu, nullptr);
  // Each query emits aboutToShow first and only then reads the action's state, so the state is
  // read as the menu would show it on opening at that moment.
  const auto enabled = [&](const char *name) {
    emit menu->aboutToShow();
    return frame->commands()->action(QLatin1String(name))->isEnabled();
  };
  // Without a project, loading the index, closing, saving and saving under a new name are all
  // disabled, while adding files stays enabled.
  for (const char *name : {"project.loadIndex", "project.close", "project.save", "project.saveAs"})
    EXPECT_FALSE(enabled(name)) << name;
  EXPECT_TRUE(enabled("project.addFiles"));

  // Add File: members already there are refused, one message each.
  const QStringList files = pages(2);
  frame->AddProjFile(files[0]);
  // The dialog returns both pages, but files[0] is already a member.
  dialogs.planFiles(files);
  prompts.plan(PromptAnswer::Ok);
  commands().addFiles();
  // The member already there brings up one message and is skipped. The other page is added, so the
  // member list becomes files in order.
  EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The File '") + files[0] +
                                         QStringLiteral("' is already a member of the project.")});
  EXPECT_EQ(project().ProjectFiles(), files);
  // Once the project has members, Save is enabled.
  EXPECT_TRUE(enabled("project.save"));

  // Setting an index file enables loading it, and loading opens that page as the only document.
  project().setPSIndexFile(files[1]);
  EXPECT_TRUE(enabled("project.loadIndex"));
  commands().loadIndexFile();
  EXPECT_EQ(captions(), QStringList{files[1]});
}

TEST_F(ProjectTest, UseServeraddressShowsAndTurnsWhatThePreviewFollows) {
  start();
  QMenu *extras = frame->commands()->menu(QStringLiteral("Extras"));
  QAction *use = frame->commands()->action(QStringLiteral("extras.useServer"));
  ASSERT_NE(extras, nullptr);
  const auto checked = [&] {
    emit extras->aboutToShow();
    return use->isChecked();
  };
  // Without a project, the action follows the program setting. Triggering it writes "1" under
  // Server/Replace and checks the action.
  EXPECT_FALSE(checked());
  use->trigger();
  EXPECT_EQ(stored(QStringLiteral("Server"), QStringLiteral("Replace")), QStringLiteral("1"));
  EXPECT_TRUE(checked());

  // A named project keeps its own flag and leaves the setting alone.
  frame->AddProjFile(pages(1).first());
  // Once the project has a name, the action shows the project's own flag, which is off, even
  // though the setting is still "1".
  ASSERT_TRUE(commands().SaveProject(path(QStringLiteral("site/site.qvp"))));
  EXPECT_FALSE(checked());
  // Triggering the action now turns on PSReplaceRoot in the project, leaves the project unsaved
  // and does not touch the program setting.
  use->trigger();
  EXPECT_TRUE(project().PSReplaceRoot());
  EXPECT_FALSE(project().ProjectSaved());
  EXPECT_TRUE(checked());
  EXPECT_EQ(stored(QStringLiteral("Server"), QStringLiteral("Replace")), QStringLiteral("1"));
}

TEST_F(ProjectTest, OptionsShowAndWriteTheProjectsSettings) {
  start();
  const QStringList files = pages(2);
  for (const QString &file : files) frame->AddProjFile(file);
  project().setPSServerAdd(QStringLiteral("http://localhost/site/"));
  project().setPSLineDel(1);
  // The project is marked saved here so that the check after save() shows that save() clears the
  // mark even when nothing was changed.
  project().setProjectSaved(true);
  {
    // The first window lives only inside this block, so it is destroyed before the second one is
    // built from the project as it stands by then.
    qv::frmProjOptions options(nullptr, project());
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Projectoptions"));
    // Label1 shows the member count. The index box lists the two members, and the address box
    // shows PSServerAdd.
    EXPECT_EQ(options.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("2 Files"));
    EXPECT_EQ(options.indexBox()->count(), 2);
    EXPECT_EQ(options.addressBox()->text(), QStringLiteral("http://localhost/site/"));
    EXPECT_EQ(options.lineBreakBox()->currentText(), QStringLiteral("UNIX (LF)"));
    // OK without a change still leaves the project to be saved.
    options.save();
    EXPECT_FALSE(project().ProjectSaved());
  }
  qv::frmProjOptions options(nullptr, project());
  // Box 0 holds the root folder, and save() writes its text to PSRootDir.
  options.folderBox(0)->setText(QStringLiteral("/srv/site"));
  options.replaceRootBox()->setChecked(true);
  // Entry 0 of the line-break box is stored as PSLineDel 0.
  options.lineBreakBox()->setCurrentIndex(0);
  // A page outside the project, answered Yes, is kept as the index without joining.
  const QString outside = write(QStringLiteral("outside.htm"), "x");
  dialogs.planFile(outside);
  prompts.plan(PromptAnswer::Yes);
  // Browsing for an index file that is not a member asks first; the planned Yes accepts it.
  options.browseIndexFile();
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("This Files isn't a member from your current Project, use it anyway?"));
  options.save();
  EXPECT_EQ(project().PSRootDir(), QStringLiteral("/srv/site"));
  EXPECT_TRUE(project().PSReplaceRoot());
  EXPECT_EQ(project().PSLineDel(), 0);
  EXPECT_EQ(project().PSIndexFile(), outside);
  // The accepted index file is stored as the index but is not added to the project's members.
  EXPECT_FALSE(project().IsInProject(outside));

  // A folder chooser starts from the root folder when its own box is empty.
  dialogs.planFolder(QStringLiteral("/srv/site/img"));
  // The folder the dialog returns is written into box 1.
  options.browseFolder(1);
  EXPECT_EQ(options.folderBox(1)->text(), QStringLiteral("/srv/site/img"));
}

TEST_F(ProjectTest, TheLinkCheckerListsJudgesAndShowsEachLink) {
  start();
  write(QStringLiteral("site/menu.htm"), "menu");
  const QString page =
      write(QStringLiteral("site/index.htm"),
            "<P>Start</P>\r\n<A href=\"menu.htm\">Menu</A>\r\n<A href=\"gone.htm\">Gone</A>");
  open(page);
  qv::frmCheckLinks checker(nullptr, *active());
  // check() fills one row per link and puts the count in the title. Column 2 holds the path
  // resolved against the page's folder, and column 4 holds the verdict.
  checker.check();
  EXPECT_EQ(checker.windowTitle(), QStringLiteral("Check Links - [2 Links found]"));
  QTreeWidget *list = checker.list();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("OK."));
  // An existing file is shown in green (0, 170, 0) and a missing one in red.
  EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(0, 170, 0));
  EXPECT_EQ(list->topLevelItem(1)->text(2), path(QStringLiteral("site/gone.htm")));
  EXPECT_EQ(list->topLevelItem(1)->text(4), QStringLiteral("File not found."));
  EXPECT_EQ(list->topLevelItem(1)->foreground(0).color(), QColor(255, 0, 0));

  // A click selects the link's address in the page and marks its line until the window closes.
  checker.showLink(list->topLevelItem(1));
  // Showing a link selects only the href value in the editor, not the whole tag.
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("gone.htm"));
  EXPECT_EQ(active()->editor()->HighlightedLine(), 2);
  // Closing the window clears the marked line, which then reads -1.
  checker.reject();
  EXPECT_EQ(active()->editor()->HighlightedLine(), -1);
}

TEST_F(ProjectTest, TheLinkCheckerShowsTheVerdictHoweverLongThePaths) {
  start();
  const QString page =
      write(QStringLiteral("site/index.htm"),
            "<A href=\"a-page-whose-name-goes-on-and-on-and-on-and-on-and-on-and-on.htm\">A page "
            "whose caption is long as well, longer than the window is wide</A>");
  open(page);
  qv::frmCheckLinks checker(nullptr, *active());
  checker.check();
  // The window is shown and the test waits until it is exposed, because the header only has real
  // section positions and widths once laid out on screen.
  checker.show();
  QTreeWidget *list = checker.list();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&checker));
  // Column 4 is the verdict column, as the earlier link-checker test shows.
  const int comment = 4;
  // Even with a long name and a long caption, the verdict column starts inside the viewport and
  // ends within its width.
  EXPECT_GE(list->header()->sectionViewportPosition(comment), 0);
  EXPECT_LE(list->header()->sectionViewportPosition(comment) + list->header()->sectionSize(comment),
            list->viewport()->width());
  // The column is also wide enough to show "File not found." in the list's font.
  EXPECT_GE(list->header()->sectionSize(comment),
            list->fontMetrics().horizontalAdvance(QStringLiteral("File not found.")));
  // report() gives a tab-separated header line, then one line per row in the column order Name,
  // URL, Whole Path, Type, Comment, each line ending with a newline.
  EXPECT_EQ(checker.report(),
            QStringLiteral("Name\tURL\tWhole Path\tType\tComment\n") + list->topLevelItem(0)->text(0) +
                QStringLiteral("\ta-page-whose-name-goes-on-and-on-and-on-and-on-and-on-and-on.htm\t") +
                list->topLevelItem(0)->text(2) + QStringLiteral("\tfile\tFile not found.\n"));
}

TEST_F(ProjectTest, TheLinkCheckerLooksNothingUpForAPageNeverSaved) {
  start();
  // A new document that has no file name behind it.
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("<A href=\"menu.htm\">Menu</A>"));
  qv::frmCheckLinks checker(nullptr, *active());
  checker.check();
  QTreeWidget *list = checker.list();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  // With no saved file to resolve the address against, the whole path stays empty and the row is
  // shown in grey.
  EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("Not checked: the page is not saved."));
  EXPECT_TRUE(list->topLevelItem(0)->text(2).isEmpty());
  EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(128, 128, 128));
}

TEST_F(ProjectTest, TheProjectLinkCheckListsEveryPageAndShowsALinkInItsPage) {
  start();
  write(QStringLiteral("site/menu.htm"), "<H2 id=\"cakes\">Cakes</H2>");
  const QString index =
      write(QStringLiteral("site/index.htm"),
            "<P>Start</P>\r\n<A href=\"menu.htm#cakes\">Cakes</A> <A href=\"gone.htm\">Gone</A>\r\n"
            "<A href=\"https://example.org/\">Out</A>");
  const QString menu = path(QStringLiteral("site/menu.htm"));
  const QString style = write(QStringLiteral("site/site.css"), "a { }");
  // The style sheet holds no link, so it adds no rows; all four rows come from index.htm and
  // menu.htm.
  for (const QString &file : {index, style, menu}) frame->AddProjFile(file);
  // What the editor holds counts, saved or not.
  open(menu);
  active()->editor()->setText(
      QStringLiteral("<A href=\"index.htm#top\">Top</A> <H2 id=\"cakes\">Cakes</H2>"));

  // With members in the project, the command applies.
  ASSERT_TRUE(frame->commands()->find(QStringLiteral("extras.checkProjectLinks"))->applies());
  frame->commands()->trigger(QStringLiteral("extras.checkProjectLinks"));
  qv::frmCheckProjectLinks *report = commands().linkReport();
  ASSERT_NE(report, nullptr);
  // The check runs in the background, so the test waits until running() turns false before reading
  // the results.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !report->running(); }));
  // The two broken links are gone.htm, which does not exist, and index.htm#top, since index.htm
  // has no "top" target. menu.htm#cakes is OK through the id in the edited text. The skipped
  // external link does not count as broken.
  EXPECT_EQ(report->windowTitle(), QStringLiteral("Check Links in Project - [4 Links found, 2 broken]"));
  // Page is the bare file name and Line counts from 1 here. The external row has an empty whole
  // path and takes its type, https, from the scheme.
  EXPECT_EQ(report->report(),
            QStringLiteral("Page\tLine\tName\tURL\tComment\tType\tWhole Path\n"
                           "index.htm\t2\tGone\tgone.htm\tFile not found.\tfile\t%1\n"
                           "menu.htm\t1\tTop\tindex.htm#top\tTarget not found.\tfile\t%2\n"
                           "index.htm\t2\tCakes\tmenu.htm#cakes\tOK.\tfile\t%3\n"
                           "index.htm\t3\tOut\thttps://example.org/\tSkip external Links\thttps\t\n")
                .arg(path(QStringLiteral("site/gone.htm")), index, menu));

  // A verdict found later reaches every row of its address.
  EXPECT_EQ(report->setVerdict(QStringLiteral("https://example.org/"), QStringLiteral("OK."),
                               QColor(0, 170, 0), false),
            1);
  // setVerdict returned 1, the number of rows with that address. Row 3 holds it and now reads OK.
  QTreeWidget *list = report->list();
  EXPECT_EQ(list->topLevelItem(3)->text(qv::frmCheckProjectLinks::ColComment), QStringLiteral("OK."));

  // Rows sort by any column: by line, as numbers.
  list->sortByColumn(qv::frmCheckProjectLinks::ColLine, Qt::DescendingOrder);
  EXPECT_EQ(list->topLevelItem(0)->text(qv::frmCheckProjectLinks::ColUrl),
            QStringLiteral("https://example.org/"));

  // A row shows its link: the page opens with the address selected.
  const auto rowOf = [&](const QString &url) {
    // Gives the first row whose URL column matches exactly, or null when no row does.
    return list->findItems(url, Qt::MatchExactly, qv::frmCheckProjectLinks::ColUrl).value(0);
  };
  report->showLink(rowOf(QStringLiteral("gone.htm")));
  ASSERT_EQ(active()->Filename(), index);
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("gone.htm"));
  EXPECT_EQ(active()->editor()->GetSel().StartLine, 1);
  // A row from the other page switches the active document to menu.htm.
  report->showLink(rowOf(QStringLiteral("index.htm#top")));
  EXPECT_EQ(active()->Filename(), menu);
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("index.htm#top"));
  report->close();
}

// A page linking to a web server of the test's own: an address that is there, one that has
// moved, one that is missing and one where nothing listens.
class ExternalLinksTest : public ProjectTest {
 protected:
  // One external link the page holds, with the verdict text and the colour its row should get.
  struct Expected {
    QString url;
    QString comment;
    QColor colour;
  };
  QString page() {
    // The probe takes a free loopback port and closes it again, which gives an address where
    // nothing listens and so leads to "No answer.".
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    probe.close();
    // Five external links: one that answers, one that is moved with a 301 to the first, one with a
    // 404, the closed port, and a mailto link that is skipped and never asked.
    expected = {
        {server.url(QStringLiteral("/ok")), QStringLiteral("OK."), QColor(0, 170, 0)},
        {server.url(QStringLiteral("/moved")),
         QStringLiteral("Moved (301) to ") + server.url(QStringLiteral("/ok")), QColor(160, 160, 0)},
        {server.url(QStringLiteral("/missing")), QStringLiteral("Not found (404)."), QColor(255, 0, 0)},
        {closed, QStringLiteral("No answer."), QColor(255, 0, 0)},
        {QStringLiteral("mailto:me@example.org"), QStringLiteral("Skip external Links"), QColor(0, 0, 255)},
    };
    // The first link is the local missing page, so the external links fill rows 1 to 5.
    QByteArray text = "<A href=\"gone.htm\">Gone</A>\r\n";
    for (const Expected &e : expected) text += "<A href='" + e.url.toUtf8() + "'>Out</A>\r\n";
    return write(QStringLiteral("site/index.htm"), text);
  }
  // Every expected address must appear in exactly one row, with its verdict and colour. The two
  // windows use different column numbers, so the caller passes them in.
  void expectVerdicts(QTreeWidget *list, int urlColumn, int commentColumn) {
    for (const Expected &e : expected) {
      // Labels any failure inside the loop with the address it concerns.
      SCOPED_TRACE(e.url.toStdString());
      const QList<QTreeWidgetItem *> rows = list->findItems(e.url, Qt::MatchExactly, urlColumn);
      ASSERT_EQ(rows.size(), 1);
      EXPECT_EQ(rows[0]->text(commentColumn), e.comment);
      EXPECT_EQ(rows[0]->foreground(0).color(), e.colour);
    }
  }

  LoopbackServer server;
  QList<Expected> expected;
};

TEST_F(ExternalLinksTest, BothCheckersAskTheWebAddressesOnlyWhenTicked) {
  start();
  open(page());
  {
    qv::frmCheckLinks checker(nullptr, *active());
    // The external box starts unticked here, and the local check alone starts no external work.
    EXPECT_FALSE(checker.externalBox()->isChecked());
    checker.check();
    EXPECT_FALSE(checker.external().running());
    QTest::qWait(50);
    // Within the 50 ms wait, no request reaches the server, and the external row stays at the skip
    // text.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(checker.list()->topLevelItem(1)->text(4), QStringLiteral("Skip external Links"));

    // Ticked, the rows listed are asked at once.
    checker.externalBox()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.external().running(); }, 10000));
    expectVerdicts(checker.list(), 1, 4);
    // The local row keeps its own verdict while the external ones are filled in.
    EXPECT_EQ(checker.list()->topLevelItem(0)->text(4), QStringLiteral("File not found."));
  }

  // The tick stays for the next window, and for the project's.
  frame->AddProjFile(active()->Filename());
  frame->commands()->trigger(QStringLiteral("extras.checkProjectLinks"));
  qv::frmCheckProjectLinks *report = commands().linkReport();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->externalBox()->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !report->running(); }, 10000));
  using Window = qv::frmCheckProjectLinks;
  expectVerdicts(report->list(), Window::ColUrl, Window::ColComment);
  // The missing page, the missing address and the one where nothing answers.
  EXPECT_EQ(report->windowTitle(), QStringLiteral("Check Links in Project - [6 Links found, 3 broken]"));
  EXPECT_EQ(report->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(),
            QStringLiteral("1 pages checked. 4 external links checked."));
  // Unticking the box before closing turns off the stored CheckExternalLinks setting, as the last
  // check shows.
  report->externalBox()->click();
  report->close();
  EXPECT_FALSE(qv::keys::CheckExternalLinks.flag());
}

TEST_F(ExternalLinksTest, CancelStopsTheQuestionsAndLeavesTheRowsAsTheyWere) {
  start();
  // The page holds a single external link, and the test cancels once the server has received its
  // request.
  write(QStringLiteral("site/index.htm"),
        "<A href=\"" + server.url(QStringLiteral("/silent")).toUtf8() + "\">Out</A>");
  open(path(QStringLiteral("site/index.htm")));
  qv::frmCheckLinks checker(nullptr, *active());
  checker.externalBox()->setChecked(true);
  checker.check();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 10000));
  auto *cancel = checker.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
  ASSERT_NE(cancel, nullptr);
  // Cancel is visible only while external links are being asked.
  EXPECT_FALSE(cancel->isHidden());
  cancel->click();
  EXPECT_FALSE(checker.external().running());
  EXPECT_TRUE(cancel->isHidden());
  // After cancelling, the row falls back to the skip text and the status tells how far the check
  // got.
  EXPECT_EQ(checker.list()->topLevelItem(0)->text(4), QStringLiteral("Skip external Links"));
  EXPECT_EQ(checker.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(),
            QStringLiteral("External links cancelled after 0 of 1."));

  // Closing the window stops a check that is under way as well.
  checker.check();
  ASSERT_TRUE(checker.external().running());
  checker.reject();
  EXPECT_FALSE(checker.external().running());
}

}  // namespace
