/*
 * Tests the main frame's start and close against its settings file. Each test fills the file
 * through setting(), builds the frame with load(), and after a close reads the written values back
 * with stored(). Positions and sizes are stored in twips, so a value written on close is compared
 * with PixelsToTwips(TwipsToPixels(x)), the rounded round trip. Bad values go to the error
 * reporter, and the queued answers decide whether loading goes on, leaves early or ends the
 * program. Start-up document requests, close questions, temporary copies, the profile made by Main
 * and the about box are covered too.
 */
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "controls/twips.h"
#include "core/startup.h"
#include "core/version.h"
#include "framefixture.h"
#include "mainwindow/frame/frmabout.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"
#include "mainwindow/startup/appmain.h"

namespace {

using qvtest::FrameTest;

// The tool bar strip's seven tab keys in their default order.
const QStringList kStrip{QStringLiteral("Default"), QStringLiteral("Text"), QStringLiteral("Table"),
                         QStringLiteral("List"),    QStringLiteral("Form"), QStringLiteral("Color"),
                         QStringLiteral("Browser")};

// With nothing stored, the frame sits at 1000,1000 twips and is 13000 by 9800. The Default tab is
// selected, every bar is on, and the output pane is hidden at 1700 twips.
TEST_F(FrameTest, AnEmptySettingsFileGivesEveryDefault) {
  qv::frmMain &f = load();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(prompts.texts().isEmpty());
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isEnabled());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvel"));
  EXPECT_EQ(f.pos(), QPoint(qv::TwipsToPixels(1000), qv::TwipsToPixels(1000)));
  EXPECT_EQ(f.size(), QSize(qv::TwipsToPixels(13000), qv::TwipsToPixels(9800)));
  EXPECT_EQ(f.windowState(), Qt::WindowNoState);

  EXPECT_FALSE(f.tbDoc()->isHidden());
  EXPECT_FALSE(f.toolbarStrip()->isHidden());
  EXPECT_EQ(f.toolbarStrip()->tabKeys(), kStrip);
  EXPECT_EQ(f.toolbarStrip()->selectedKey(), QStringLiteral("Default"));
  for (const QString &name : kStrip) EXPECT_TRUE(f.toolbarStrip()->isBarOn(name)) << name.toStdString();
  EXPECT_FALSE(f.windowBar()->isHidden());
  EXPECT_FALSE(f.statusBar()->isHidden());
  EXPECT_TRUE(f.outputPane()->isHidden());
  EXPECT_EQ(f.outputPane()->paneHeight(), qv::TwipsToPixels(1700));

  EXPECT_TRUE(f.showsEditTime());
  EXPECT_FALSE(f.insertImmediately());
  EXPECT_FALSE(f.lowerCaseTags());
  EXPECT_EQ(f.statusPanels()->panelText(QStringLiteral("Pos")), QStringLiteral("Pos:"));
  // No Recent entries are stored, so every recent item stays hidden.
  for (QAction *item : f.menus()->recentItems()) EXPECT_FALSE(item->isVisible());
  EXPECT_TRUE(f.docRequests().isEmpty());
  EXPECT_TRUE(f.mdiArea()->subWindowList().isEmpty());
}

// ToolBar/Main=0 hides tbDoc, and Default=0 and Text=0 drop those two tabs from the strip.
// Log/StatBar=0 turns the edit time off, and SofortTags and TagLCase turn their options on.
TEST_F(FrameTest, StoredLayoutComesBackAndClosingWritesItAgain) {
  setting(QStringLiteral("Windows"), QStringLiteral("MainLeft"), QStringLiteral("1500"));
  setting(QStringLiteral("Windows"), QStringLiteral("MainTop"), QStringLiteral("600"));
  setting(QStringLiteral("Windows"), QStringLiteral("MainWidth"), QStringLiteral("9000"));
  setting(QStringLiteral("Windows"), QStringLiteral("MainHeight"), QStringLiteral("7500"));
  setting(QStringLiteral("ToolBar"), QStringLiteral("Main"), QStringLiteral("0"));
  setting(QStringLiteral("ToolBar"), QStringLiteral("Text"), QStringLiteral("0"));
  setting(QStringLiteral("ToolBar"), QStringLiteral("Default"), QStringLiteral("0"));
  setting(QStringLiteral("ToolBar"), QStringLiteral("WinBar"), QStringLiteral("0"));
  setting(QStringLiteral("ToolBar"), QStringLiteral("StatBar"), QStringLiteral("0"));
  setting(QStringLiteral("Settings"), QStringLiteral("OutputHeight"), QStringLiteral("3000"));
  setting(QStringLiteral("Settings"), QStringLiteral("SofortTags"), QStringLiteral("1"));
  setting(QStringLiteral("Editor"), QStringLiteral("TagLCase"), QStringLiteral("1"));
  setting(QStringLiteral("Log"), QStringLiteral("StatBar"), QStringLiteral("0"));

  qv::frmMain &f = load();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(f.pos(), QPoint(qv::TwipsToPixels(1500), qv::TwipsToPixels(600)));
  EXPECT_EQ(f.size(), QSize(qv::TwipsToPixels(9000), qv::TwipsToPixels(7500)));
  EXPECT_TRUE(f.tbDoc()->isHidden());
  EXPECT_EQ(f.toolbarStrip()->tabKeys(),
            (QStringList{QStringLiteral("Table"), QStringLiteral("List"), QStringLiteral("Form"),
                         QStringLiteral("Color"), QStringLiteral("Browser")}));
  EXPECT_FALSE(f.toolbarStrip()->isBarOn(QStringLiteral("Text")));
  EXPECT_TRUE(f.windowBar()->isHidden());
  EXPECT_TRUE(f.statusBar()->isHidden());
  EXPECT_EQ(f.outputPane()->paneHeight(), qv::TwipsToPixels(3000));
  EXPECT_TRUE(f.insertImmediately());
  EXPECT_TRUE(f.lowerCaseTags());
  EXPECT_FALSE(f.showsEditTime());

  // Only MainLeft and MainTop change before the close; the rest is written back as loaded.
  f.move(qv::TwipsToPixels(3000), qv::TwipsToPixels(1200));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainLeft")),
            QString::number(qv::PixelsToTwips(qv::TwipsToPixels(3000))));
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainTop")),
            QString::number(qv::PixelsToTwips(qv::TwipsToPixels(1200))));
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainWidth")),
            QString::number(qv::PixelsToTwips(qv::TwipsToPixels(9000))));
  // A normal window is stored as state 0.
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainWinState")), QStringLiteral("0"));
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("OutputHeight")),
            QString::number(qv::PixelsToTwips(qv::TwipsToPixels(3000))));
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("SofortTags")), QStringLiteral("1"));

  // A second start shows what the first one left.
  load();
  EXPECT_EQ(frame->pos(), QPoint(qv::TwipsToPixels(3000), qv::TwipsToPixels(1200)));
  EXPECT_TRUE(frame->tbDoc()->isHidden());
}

TEST_F(FrameTest, AMinimizedOrMaximizedCloseKeepsTheLastNormalGeometry) {
  const struct {
    Qt::WindowState state;
    QString storedState;
  } cases[] = {{Qt::WindowMinimized, QStringLiteral("<none>")}, {Qt::WindowMaximized, QStringLiteral("2")}};
  for (const auto &c : cases) {
    // Each case starts from a settings file holding only MainLeft.
    QFile::remove(ini());
    setting(QStringLiteral("Windows"), QStringLiteral("MainLeft"), QStringLiteral("1500"));
    load();
    frame->move(400, 300);
    frame->setWindowState(c.state);
    ASSERT_TRUE(frame->close());
    EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainLeft")), QStringLiteral("1500"));
    EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainTop")), QStringLiteral("<none>"));
    EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainWinState")), c.storedState);
  }
  // Maximized at the last close: maximized again, over the last normal geometry.
  load();
  // The last case left the window maximized. Its normal geometry keeps the default size and the
  // stored left edge, within 10 pixels.
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(frame->normalGeometry().size(), QSize(qv::TwipsToPixels(13000), qv::TwipsToPixels(9800)));
  EXPECT_NEAR(frame->normalGeometry().x(), qv::TwipsToPixels(1500), 10);
}

// Three values are not numbers, and each raises its own error from frmMain/MDIForm_Load. Loading
// goes on: MainLeft falls back to 1000 while MainTop's 600 still applies, the pane keeps 1700
// twips, and the window bar stays on.
TEST_F(FrameTest, LettersWhereNumbersBelongReachTheReporterAndTheProgramGoesOn) {
  setting(QStringLiteral("Windows"), QStringLiteral("MainLeft"), QStringLiteral("abc"));
  setting(QStringLiteral("Windows"), QStringLiteral("MainTop"), QStringLiteral("600"));
  setting(QStringLiteral("Settings"), QStringLiteral("OutputHeight"), QStringLiteral("tall"));
  setting(QStringLiteral("ToolBar"), QStringLiteral("WinBar"), QStringLiteral("off"));
  qv::frmMain &f = load();
  ASSERT_EQ(errors.size(), 3u);
  for (const qv::ErrorInfo &e : errors) {
    EXPECT_EQ(e.module, QStringLiteral("frmMain"));
    EXPECT_EQ(e.procedure, QStringLiteral("MDIForm_Load"));
  }
  // Continue goes on with the next step: the rest of the settings still apply.
  EXPECT_EQ(f.pos(), QPoint(qv::TwipsToPixels(1000), qv::TwipsToPixels(600)));
  EXPECT_EQ(f.outputPane()->paneHeight(), qv::TwipsToPixels(1700));
  EXPECT_FALSE(f.windowBar()->isHidden());
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isEnabled());
  // Switching the Form bar turns it off, so the strip still works after the errors.
  f.toolbarStrip()->switchBar(QStringLiteral("Form"));
  EXPECT_FALSE(f.toolbarStrip()->isBarOn(QStringLiteral("Form")));
}

TEST_F(FrameTest, LeavingTheLoadEarlyStillLeavesAUsableWindow) {
  setting(QStringLiteral("Settings"), QStringLiteral("SofortTags"), QStringLiteral("x"));
  // With Leave, loading stops at this first error, yet the window is shown and enabled.
  answers.push_back(qv::ErrAnswer::Leave);
  qv::frmMain &f = load();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isEnabled());
}

TEST_F(FrameTest, EndingTheProgramFromTheReporterClosesTheFrameTheOrdinaryWay) {
  // State 9 raises an error. Ending from the reporter closes the frame the ordinary way, which
  // writes the default pane height.
  setting(QStringLiteral("Windows"), QStringLiteral("MainWinState"), QStringLiteral("9"));
  answers.push_back(qv::ErrAnswer::End);
  qv::frmMain &f = load();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("OutputHeight")),
            QString::number(qv::PixelsToTwips(qv::TwipsToPixels(1700))));
}

TEST_F(FrameTest, TheFirstDocumentComesFromTheCommandLineOrTheStartOption) {
  const QString page = m_dir.path() + QStringLiteral("/index.htm");
  QFile(page).open(QIODevice::WriteOnly);
  setting(QStringLiteral("Recent"), QStringLiteral("0"), page);

  // Start option 4 asks for the first recent file, and option 3 for one document with no file and
  // emptyDoc off. A command line replaces the option, one request per name. "last" is not a
  // number: it gives an error and no request.
  setting(QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("4"));
  EXPECT_EQ(load().docRequests().size(), 1);
  EXPECT_EQ(frame->docRequests().first().file, page);

  setting(QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("3"));
  ASSERT_EQ(load().docRequests().size(), 1);
  EXPECT_TRUE(frame->docRequests().first().file.isEmpty());
  EXPECT_FALSE(frame->docRequests().first().emptyDoc);

  // A command line wins over the start option.
  ASSERT_EQ(load(QStringLiteral("a.htm b.htm")).docRequests().size(), 2);
  EXPECT_EQ(frame->docRequests().at(1).file, QStringLiteral("b.htm"));

  setting(QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("last"));
  EXPECT_TRUE(load().docRequests().isEmpty());
  EXPECT_EQ(errors.size(), 1u);
}

// Only a and b ask on close. No for a and Cancel for b stop the close, so all three windows stay
// and no state is written. The second close asks both again, for four prompts in all, and writes
// state 0.
TEST_F(FrameTest, ClosingAsksEachChangedDocumentOnceAndACancelKeepsEveryWindow) {
  load();
  qvtest::FakeDocument *a = nullptr, *b = nullptr;
  addDocument(QStringLiteral("/web/a.htm"), &a);
  addDocument(QStringLiteral("/web/unchanged.htm"));
  addDocument(QStringLiteral("/web/b.htm"), &b);
  a->asksOnClose = b->asksOnClose = true;
  prompts.plan(qv::PromptAnswer::No);
  prompts.plan(qv::PromptAnswer::Cancel);
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(prompts.texts(),
            (QStringList{QStringLiteral("save /web/a.htm"), QStringLiteral("save /web/b.htm")}));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->documentWindows().size(), 3);
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainWinState")), QStringLiteral("<none>"));

  prompts.plan(qv::PromptAnswer::No);
  prompts.plan(qv::PromptAnswer::Yes);
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(prompts.texts().size(), 4);
  EXPECT_EQ(stored(QStringLiteral("Windows"), QStringLiteral("MainWinState")), QStringLiteral("0"));
}

TEST_F(FrameTest, ClosingDeletesTheTemporaryCopies) {
  load();
  const QString copy = m_dir.path() + QStringLiteral("/~qv_page.htm");
  QFile(copy).open(QIODevice::WriteOnly);
  // Registering the copy as a temporary file is what makes the close delete it.
  qv::AddTempFile(copy);
  ASSERT_TRUE(frame->close());
  EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(FrameTest, MainMakesTheProfileAndShowsTheFrame) {
  // Main puts the profile under "profiles/" in the given folder, with qvop.ini inside it, and
  // shows the frame.
  const std::unique_ptr<qv::frmMain> main = qv::Main(m_dir.path());
  const qv::AppPaths &paths = qv::appPaths();
  EXPECT_TRUE(paths.profileDir.startsWith(m_dir.path() + QStringLiteral("/profiles/")));
  EXPECT_TRUE(QFile::exists(paths.profileDir));
  EXPECT_EQ(paths.iniFile, paths.profileDir + QStringLiteral("qvop.ini"));
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(qv::TempFiles(), QStringList{QString()});
}

TEST_F(FrameTest, TheAboutBoxShowsWithOrWithoutItsCredits) {
  {
    // With no config/cr.dat the credits stay empty. Once the file exists, a newly built box shows
    // its text as written.
    qv::frmAbout box;
    box.show();
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.versionLabel()->text().contains(QString::fromUtf8(qv::kVersion)));
    EXPECT_TRUE(box.credits()->toPlainText().isEmpty());
  }
  ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("config")));
  QFile credits(m_dir.path() + QStringLiteral("/config/cr.dat"));
  ASSERT_TRUE(credits.open(QIODevice::WriteOnly));
  credits.write("Written by the Quorvel team\n");
  credits.close();
  qv::frmAbout box;
  EXPECT_EQ(box.credits()->toPlainText(), QStringLiteral("Written by the Quorvel team\n"));
}

}  // namespace
