/*
 * Checks that every way a document becomes active leaves the keyboard in that document's current
 * view. The ways tested are the command line, opening and new documents, LoopDocs, window bar
 * tabs, Window menu entries, the windows dialog, closing, source and preview tabs, and the large
 * file view. SetUp writes three pages a, b and c. startActive starts the frame from a command line
 * and waits until its window is active. keysGoToActiveView then compares the application's focus
 * widget with the document's current view, or any widget inside it. typeAndExpectIn sends keys to
 * that widget and checks that they reached the front of the document's text.
 */
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "document/webdoc.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmwindows.h"
#include "mainwindow/frame/windowbar.h"
#include "mainwindow/lifecyclefixture.h"

namespace {

// Every way a document comes to the front must leave the keyboard in its current view, or the
// user's first keys after it are lost.
class FocusTest : public qvtest::LifecycleTest {
 protected:
  void startActive(const QString &commandLine) {
    start(commandLine);
    // On failure the message lists the open captions, the document requests and the prompts, which
    // show why no document came up.
    ASSERT_NE(active(), nullptr) << captions().join(QLatin1Char(',')).toStdString()
                                 << frame->docRequests().size()
                                 << prompts.texts().join(QLatin1Char(',')).toStdString();
    // Keyboard focus is only reported for widgets in the active window, so the checks must wait
    // until the frame is active.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }

  // The active document's view holds the keyboard: the editor in the source, else the page.
  ::testing::AssertionResult keysGoToActiveView() const {
    qv::frmDocument *doc = active();
    if (!doc) return ::testing::AssertionFailure() << "no active document";
    QWidget *focus = QApplication::focusWidget();
    QWidget *view = doc->currentView();
    // A widget inside the view counts too, so the view may hand focus to a child.
    if (focus && (focus == view || view->isAncestorOf(focus))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the keyboard is in " << (focus ? focus->metaObject()->className() : "nothing") << " '"
           << (focus ? focus->objectName().toStdString() : std::string()) << "', not in the view of "
           << doc->caption().toStdString();
  }

  void typeAndExpectIn(qv::frmDocument *doc, const char *text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    EXPECT_TRUE(doc->editor()->Text().startsWith(QString::fromLatin1(text))) << doc->caption().toStdString();
  }

  QString a, b, c;
  void SetUp() override {
    LifecycleTest::SetUp();
    a = write(QStringLiteral("site/a.htm"), "<P>a</P>");
    b = write(QStringLiteral("site/b.htm"), "<P>b</P>");
    c = write(QStringLiteral("site/c.htm"), "<P>c</P>");
  }
};

TEST_F(FocusTest, StartUpOpeningAndNewDocumentsTakeTheKeyboard) {
  // Documents open in command line order, so b, the last one, is active.
  ASSERT_NO_FATAL_FAILURE(startActive(a + QLatin1Char(' ') + b));
  EXPECT_EQ(active()->caption(), b);
  EXPECT_TRUE(keysGoToActiveView());
  typeAndExpectIn(active(), "typed ");

  open(c);
  EXPECT_TRUE(keysGoToActiveView());
  frame->LoadNewDoc(QString(), false, true, QString());
  EXPECT_TRUE(keysGoToActiveView());
  // A file that is open already comes to the front instead.
  open(a);
  EXPECT_EQ(active()->caption(), a);
  EXPECT_TRUE(keysGoToActiveView());
}

TEST_F(FocusTest, TheWindowBarTheWindowMenuAndTheWindowsDialogHandOverTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(startActive(a + QLatin1Char(' ') + b + QLatin1Char(' ') + c));
  using qv::LoopTarget;
  // Each of the four LoopTarget moves must leave the keyboard in the newly active view.
  for (LoopTarget which : {LoopTarget::First, LoopTarget::Last, LoopTarget::Previous, LoopTarget::Next}) {
    frame->LoopDocs(which);
    EXPECT_TRUE(keysGoToActiveView()) << "LoopDocs " << int(which);
  }

  QTabBar *tabs = frame->windowBar()->tabBar();
  // Tab 1 is the second of a, b and c, that is, b.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(active()->caption(), b);
  EXPECT_TRUE(keysGoToActiveView());

  QAction *listed = frame->commands()->action(QStringLiteral("window.list.2"));
  ASSERT_NE(listed, nullptr);
  // The action's data names the document it activates; it is read before triggering.
  const QString target = listed->data().toString();
  listed->trigger();
  EXPECT_EQ(active()->caption(), target);
  EXPECT_TRUE(keysGoToActiveView());

  // The dialog is built but never shown; clicking cmdActivate activates the selected row 0.
  qv::frmWindows dialog(*frame);
  dialog.list()->setCurrentRow(0);
  const QString chosen = dialog.list()->currentItem()->text();
  dialog.button(QStringLiteral("cmdActivate"))->click();
  EXPECT_EQ(active()->caption(), chosen);
  EXPECT_TRUE(keysGoToActiveView());
  typeAndExpectIn(active(), "after the dialog ");
}

TEST_F(FocusTest, ClosingADocumentHandsTheKeyboardToTheNextOne) {
  ASSERT_NO_FATAL_FAILURE(startActive(a + QLatin1Char(' ') + b));
  life->closeDocument();
  ASSERT_EQ(captions(), QStringList{a});
  EXPECT_TRUE(keysGoToActiveView());
  typeAndExpectIn(active(), "next ");
}

TEST_F(FocusTest, SourceAndPreviewEachTakeTheKeyboardWhenShown) {
  ASSERT_NO_FATAL_FAILURE(startActive(a));
  qv::frmDocument *doc = active();
  // Tab 1 shows the page view, which must be both visible and focused before checking.
  doc->tabDoc()->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->pageView()->isVisible() && doc->pageView()->hasFocus(); }));
  EXPECT_TRUE(keysGoToActiveView());
  doc->tabDoc()->setCurrentIndex(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->editor()->isVisible(); }));
  EXPECT_TRUE(keysGoToActiveView());
  typeAndExpectIn(doc, "source ");
}

TEST_F(FocusTest, TheLargeFileViewCountsAsTheEditor) {
  // A file of 1100 KiB opens in plain mode; its view must take typed keys the way the editor does.
  const QString big = write(QStringLiteral("site/big.htm"), QByteArray(1100 * 1024, 'x'));
  ASSERT_NO_FATAL_FAILURE(startActive(big));
  ASSERT_TRUE(active()->plainMode());
  EXPECT_TRUE(keysGoToActiveView());
  typeAndExpectIn(active(), "plain ");
}

}  // namespace
