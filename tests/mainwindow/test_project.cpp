// The current project in the frame: its file, opening, saving, closing and its options.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "lifecyclefixture.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/project/frmchecklinks.h"
#include "mainwindow/project/frmprojoptions.h"
#include "mainwindow/project/projectcommands.h"
#include "project/projectfile.h"

namespace {

using qv::PromptAnswer;

class ProjectTest : public qvtest::LifecycleTest {
 protected:
  qv::ProjectCommands &commands() { return *life->findChild<qv::ProjectCommands *>(); }
  qv::WebProject &project() { return *frame->project(); }
  QStringList pages(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
      list << write(QStringLiteral("site/page%1.htm").arg(i),
                    QByteArrayLiteral("<P>") + QByteArray::number(i));
    return list;
  }
};

TEST_F(ProjectTest, SavedAndOpenedAgainKeepsItsMembersInOrderAndItsSettings) {
  start();
  QStringList files = pages(2);
  // Names a Windows code page cannot hold side by side.
  files << write(QStringLiteral("site/Grüße für 5 €.htm"), "<P>€");
  for (const QString &file : {files[2], files[0], files[1]}) frame->AddProjFile(file);
  project().setPSRootDir(path(QStringLiteral("site")));
  project().setPSCSSDir(path(QStringLiteral("site/Stil €")));
  project().setPSLineDel(1);
  const QString saved = path(QStringLiteral("site/site.qvp"));
  ASSERT_TRUE(commands().SaveProject(saved));
  EXPECT_TRUE(project().ProjectSaved());
  EXPECT_EQ(project().ProjectName(), saved);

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
  EXPECT_TRUE(project().IsInProject(files[0].toUpper()));
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), saved);
  EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(ProjectTest, OpeningClosesTheDocumentsAndReportsTheMissingMembersOnce) {
  start();
  const QStringList files = pages(5);
  qv::ProjectFileContent content;
  content.files = files;
  const QString saved = write(QStringLiteral("site/five.qvp"), qv::WriteProjectFile(content));
  QFile::remove(files[1]);
  QFile::remove(files[3]);
  open(files[4]);
  ASSERT_EQ(captions().size(), 1);

  prompts.plan(PromptAnswer::Ok);
  open(saved);
  EXPECT_TRUE(captions().isEmpty());
  ASSERT_EQ(prompts.requests().size(), 1u);
  EXPECT_EQ(prompts.requests()[0].text, QStringLiteral("2 Files of this project don't exist.\r\n"
                                                       "These files will be removed from your project."));
  EXPECT_EQ(prompts.requests()[0].details, files[1] + QLatin1Char('\n') + files[3]);
  EXPECT_EQ(project().ProjectFiles(), (QStringList{files[0], files[2], files[4]}));
  EXPECT_FALSE(project().ProjectSaved());

  // One missing member is named in the message itself.
  content.files = {files[0], files[2]};
  write(QStringLiteral("site/five.qvp"), qv::WriteProjectFile(content));
  QFile::remove(files[0]);
  prompts.plan(PromptAnswer::No);  // the project left unsaved above goes without saving
  prompts.plan(PromptAnswer::Ok);
  open(saved);
  EXPECT_EQ(prompts.requests().back().text,
            QStringLiteral("The File '") + files[0] +
                QStringLiteral("' doesn't exist.\r\nThis file will be removed from your project."));
  EXPECT_TRUE(prompts.requests().back().details.isEmpty());
}

TEST_F(ProjectTest, AProjectWhoseFolderMovedNamesTheFirstMissingAndCountsTheRest) {
  start();
  qv::ProjectFileContent content;
  for (int i = 0; i < 250; ++i) content.files << path(QStringLiteral("gone/page%1.htm").arg(i));
  const QString saved = write(QStringLiteral("site/moved.qvp"), qv::WriteProjectFile(content));
  prompts.plan(PromptAnswer::Ok);
  open(saved);
  ASSERT_EQ(prompts.requests().size(), 1u);
  EXPECT_TRUE(prompts.requests()[0].text.startsWith(QStringLiteral("250 Files of this project")));
  const QStringList listed = prompts.requests()[0].details.split(QLatin1Char('\n'));
  ASSERT_EQ(listed.size(), 201);
  EXPECT_EQ(listed.first(), content.files.first());
  EXPECT_EQ(listed[199], content.files[199]);
  EXPECT_EQ(listed.last(), QStringLiteral("... and 50 more."));
  EXPECT_TRUE(project().ProjectFiles().isEmpty());
}

TEST_F(ProjectTest, AFileThatIsNoProjectIsNamedButEmpty) {
  start();
  const QString bad = write(QStringLiteral("site/bad.qvp"), "not a project");
  prompts.plan(PromptAnswer::Ok);
  open(bad);
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("This Fileformat is not supported.\r\nCan't load this File")});
  EXPECT_EQ(project().ProjectName(), bad);
  EXPECT_TRUE(project().ProjectFiles().isEmpty());
}

TEST_F(ProjectTest, SavingWithoutFilesSaysSoAndLeavesTheOldFile) {
  start();
  const QString old = write(QStringLiteral("site/old.qvp"), "old bytes");
  prompts.plan(PromptAnswer::Ok);
  EXPECT_FALSE(commands().SaveProject(old));
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("This project contains no files.\r\nAdd some files to this "
                                       "project, then you can save it.")});
  EXPECT_EQ(read(old), QByteArray("old bytes"));

  // An unnamed project is saved through the save dialog.
  frame->AddProjFile(pages(1).first());
  const QString chosen = path(QStringLiteral("site/new.qvp"));
  dialogs.planFile(chosen);
  commands().saveProject();
  EXPECT_EQ(project().ProjectName(), chosen);
  EXPECT_TRUE(QFile::exists(chosen));
}

TEST_F(ProjectTest, AChangedNamedProjectIsOfferedForSavingBeforeAnotherOpensOrTheProgramEnds) {
  start();
  const QStringList files = pages(2);
  frame->AddProjFile(files[0]);
  const QString first = path(QStringLiteral("site/first.qvp"));
  ASSERT_TRUE(commands().SaveProject(first));
  frame->AddProjFile(files[1]);
  const QString question =
      QStringLiteral("The File '") + first + QStringLiteral("' is modified, would you like to save it?");

  // Cancel keeps the project as it was.
  qv::ProjectFileContent other;
  other.files = {files[1]};
  const QString second = write(QStringLiteral("site/second.qvp"), qv::WriteProjectFile(other));
  prompts.plan(PromptAnswer::Cancel);
  open(second);
  EXPECT_EQ(prompts.texts().last(), question);
  EXPECT_EQ(project().ProjectName(), first);

  // Ending the program: Cancel keeps it running, Yes saves first.
  prompts.plan(PromptAnswer::Cancel);
  EXPECT_FALSE(frame->close());
  prompts.plan(PromptAnswer::Yes);
  EXPECT_TRUE(commands().settleProject());
  EXPECT_EQ(qv::ReadProjectFile(read(first))->files.toList(), files);
}

TEST_F(ProjectTest, TheMenuOffersOnlyWhatCanBeDone) {
  start();
  auto *menu = frame->commands()->menu(QStringLiteral("Project"));
  ASSERT_NE(menu, nullptr);
  const auto enabled = [&](const char *name) {
    emit menu->aboutToShow();
    return frame->commands()->action(QLatin1String(name))->isEnabled();
  };
  for (const char *name : {"project.loadIndex", "project.close", "project.save", "project.saveAs"})
    EXPECT_FALSE(enabled(name)) << name;
  EXPECT_TRUE(enabled("project.addFiles"));

  // Add File: members already there are refused, one message each.
  const QStringList files = pages(2);
  frame->AddProjFile(files[0]);
  dialogs.planFiles(files);
  prompts.plan(PromptAnswer::Ok);
  commands().addFiles();
  EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The File '") + files[0] +
                                         QStringLiteral("' is already a member of the project.")});
  EXPECT_EQ(project().ProjectFiles(), files);
  EXPECT_TRUE(enabled("project.save"));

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
  EXPECT_FALSE(checked());
  use->trigger();
  EXPECT_EQ(stored(QStringLiteral("Server"), QStringLiteral("Replace")), QStringLiteral("1"));
  EXPECT_TRUE(checked());

  // A named project keeps its own flag and leaves the setting alone.
  frame->AddProjFile(pages(1).first());
  ASSERT_TRUE(commands().SaveProject(path(QStringLiteral("site/site.qvp"))));
  EXPECT_FALSE(checked());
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
  project().setProjectSaved(true);
  {
    qv::frmProjOptions options(nullptr, project());
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Projectoptions"));
    EXPECT_EQ(options.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("2 Files"));
    EXPECT_EQ(options.indexBox()->count(), 2);
    EXPECT_EQ(options.addressBox()->text(), QStringLiteral("http://localhost/site/"));
    EXPECT_EQ(options.lineBreakBox()->currentText(), QStringLiteral("UNIX (LF)"));
    // OK without a change still leaves the project to be saved.
    options.save();
    EXPECT_FALSE(project().ProjectSaved());
  }
  qv::frmProjOptions options(nullptr, project());
  options.folderBox(0)->setText(QStringLiteral("/srv/site"));
  options.replaceRootBox()->setChecked(true);
  options.lineBreakBox()->setCurrentIndex(0);
  // A page outside the project, answered Yes, is kept as the index without joining.
  const QString outside = write(QStringLiteral("outside.htm"), "x");
  dialogs.planFile(outside);
  prompts.plan(PromptAnswer::Yes);
  options.browseIndexFile();
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("This Files isn't a member from your current Project, use it anyway?"));
  options.save();
  EXPECT_EQ(project().PSRootDir(), QStringLiteral("/srv/site"));
  EXPECT_TRUE(project().PSReplaceRoot());
  EXPECT_EQ(project().PSLineDel(), 0);
  EXPECT_EQ(project().PSIndexFile(), outside);
  EXPECT_FALSE(project().IsInProject(outside));

  // A folder chooser starts from the root folder when its own box is empty.
  dialogs.planFolder(QStringLiteral("/srv/site/img"));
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
  checker.check();
  EXPECT_EQ(checker.windowTitle(), QStringLiteral("Check Links - [2 Links found]"));
  QTreeWidget *list = checker.list();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("OK."));
  EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(0, 170, 0));
  EXPECT_EQ(list->topLevelItem(1)->text(2), path(QStringLiteral("site/gone.htm")));
  EXPECT_EQ(list->topLevelItem(1)->text(4), QStringLiteral("File not found."));
  EXPECT_EQ(list->topLevelItem(1)->foreground(0).color(), QColor(255, 0, 0));

  // A click selects the link's address in the page and marks its line until the window closes.
  checker.showLink(list->topLevelItem(1));
  EXPECT_EQ(active()->editor()->SelText(), QStringLiteral("gone.htm"));
  EXPECT_EQ(active()->editor()->HighlightedLine(), 2);
  checker.reject();
  EXPECT_EQ(active()->editor()->HighlightedLine(), -1);
}

}  // namespace
