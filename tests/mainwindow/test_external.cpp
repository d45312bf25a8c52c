// The View and Extras menus' outside programs, with the processes and the desktop recorded.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include "core/startup.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/lifecyclefixture.h"
#include "support/recordeddesktop.h"
#include "support/recordedprocesses.h"

namespace {

using qv::PromptAnswer;

// Each test starts with an empty list of temporary files, and teardown deletes whatever it holds,
// so copies do not leak into the next test.
class ExternalTest : public qvtest::LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    qv::ResetTempFiles();
  }
  void TearDown() override {
    qv::DeleteTempFiles();
    LifecycleTest::TearDown();
  }
  QAction *item(const char *id) const { return frame->commands()->action(QLatin1String(id)); }
  // The View menu as it opens, which is when the items take their names.
  void openViewMenu() {
    QMenu *view = frame->commands()->menu(QStringLiteral("View"));
    emit view->aboutToShow();
  }
  // The file behind the address a browser was given.
  static QString fileOf(const qvtest::RecordedProcesses &processes, size_t index) {
    return QUrl(processes.starts().at(index).arguments.value(1)).toLocalFile();
  }

  // Records program starts instead of running them, and refuses the programs it is told to.
  qvtest::RecordedProcesses processes;
};

// Name_0 names the first item of each section, and the ampersand is kept as given. Items with no
// setting keep their fixed captions and do not apply.
TEST_F(ExternalTest, ProgramItemsShowTheirNamesAndAreDisabledWithoutOne) {
  start();
  setting(QStringLiteral("Browser"), QStringLiteral("Name_0"), QStringLiteral("&Firefox"));
  setting(QStringLiteral("Grafik"), QStringLiteral("Name_0"), QStringLiteral("GIMP"));
  openViewMenu();
  const struct {
    const char *id;
    QString caption;
    bool enabled;
  } items[] = {{"view.externalBrowser.1", QStringLiteral("&Firefox"), true},
               {"view.externalBrowser.2", QStringLiteral("Extetrnal Browser2"), false},
               {"view.externalBrowser.3", QStringLiteral("Extetrnal Browser3"), false},
               {"view.ftpProgram", QStringLiteral("FTP Program"), false},
               {"view.graphicsProgram", QStringLiteral("GIMP"), true}};
  for (const auto &expected : items) {
    EXPECT_EQ(item(expected.id)->text(), expected.caption) << expected.id;
    EXPECT_EQ(frame->commands()->find(QLatin1String(expected.id))->applies(), expected.enabled)
        << expected.id;
  }
}

TEST_F(ExternalTest, ABrowserGetsTheDocumentsCurrentTextAsOneFileAddress) {
  start();
  // Pfad_1 belongs to the second browser item. The quoted path with its space stays one program,
  // and "--new" becomes the first argument, ahead of the address.
  setting(QStringLiteral("Browser"), QStringLiteral("Pfad_1"),
          QStringLiteral("\"/opt/my browser/run\" --new"));
  const QString file = write(QStringLiteral("site/my page;$x.htm"), "<P>old</P>");
  open(file);
  active()->editor()->setText(QStringLiteral("<P>edited</P>"));
  item("view.externalBrowser.2")->trigger();
  // A document never saved goes to a file of its own in the temporary folder.
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("<P>new</P>"));
  item("view.externalBrowser.2")->trigger();

  ASSERT_EQ(processes.starts().size(), 2u);
  EXPECT_EQ(processes.starts()[0].program, QStringLiteral("/opt/my browser/run"));
  ASSERT_EQ(processes.starts()[0].arguments.size(), 2);
  EXPECT_EQ(processes.starts()[0].arguments[0], QStringLiteral("--new"));
  // The copy sits in the file's own folder with "~qv_" in front of its name; the space, semicolon
  // and dollar sign survive the trip through a file URL.
  const QString copy = path(QStringLiteral("site/~qv_my page;$x.htm"));
  EXPECT_EQ(fileOf(processes, 0), copy);
  EXPECT_EQ(read(copy), "<P>edited</P>");
  // The document keeps its own name and its changes.
  EXPECT_EQ(read(file), "<P>old</P>");

  const QString temp = fileOf(processes, 1);
  EXPECT_TRUE(temp.endsWith(QLatin1String(".htm"))) << temp.toStdString();
  EXPECT_EQ(read(temp), "<P>new</P>");
  // The temporary copy is readable only by its owner: neither the group nor others have read
  // permission.
  EXPECT_EQ(QFileInfo(temp).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  // Both copies go when the program ends.
  EXPECT_TRUE(qv::TempFiles().contains(copy));
  EXPECT_TRUE(qv::TempFiles().contains(temp));
  // Both copies were registered as temporary files, so deleting them removes them from disk.
  qv::DeleteTempFiles();
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_FALSE(QFileInfo::exists(temp));
}

// "%1" stands for the document's file. With no document open it is dropped, leaving "--upload"
// alone. With "a b.htm" open, the name with its space comes through as one argument. The refused
// "gone" program still shows as a start, with no arguments, and raises the one prompt.
TEST_F(ExternalTest, FtpAndGraphicsProgramsTakeTheirPlaceholderAndAMissingOneIsReported) {
  start();
  setting(QStringLiteral("FTP_Prog"), QStringLiteral("Pfad_0"), QStringLiteral("ftpclient --upload %1"));
  setting(QStringLiteral("Grafik"), QStringLiteral("Pfad_0"), QStringLiteral("gone %1"));
  processes.refuse(QStringLiteral("gone"));
  // No document: the placeholder goes.
  item("view.ftpProgram")->trigger();
  const QString file = write(QStringLiteral("site/a b.htm"), "<P>a</P>");
  open(file);
  item("view.ftpProgram")->trigger();
  prompts.plan(PromptAnswer::Ok);
  item("view.graphicsProgram")->trigger();

  ASSERT_EQ(processes.starts().size(), 3u);
  EXPECT_EQ(processes.starts()[0].arguments, QStringList{QStringLiteral("--upload")});
  EXPECT_EQ(processes.starts()[1].arguments, (QStringList{QStringLiteral("--upload"), file}));
  EXPECT_EQ(processes.starts()[2].arguments, QStringList{});
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("This Program doesn't exist.\r\n"
                                       "Check the Path to this Program in the Options Dialog.")});
}

// The command does not apply to an untitled document. Tracing the requests: the first trigger
// gives "file". With "file" refused, the second gives "file" then "openwith". With everything
// refused, the third gives both again and the prompt. No process is ever started.
TEST_F(ExternalTest, TheDefaultApplicationFallsBackToTheDesktopsChoiceAndSaysWhenThereIsNone) {
  start();
  qvtest::RecordedDesktop desktop;
  const QString file = write(QStringLiteral("site/a.htm"), "<P>a</P>");
  frame->LoadNewDoc(QString(), false, true, QString());
  EXPECT_FALSE(frame->commands()->find(QStringLiteral("extras.defaultApplication"))->applies());
  open(file);
  EXPECT_TRUE(frame->commands()->find(QStringLiteral("extras.defaultApplication"))->applies());
  item("extras.defaultApplication")->trigger();
  EXPECT_EQ(desktop.requests(), QStringList{QStringLiteral("file ") + file});

  // No application for the type: the desktop's own choice; without that either, the user hears
  // it. Nothing goes round the desktop to a program of its own.
  desktop.refuseKind(QStringLiteral("file"));
  item("extras.defaultApplication")->trigger();
  EXPECT_TRUE(prompts.texts().isEmpty());
  desktop.refuse();
  prompts.plan(PromptAnswer::Ok);
  item("extras.defaultApplication")->trigger();
  const QString opened = QStringLiteral("file ") + file, chosen = QStringLiteral("openwith ") + file;
  EXPECT_EQ(desktop.requests(), (QStringList{opened, opened, chosen, opened, chosen}));
  EXPECT_TRUE(processes.starts().empty());
  EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("There is no program on this system to open '") +
                                         file + QStringLiteral("'.")});
}

// PATH is pointed at a folder holding an owner-executable "catfish", which is started on the
// page's folder. With PATH pointing at a folder that does not exist, the desktop is asked to show
// the folder. Once the desktop refuses too, the user is told.
TEST_F(ExternalTest, FindFileStartsTheSearchToolOnThePagesFolderOrElseTheFileManager) {
  start();
  qvtest::RecordedDesktop desktop;
  const QString bin = path(QStringLiteral("bin"));
  QDir().mkpath(bin);
  QFile tool(bin + QStringLiteral("/catfish"));
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  tool.close();
  tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QByteArray previousPath = qgetenv("PATH");
  qputenv("PATH", bin.toLocal8Bit());
  const QString file = write(QStringLiteral("site/a.htm"), "<P>a</P>");
  open(file);
  item("extras.findFile")->trigger();
  // Without a search tool or file manager, the desktop shows the folder.
  qputenv("PATH", path(QStringLiteral("none")).toLocal8Bit());
  item("extras.findFile")->trigger();
  desktop.refuse();
  prompts.plan(PromptAnswer::Ok);
  item("extras.findFile")->trigger();
  // PATH is restored before any ASSERT can end the test early, so later tests see the original
  // value.
  qputenv("PATH", previousPath);

  ASSERT_EQ(processes.starts().size(), 1u);
  EXPECT_EQ(processes.starts()[0].program, bin + QStringLiteral("/catfish"));
  EXPECT_EQ(processes.starts()[0].arguments, QStringList{path(QStringLiteral("site"))});
  EXPECT_EQ(desktop.requests(), (QStringList{QStringLiteral("folder ") + path(QStringLiteral("site")),
                                             QStringLiteral("folder ") + path(QStringLiteral("site"))}));
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("There is no file search and no file manager installed.")});
}

}  // namespace
