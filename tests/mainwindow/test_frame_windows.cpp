/*
 * Tests of the main frame's window handling, built on the FrameTest fixture. Each test calls
 * load() to build the frame, opens fake documents with addDocument, then drives the frame through
 * its commands, menus, bars, dialogs and simulated mouse and key input, and checks window state,
 * widget visibility and values written to the settings. Some tests close the frame and call load()
 * again, so settings written on close are read back as at a new start. The helpers below build
 * document paths, read the active caption, collect the visible items of a menu list and click tabs
 * by index.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include "controls/twips.h"
#include "core/clock.h"
#include "core/settingkeys.h"
#include "framefixture.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmclipboard.h"
#include "mainwindow/frame/frmwindows.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"
#include "support/menus.h"

namespace {

using qvtest::FakeDocument;
using qvtest::FrameTest;

// Builds the path that serves as both the window bar key and the caption of a fake document;
// page(2) gives "/web/page2.htm".
QString page(int n) { return QStringLiteral("/web/page%1.htm").arg(n); }

// Yields an empty string when no document is active, so a comparison fails plainly instead of
// dereferencing null.
QString activeCaption(const qv::frmMain &f) {
  return f.activeDocument() ? f.activeDocument()->windowTitle() : QString();
}

// Collects data(), not text(), of the visible items only, so unused hidden slots of a menu list
// drop out; tests compare the result with paths.
QStringList visibleTexts(const QVector<QAction *> &items) {
  QStringList texts;
  for (const QAction *item : items)
    if (item->isVisible()) texts << item->data().toString();
  return texts;
}

// Clicks the middle of the tab's rectangle so the press lands on the tab at that index; the button
// defaults to left.
void clickTab(QTabBar *tabs, int index, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(tabs, button, Qt::NoModifier, tabs->tabRect(index).center());
}

// The document added last (page3) is active at the start, which is where the first step begins.
TEST_F(FrameTest, LoopDocsWrapsAroundTheWindowBarAndKeepsMinimizedWindowsMinimized) {
  load();
  for (int i = 1; i <= 3; ++i) addDocument(page(i));
  ASSERT_EQ(frame->windowBar()->keys(), (QStringList{page(1), page(2), page(3)}));
  EXPECT_EQ(activeCaption(*frame), page(3));

  using qv::LoopTarget;
  // Each step starts from the result of the one before: from page3, Next wraps to page1, Previous
  // wraps back to page3, Previous gives page2, First page1, Last page3, and Next wraps to page1
  // again.
  const struct {
    LoopTarget which;
    QString active;
  } steps[] = {{LoopTarget::Next, page(1)},  {LoopTarget::Previous, page(3)}, {LoopTarget::Previous, page(2)},
               {LoopTarget::First, page(1)}, {LoopTarget::Last, page(3)},     {LoopTarget::Next, page(1)}};
  for (const auto &s : steps) {
    frame->LoopDocs(s.which);
    EXPECT_EQ(activeCaption(*frame), s.active) << int(s.which);
    // The window bar selection must track the active document's position in the bar's keys.
    EXPECT_EQ(frame->windowBar()->selectedIndex(), frame->windowBar()->keys().indexOf(s.active));
  }

  // With page2 minimized, First then Next lands on it; it becomes active yet must stay minimized.
  frame->findDocument(page(2))->showMinimized();
  frame->LoopDocs(qv::LoopTarget::First);
  frame->LoopDocs(qv::LoopTarget::Next);
  EXPECT_EQ(activeCaption(*frame), page(2));
  EXPECT_TRUE(frame->findDocument(page(2))->isMinimized());
}

TEST_F(FrameTest, TheWindowBarFollowsTheWindowsAndItsTabsActivateThem) {
  load();
  for (int i = 1; i <= 3; ++i) addDocument(page(i));
  // Minimized before the click so the test can show that tab activation restores it.
  QMdiSubWindow *second = frame->findDocument(page(2));
  second->showMinimized();

  // A click on a tab activates its window and restores it first.
  clickTab(frame->windowBar()->tabBar(), 1);
  EXPECT_EQ(activeCaption(*frame), page(2));
  EXPECT_FALSE(second->isMinimized());

  // The right button selects too, then offers the window's menu.
  clickTab(frame->windowBar()->tabBar(), 0, Qt::RightButton);
  EXPECT_EQ(activeCaption(*frame), page(1));
  // qWaitFor processes events and polls until the menu is shown or the wait times out.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->menus()->tabWindowsMenu()->isVisible(); }));
  // tab.minimize acts on the window the right click selected, page1.
  frame->commands()->action(QStringLiteral("tab.minimize"))->trigger();
  // Closing the menu keeps it from staying open while later checks run.
  frame->menus()->tabWindowsMenu()->close();
  EXPECT_TRUE(frame->findDocument(page(1))->isMinimized());

  frame->findDocument(page(3))->close();
  // The bar drops page3's key once the close has gone through, which may need event processing,
  // hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->windowBar()->keys() == QStringList{page(1), page(2)}; }));
}

TEST_F(FrameTest, TheWindowMenuListsTheActiveWindowAndAtMostSevenOthers) {
  load();
  EXPECT_TRUE(visibleTexts(frame->menus()->windowListItems()).isEmpty());
  // Nine documents: page9, added last, is active and heads the list, followed by page1 to page7 in
  // order, so page8 is left out.
  for (int i = 1; i <= 9; ++i) addDocument(page(i));
  // A reference to the menu's vector; the same actions are read again after the trigger below.
  const QVector<QAction *> &items = frame->menus()->windowListItems();
  EXPECT_EQ(visibleTexts(items),
            (QStringList{page(9), page(1), page(2), page(3), page(4), page(5), page(6), page(7)}));
  // The check mark sits only on the first item, the active window.
  EXPECT_TRUE(items.first()->isChecked());
  EXPECT_FALSE(items.at(1)->isChecked());

  // The missing one is still in the "Windows" dialog.
  qv::frmWindows dialog(*frame);
  ASSERT_EQ(dialog.list()->count(), 9);
  EXPECT_EQ(dialog.list()->item(7)->text(), page(8));

  // Choosing an item activates its window, which then heads the list.
  items.at(3)->trigger();
  EXPECT_EQ(activeCaption(*frame), page(3));
  EXPECT_EQ(visibleTexts(items).first(), page(3));
}

TEST_F(FrameTest, TheWindowMenuEnablesItsCommandsOnlyWithADocument) {
  load();
  const char *names[] = {"window.arrangeIcons",   "window.cascade",     "window.closeAll",
                         "window.minimizeAll",    "window.maximizeAll", "window.tileHorizontally",
                         "window.tileVertically", "window.windows"};
  // Enabled states are read only after prepareMenu on the Window menu, first with no document,
  // then with two.
  frame->commands()->prepareMenu(frame->menus()->windowMenu());
  for (const char *name : names)
    EXPECT_FALSE(frame->commands()->action(QLatin1String(name))->isEnabled()) << name;
  addDocument(page(1));
  addDocument(page(2));
  frame->commands()->prepareMenu(frame->menus()->windowMenu());
  for (const char *name : names)
    EXPECT_TRUE(frame->commands()->action(QLatin1String(name))->isEnabled()) << name;

  // Tiled vertically, the two windows share a top edge and page1 ends left of where page2 begins.
  frame->commands()->action(QStringLiteral("window.tileVertically"))->trigger();
  const QRect left = frame->findDocument(page(1))->geometry();
  const QRect right = frame->findDocument(page(2))->geometry();
  EXPECT_EQ(left.top(), right.top());
  EXPECT_LT(left.right(), right.left());
  frame->commands()->action(QStringLiteral("window.minimizeAll"))->trigger();
  EXPECT_TRUE(frame->findDocument(page(1))->isMinimized() && frame->findDocument(page(2))->isMinimized());
  frame->commands()->action(QStringLiteral("window.closeAll"))->trigger();
  // closeAll leaves no document window at all.
  EXPECT_TRUE(frame->documentWindows().isEmpty());
}

TEST_F(FrameTest, TheWindowsDialogActsOnTheSelectedWindowsTopToBottom) {
  load();
  // All four fake documents append their path to this one list when saved, so it records the save
  // order.
  QStringList saved;
  for (int i = 1; i <= 4; ++i) {
    FakeDocument *doc = nullptr;
    addDocument(page(i), &doc);
    doc->saveLog = &saved;
  }
  {
    qv::frmWindows dialog(*frame);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Windows"));
    // No current row yet: the action buttons start disabled and a current row enables them.
    EXPECT_FALSE(dialog.button(QStringLiteral("cmdMinimize"))->isEnabled());
    dialog.list()->setCurrentRow(0);
    EXPECT_TRUE(dialog.button(QStringLiteral("cmdMinimize"))->isEnabled());
    dialog.list()->item(2)->setSelected(true);
    // Rows 0 and 2 are selected, so page1 then page3 are saved, top to bottom, and the dialog
    // hides after acting.
    dialog.button(QStringLiteral("cmdSave"))->click();
    EXPECT_EQ(saved, (QStringList{page(1), page(3)}));
    EXPECT_FALSE(dialog.isVisible());
  }
  {
    qv::frmWindows dialog(*frame);
    dialog.list()->setCurrentRow(1);
    dialog.list()->item(3)->setSelected(true);
    // Rows 1 and 3 are page2 and page4; page1 is not selected and stays as it was.
    dialog.button(QStringLiteral("cmdMinimize"))->click();
    EXPECT_TRUE(frame->findDocument(page(2))->isMinimized());
    EXPECT_TRUE(frame->findDocument(page(4))->isMinimized());
    EXPECT_FALSE(frame->findDocument(page(1))->isMinimized());
  }
  {
    qv::frmWindows dialog(*frame);
    dialog.list()->setCurrentRow(0);
    dialog.list()->item(1)->setSelected(true);
    // Rows 0 and 1 close page1 and page2, leaving page3 and page4.
    dialog.button(QStringLiteral("cmdClose"))->click();
    EXPECT_EQ(frame->documentWindows().size(), 2);
  }
  qv::frmWindows dialog(*frame);
  // Only page3 and page4 remain, so row 1 is page4.
  dialog.list()->setCurrentRow(1);
  dialog.button(QStringLiteral("cmdActivate"))->click();
  EXPECT_EQ(activeCaption(*frame), page(4));
}

TEST_F(FrameTest, SwitchingTheStripDownToNothingHidesItAndOneTabBringsItBack) {
  load();
  qv::ToolbarStrip *strip = frame->toolbarStrip();
  strip->selectTab(QStringLiteral("Table"));
  // Switching off the selected Table tab moves the selection to Default.
  strip->switchBar(QStringLiteral("Table"));
  EXPECT_EQ(strip->selectedKey(), QStringLiteral("Default"));
  // Triggers the menu action of each bar that is on, so every bar ends switched off.
  for (const QString &name : qv::ToolbarStrip::barNames())
    if (strip->isBarOn(name)) frame->menus()->toolbarAction(name)->trigger();
  EXPECT_TRUE(strip->isHidden());
  EXPECT_TRUE(strip->tabKeys().isEmpty());
  for (const QString &name : qv::ToolbarStrip::barNames())
    EXPECT_EQ(stored(QStringLiteral("ToolBar"), name), QStringLiteral("0")) << name.toStdString();

  // One bar switched on shows the strip again with List as its only and selected tab, stored as
  // "-1".
  frame->menus()->toolbarAction(QStringLiteral("List"))->trigger();
  EXPECT_FALSE(strip->isHidden());
  EXPECT_EQ(strip->tabKeys(), QStringList{QStringLiteral("List")});
  EXPECT_EQ(strip->selectedKey(), QStringLiteral("List"));
  EXPECT_EQ(stored(QStringLiteral("ToolBar"), QStringLiteral("List")), QStringLiteral("-1"));

  // A bar switched on later is added at the end; the menu shows what is on.
  strip->switchBar(QStringLiteral("Default"));
  EXPECT_EQ(strip->tabKeys(), (QStringList{QStringLiteral("List"), QStringLiteral("Default")}));
  // The menu is opened so its check marks are brought up to date before they are read; Main reads
  // checked although it is not one of the strip's tabs.
  qvtest::openMenu(frame->menus()->toolbarsMenu());
  EXPECT_TRUE(frame->menus()->toolbarAction(QStringLiteral("Default"))->isChecked());
  EXPECT_FALSE(frame->menus()->toolbarAction(QStringLiteral("Form"))->isChecked());
  EXPECT_TRUE(frame->menus()->toolbarAction(QStringLiteral("Main"))->isChecked());
  qvtest::closeMenu(frame->menus()->toolbarsMenu());

  // Next start: what was switched off stays off.
  ASSERT_TRUE(frame->close());
  load();
  EXPECT_EQ(frame->toolbarStrip()->tabKeys(),
            (QStringList{QStringLiteral("Default"), QStringLiteral("List")}));
}

TEST_F(FrameTest, TheBarsOfTheViewMenuSwitchAndRememberTheirState) {
  load();
  // Each row holds the command name, its key under ToolBar and a lambda that fetches the bar after
  // load() has built the frame.
  const struct {
    const char *action;
    const char *key;
    std::function<QWidget *()> bar;
  } bars[] = {{"view.toolbar.Main", "Main", [this] { return static_cast<QWidget *>(frame->tbDoc()); }},
              {"view.windowBar", "WinBar", [this] { return static_cast<QWidget *>(frame->windowBar()); }},
              {"view.statusBar", "StatBar", [this] { return static_cast<QWidget *>(frame->statusBar()); }}};
  for (const auto &b : bars) {
    QAction *item = frame->commands()->action(QLatin1String(b.action));
    // The first trigger hides the bar and stores "0"; the second shows it again and stores "-1".
    item->trigger();
    EXPECT_TRUE(b.bar()->isHidden()) << b.key;
    EXPECT_EQ(stored(QStringLiteral("ToolBar"), QLatin1String(b.key)), QStringLiteral("0"));
    item->trigger();
    EXPECT_FALSE(b.bar()->isHidden()) << b.key;
    EXPECT_EQ(stored(QStringLiteral("ToolBar"), QLatin1String(b.key)), QStringLiteral("-1"));
  }
}

TEST_F(FrameTest, RightClicksOnTheBarsPopUpTheirMenus) {
  load();
  QTabBar *tabs = frame->toolbarStrip()->tabBar();
  // A right click on a strip tab opens the toolbars menu.
  clickTab(tabs, 0, Qt::RightButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->menus()->toolbarsMenu()->isVisible(); }));
  frame->menus()->toolbarsMenu()->close();

  // The nav bar's button is found through its action named "First"; the assert stops the test
  // before clicking a null widget.
  QWidget *first = frame->windowBar()->navBar()->widgetForAction(
      frame->windowBar()->navBar()->findChild<QAction *>(QStringLiteral("First")));
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(first, Qt::RightButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->menus()->windowMenu()->isVisible(); }));
  // No document is open, so the popped-up Window menu shows cascade disabled, as prepared for that
  // state.
  EXPECT_FALSE(frame->commands()->action(QStringLiteral("window.cascade"))->isEnabled());
  frame->menus()->windowMenu()->close();
}

TEST_F(FrameTest, ResizeDocumentwindowChecksTheCurrentSizeAndSetsANewOne) {
  load();
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  // The resize submenu is disabled while no document is open.
  EXPECT_FALSE(frame->menus()->resizeMenu()->menuAction()->isEnabled());

  QMdiSubWindow *doc = addDocument(page(1));
  doc->setGeometry(30, 40, 800, 600);
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  EXPECT_TRUE(frame->menus()->resizeMenu()->menuAction()->isEnabled());
  QStringList checked;
  for (QAction *item : frame->menus()->resizeMenu()->actions())
    if (item->isChecked()) checked << item->text();
  // Exactly one size is checked, the one matching the window's 800 by 600.
  EXPECT_EQ(checked, QStringList{QStringLiteral("800x600")});

  // Maximized first to show that a chosen size also undoes maximizing and places the window at
  // 0,0.
  doc->showMaximized();
  frame->commands()->action(QStringLiteral("view.resize.1152x864"))->trigger();
  EXPECT_FALSE(doc->isMaximized());
  EXPECT_EQ(doc->geometry(), QRect(0, 0, 1152, 864));
}

TEST_F(FrameTest, AWindowLargerThanTheWorkspaceCanBeScrolledIntoView) {
  load();
  // A 900 by 700 frame leaves a workspace smaller than the 1152 by 864 window set below.
  frame->resize(900, 700);
  frame->show();
  QMdiSubWindow *doc = addDocument(page(1));
  auto *workspace = frame->findChild<QMdiArea *>();
  frame->commands()->action(QStringLiteral("view.resize.1152x864"))->trigger();
  // Lets the layout and scroll bars catch up with the new size before they are measured.
  QCoreApplication::processEvents();
  ASSERT_GT(doc->width(), workspace->viewport()->width());
  for (QScrollBar *bar : {workspace->horizontalScrollBar(), workspace->verticalScrollBar()}) {
    EXPECT_TRUE(bar->isVisible());
    // Scrolling both bars to their end should bring the window's far edges into view.
    bar->setValue(bar->maximum());
  }
  QCoreApplication::processEvents();
  // Scrolled to the end, the window's right and bottom edges are in the workspace.
  EXPECT_LE(doc->geometry().right(), workspace->viewport()->width());
  EXPECT_LE(doc->geometry().bottom(), workspace->viewport()->height());
  // The right edge sits inside the viewport and within 2 pixels of its edge, so the scroll reaches
  // the window's end.
  EXPECT_GE(doc->geometry().right(), workspace->viewport()->width() - 2);
}

TEST_F(FrameTest, AStoredWindowSizeLargerThanTheWorkspaceIsMadeToFit) {
  load();
  frame->resize(900, 700);
  QCoreApplication::processEvents();
  // The workspace's viewport size, read after the resize has been processed.
  const QSize room = frame->findChild<QMdiArea *>()->viewport()->size();
  const struct {
    QRect stored;
    QRect fitted;
  } cases[] = {
      {QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},
      {QRect(10, 20, 5000, 200), QRect(10, 20, room.width() - 10, 200)},
      {QRect(5000, 5000, 400, 300), QRect(room.width() - 200, room.height() - 200, 200, 200)},
  };
  for (const auto &c : cases) {
    auto *window = new QMdiSubWindow;
    window->setWidget(new FakeDocument);
    window->setWindowTitle(QStringLiteral("fit"));
    frame->addDocumentWindow(window, c.stored);
    // The stored x and width in the message tell the cases apart on failure.
    EXPECT_EQ(window->geometry(), c.fitted) << c.stored.x() << "," << c.stored.width();
    // Closed so the next case starts without it.
    window->close();
  }
}

TEST_F(FrameTest, TheClipboardViewerFollowsTheClipboardAndRemembersHowItClosed) {
  // An image on the clipboard before load shows that non-text content leaves the viewer's text
  // empty.
  QApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
  load();
  frame->switchClipboardViewer();
  qv::frmClipboard *viewer = frame->clipboardViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Clipboard"));
  EXPECT_TRUE(viewer->text()->toPlainText().isEmpty());  // a picture shows as no text

  QApplication::clipboard()->setText(QStringLiteral("<P>copied</P>"));
  // The viewer picks up the new text through the clipboard's change notice, so the test waits for
  // it.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return viewer->text()->toPlainText() == QLatin1String("<P>copied</P>"); }));
  // Only the key release of Shift+Delete is sent, and the clipboard is expected empty after it.
  QTest::keyRelease(viewer->text(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

  // Closed by the user (Escape): it stays closed next time.
  QTest::keyClick(viewer, Qt::Key_Escape);
  // Escape closes the viewer, the frame drops its pointer and Show is stored as "0".
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->clipboardViewer() == nullptr; }));
  EXPECT_EQ(stored(QStringLiteral("Clipboard"), QStringLiteral("Show")), QStringLiteral("0"));

  // Open when the frame closes: it comes back.
  frame->switchClipboardViewer();
  ASSERT_TRUE(frame->close());
  // Open when the frame closes, the viewer is stored as shown, "1".
  EXPECT_EQ(stored(QStringLiteral("Clipboard"), QStringLiteral("Show")), QStringLiteral("1"));
}

TEST_F(FrameTest, TheOutputPaneShowsHidesClearsAndDragsItsHeight) {
  load();
  qv::OutputPane *pane = frame->outputPane();
  QAction *show = frame->commands()->action(QStringLiteral("view.output"));
  QAction *clear = frame->commands()->action(QStringLiteral("view.clearOutput"));
  show->trigger();
  EXPECT_FALSE(pane->isHidden());
  // Right after showing, both pages are empty, so the clear command stays disabled.
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  EXPECT_TRUE(show->isChecked());
  EXPECT_FALSE(clear->isEnabled());

  pane->console()->setPlainText(QStringLiteral("tool output"));
  pane->searchResults()->setPlainText(QStringLiteral("a.htm: (1, 2)"));
  // With text on both pages and SearchResults selected, clear empties that page only and the
  // console keeps its text.
  pane->selectPage(qv::OutputPage::SearchResults);
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  ASSERT_TRUE(clear->isEnabled());
  clear->trigger();
  EXPECT_TRUE(pane->searchResults()->toPlainText().isEmpty());
  EXPECT_EQ(pane->console()->toPlainText(), QStringLiteral("tool output"));

  // Dragging the handle up makes the pane taller by as much.
  const int before = pane->paneHeight();
  QWidget *handle = pane->dragHandle();
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 2));
  // The move event is built by hand so it carries the held left button in its buttons state.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, -28), handle->mapToGlobal(QPointF(10, -28)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &move);
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, -28));
  EXPECT_EQ(pane->paneHeight(), before + 28);

  QTest::mouseClick(pane->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(pane->isHidden());
  ASSERT_TRUE(frame->close());
  // On close the pane's height is stored in twips under Settings/OutputHeight.
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("OutputHeight")),
            QString::number(qv::PixelsToTwips(before + 28)));
}

TEST_F(FrameTest, StatusPanelClicksActOnTheActiveDocument) {
  load();
  QLabel *mod = frame->statusPanels()->panel(QStringLiteral("Mod"));
  QTest::mouseClick(mod, Qt::LeftButton);
  // With no document a click on Mod changes nothing and the panel stays empty.
  EXPECT_TRUE(mod->text().isEmpty());

  FakeDocument *doc = nullptr;
  addDocument(page(1), &doc);
  // Each click flips the document's modified flag; the panel reads "Modified" then "Not modified".
  QTest::mouseClick(mod, Qt::LeftButton);
  EXPECT_TRUE(doc->modified);
  EXPECT_EQ(mod->text(), QStringLiteral("Modified"));
  QTest::mouseClick(mod, Qt::LeftButton);
  EXPECT_EQ(mod->text(), QStringLiteral("Not modified"));
  QTest::mouseClick(frame->statusPanels()->panel(QStringLiteral("R")), Qt::LeftButton);
  EXPECT_TRUE(doc->readOnly);
  // R sets the document read-only; Pos asks it once to go to a line.
  QTest::mouseClick(frame->statusPanels()->panel(QStringLiteral("Pos")), Qt::LeftButton);
  EXPECT_EQ(doc->goToLineCalls, 1);
  // The panels stand in their order: the keyboard states between "Mod" and "ModTime".
  EXPECT_EQ(frame->statusPanels()->panel(5)->text(), QStringLiteral("CAPS"));
  EXPECT_EQ(frame->statusPanels()->panel(9), frame->statusPanels()->panel(QStringLiteral("ModTime")));
}

TEST_F(FrameTest, UpdateItemsEnablesTheEditButtonsForTheActiveDocument) {
  load();
  // Adds edit buttons to the Main toolbar with handlers that do nothing, so only their enabled
  // states are tested.
  for (const char *key : {"Undo", "Redo", "Cut", "Copy", "Paste"})
    frame->commands()->addToToolbar(frame->tbDoc(), QStringLiteral("Main"),
                                    QStringLiteral("toolbar.Main.") + QLatin1String(key), QLatin1String(key),
                                    [] {});
  frame->UpdateItems();  // nothing open: nothing changes
  // With nothing open UpdateItems leaves the buttons as they were, still enabled.
  EXPECT_TRUE(frame->docButton(QStringLiteral("Undo"))->isEnabled());

  FakeDocument *doc = nullptr;
  addDocument(page(1), &doc);
  doc->undo = true;
  // No selection disables Cut and Copy; undo and paste enable their buttons, and Redo ends
  // disabled.
  doc->selection = false;
  doc->paste = true;
  frame->UpdateItems();
  EXPECT_TRUE(frame->docButton(QStringLiteral("Undo"))->isEnabled());
  EXPECT_FALSE(frame->docButton(QStringLiteral("Redo"))->isEnabled());
  EXPECT_FALSE(frame->docButton(QStringLiteral("Cut"))->isEnabled());
  EXPECT_FALSE(frame->docButton(QStringLiteral("Copy"))->isEnabled());
  EXPECT_TRUE(frame->docButton(QStringLiteral("Paste"))->isEnabled());
}

TEST_F(FrameTest, EditingTimeStandsStillWhileAnotherProgramIsInFront) {
  // Replaces the tick source so time moves only through advance().
  qv::ClockOverride clock(100000);
  load();
  FakeDocument *doc = nullptr;
  addDocument(page(1), &doc);
  // The document counts editing time from the current tick; 60000 ticks later the test treats the
  // text as one minute.
  doc->start = qv::TickCount();
  const QString panel = QStringLiteral("ModTime");

  clock.advance(60000);
  frame->tmrMod_Timer();
  const QString oneMinute = frame->statusPanels()->panelText(panel);
  EXPECT_FALSE(oneMinute.isEmpty());

  // Going inactive also makes the document hide its completion once.
  frame->onApplicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(doc->hideCompletionCalls, 1);
  clock.advance(30000);
  frame->tmrMod_Timer();
  // While another program is in front the panel stays empty.
  EXPECT_TRUE(frame->statusPanels()->panelText(panel).isEmpty());
  frame->onApplicationStateChanged(Qt::ApplicationActive);
  frame->tmrMod_Timer();
  // Back in front, the panel shows the same minute: the 30000 ticks spent inactive are not
  // counted.
  EXPECT_EQ(frame->statusPanels()->panelText(panel), oneMinute);
  clock.advance(1000);
  frame->tmrMod_Timer();
  // Time counted again after the return changes the text.
  EXPECT_NE(frame->statusPanels()->panelText(panel), oneMinute);

  // A document that does not count is not made to count by the return.
  doc->start = 0;
  frame->onApplicationStateChanged(Qt::ApplicationInactive);
  clock.advance(5000);
  frame->onApplicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(doc->start, 0);
}

TEST_F(FrameTest, WithTheEditingTimeSwitchedOffItsPanelStaysEmptyUntilSwitchedOn) {
  qv::ClockOverride clock(100000);
  // Written before load, this turns the editing time off from the start.
  setting(QStringLiteral("Log"), QStringLiteral("StatBar"), QStringLiteral("0"));
  load();
  FakeDocument *doc = nullptr;
  addDocument(page(1), &doc);
  doc->start = qv::TickCount();
  clock.advance(5000);
  frame->tmrMod_Timer();
  const auto shown = [&] { return frame->statusPanels()->panelText(QStringLiteral("ModTime")); };
  EXPECT_TRUE(shown().isEmpty());

  // Switched on and off again as the options dialog does it, without a restart; off empties
  // the panel at once.
  qv::keys::ShowEditTime.write(1L);
  // The frame sees the new setting at once, with no restart.
  EXPECT_TRUE(frame->showsEditTime());
  frame->tmrMod_Timer();
  EXPECT_FALSE(shown().isEmpty());
  qv::keys::ShowEditTime.write(0L);
  // Switching off empties the panel at once, before any timer tick.
  EXPECT_TRUE(shown().isEmpty());
  clock.advance(1000);
  frame->tmrMod_Timer();
  EXPECT_TRUE(shown().isEmpty());
  // The fixture collected no error during the switching.
  EXPECT_TRUE(errors.empty());
}

TEST_F(FrameTest, ProgramsWriteIntoTheOutputPagesAndHearOfADoubleClickedLine) {
  load();
  frame->show();
  qv::OutputPages &output = frame->output();
  qv::OutputPane *pane = frame->outputPane();
  // Showing a page also shows the pane and makes that page current.
  output.showPage(qv::OutputPage::SearchResults);
  EXPECT_FALSE(pane->isHidden());
  EXPECT_EQ(output.currentPage(), qv::OutputPage::SearchResults);

  // Pieces as a pipe delivers them: a CR LF split between two ends one line only.
  output.append(qv::OutputPage::SearchResults, QStringLiteral("/site/a.htm: (1, 2) <P>\r"));
  pane->searchResults()->selectAll();  // the user's selection does not move the end
  // The CR ends the first piece and its LF starts the next; the text holds one line break there,
  // written as "\n".
  output.append(qv::OutputPage::SearchResults, QStringLiteral("\n/site/b.htm: (12, 4) <B>\r\n"));
  output.append(qv::OutputPage::Console, QStringLiteral("Exitcode: 0"));
  EXPECT_EQ(output.text(qv::OutputPage::SearchResults),
            QStringLiteral("/site/a.htm: (1, 2) <P>\n/site/b.htm: (12, 4) <B>\n"));
  EXPECT_EQ(output.text(qv::OutputPage::Console), QStringLiteral("Exitcode: 0"));

  QStringList lines;
  // The handler is set per page and gets the whole double-clicked line without its line end.
  output.setLineHandler(qv::OutputPage::SearchResults, [&](const QString &line) { lines << line; });
  QPlainTextEdit *results = pane->searchResults();
  QTextCursor second(results->document()->findBlockByNumber(1));
  // Three characters into block 1, the second line, so the double click falls inside it.
  second.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
  QTest::mouseDClick(results->viewport(), Qt::LeftButton, Qt::NoModifier,
                     results->cursorRect(second).center());
  EXPECT_EQ(lines, QStringList{QStringLiteral("/site/b.htm: (12, 4) <B>")});
  // The double-clicked line is also left selected.
  EXPECT_EQ(results->textCursor().selectedText(), QStringLiteral("/site/b.htm: (12, 4) <B>"));

  // Clearing one page leaves the console's text as it was.
  output.clear(qv::OutputPage::SearchResults);
  EXPECT_TRUE(output.text(qv::OutputPage::SearchResults).isEmpty());
  EXPECT_EQ(output.text(qv::OutputPage::Console), QStringLiteral("Exitcode: 0"));
}

TEST_F(FrameTest, TheRecentFilesOfTheFileMenuOpenOrReportAMissingFile) {
  const QString existing = m_dir.path() + QStringLiteral("/index.htm");
  // Opening for writing creates the empty file so it exists on disk.
  QFile(existing).open(QIODevice::WriteOnly);
  const QString missing = m_dir.path() + QStringLiteral("/gone.htm");
  setting(QStringLiteral("Recent"), QStringLiteral("0"), missing);
  // Slots 0 and 3 are filled, leaving a gap that load() closes by moving the existing path to slot
  // 1.
  setting(QStringLiteral("Recent"), QStringLiteral("3"), existing);
  load();
  const QVector<QAction *> &items = frame->menus()->recentItems();
  EXPECT_EQ(visibleTexts(items), (QStringList{missing, existing}));  // the gap is closed at start
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("1")), existing);

  // A new path goes to the top and the others move down one place.
  frame->UpdateRecentFiles(QStringLiteral("/web/new.htm"));
  EXPECT_EQ(visibleTexts(items), (QStringList{QStringLiteral("/web/new.htm"), missing, existing}));

  // The next prompt is answered Ok, so the missing file's report does not block the test.
  prompts.plan(qv::PromptAnswer::Ok);
  items.at(1)->trigger();
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("The File '") + missing + QStringLiteral("' doesn't exist.")});
  EXPECT_EQ(prompts.requests().front().icon, qv::PromptIcon::Critical);
  // The existing file is not opened at once; the frame records one document request for it.
  items.at(2)->trigger();
  ASSERT_EQ(frame->docRequests().size(), 1);
  EXPECT_EQ(frame->docRequests().first().file, existing);
}

}  // namespace
