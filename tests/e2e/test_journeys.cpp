// Journeys through the real program: keys and clicks from outside, results read from disk.
#include <gtest/gtest.h>

#include <QFileInfo>


#include "journey.h"

using qve2e::Journey;
using qve2e::WindowButton;

namespace {

class Journeys : public ::testing::Test {
 protected:
  // A parameterized journey's name holds a slash; the name goes into file names.
  Journeys()
      : j(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
              .replace(QLatin1Char('/'), QLatin1Char('_'))) {}
  void TearDown() override {
    if (HasFailure()) j.saveEvidence();
  }

  // Two pages on the command line, each changed by one typed digit; the first ends in front.
  void startWithTwoChangedPages() {
    first = j.page(QStringLiteral("first.htm"), "<p>one</p>\r\n");
    second = j.page(QStringLiteral("second.htm"), "<p>two</p>\r\n");
    j.start({first, second});
    j.type(QStringLiteral("2"));
    j.click(WindowButton::First);
    j.type(QStringLiteral("1"));
  }

  Journey j;
  QString first;
  QString second;
};

// The message box asking about changes carries the program's name as its title.
const QString kQuestion = QStringLiteral("Quorvel");

TEST_F(Journeys, Windows1252PageKeepsItsBytesAndLineEnds) {
  const QByteArray old("caf\xe9 cr\xe8me\r\n<p>fin</p>\r\n");
  const QString page = j.page(QStringLiteral("cafe.htm"), old);
  j.start({page});
  j.type(QStringLiteral("<h1>Menu</h1>"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<h1>Menu</h1>\r\n" + old);
}

TEST_F(Journeys, BoldWrapsTheSelectedWordAndUndoRestoresIt) {
  const QByteArray old("caf\xe9\r\nau lait\r\n");
  const QString page = j.page(QStringLiteral("bold.htm"), old);
  j.start({page});
  j.key(QStringLiteral("shift+ctrl+Right"));
  j.key(QStringLiteral("ctrl+b"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<B>caf\xe9</B>\r\nau lait\r\n");
  j.key(QStringLiteral("ctrl+z"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, old);
}

TEST_F(Journeys, WindowBarButtonsSendTheKeysToTheActivePageOnly) {
  const QString first = j.page(QStringLiteral("first.htm"), "<p>one</p>\r\n");
  const QString second = j.page(QStringLiteral("second.htm"), "<p>two</p>\r\n");
  j.start({first, second});
  j.click(WindowButton::First);
  j.type(QStringLiteral("A"));
  j.click(WindowButton::Last);
  j.type(QStringLiteral("B"));
  j.click(WindowButton::Previous);
  j.type(QStringLiteral("C"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(first, "AC<p>one</p>\r\n");
  j.click(WindowButton::Next);
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "B<p>two</p>\r\n");
}

TEST_F(Journeys, SourceTakesTheKeysAfterThePreviewAndExitRemovesThePreviewFile) {
  const QString page = j.page(QStringLiteral("page.htm"), "<p>text</p>\r\n");
  const QString previewCopy = j.pathOf(QStringLiteral("~qv_page.htm"));
  j.start({page});
  j.key(QStringLiteral("F12"));
  // Straight back while the page view is still being made: no key may be lost on the way.
  j.waitForFileToExist(previewCopy);
  j.key(QStringLiteral("F11"));
  j.type(QStringLiteral("back "));
  j.key(QStringLiteral("alt+f"));
  j.key(QStringLiteral("x"));
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("y"));
  j.waitForExit();
  EXPECT_EQ(j.exitCode(), 0);
  EXPECT_EQ(j.read(page), QByteArray("back <p>text</p>\r\n"));
  EXPECT_FALSE(QFileInfo::exists(previewCopy)) << "the preview copy outlived the program";
}

TEST_F(Journeys, FileOpenByKeyboardOnly) {
  const QString page = j.page(QStringLiteral("opened.htm"), "<p>opened</p>\n");
  j.start();
  j.key(QStringLiteral("ctrl+o"));
  j.chooseFile(QStringLiteral("Open File"), page);
  j.type(QStringLiteral("new "));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "new <p>opened</p>\n");
}

TEST_F(Journeys, ClosingAChangedPageWithoutSavingPassesTheKeysToTheNextOne) {
  startWithTwoChangedPages();
  // File menu: New, Open, Reload Document, Close.
  for (const char *key : {"alt+f", "Down", "Down", "Down", "Return"}) j.key(QLatin1String(key));
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("n"));
  j.waitForFrame();
  j.type(QStringLiteral("more"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "2more<p>two</p>\r\n");
  EXPECT_EQ(j.read(first), QByteArray("<p>one</p>\r\n"));
}

TEST_F(Journeys, NewPageOpensMaximizedWhenThePagesAreMaximized) {
  const QString saved = j.pathOf(QStringLiteral("maximized.htm"));
  j.start();
  j.key(QStringLiteral("ctrl+n"));
  // Window menu: New Window, Cascade, Tile Horizontally, Tile Vertically, Arrange Icons,
  // Maximize all.
  j.key(QStringLiteral("alt+w"));
  for (int i = 0; i < 5; ++i) j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Return"));
  // A maximized document window puts its caption into the frame's title.
  j.waitForFrameTitle([](const QString &title) { return title.startsWith(QStringLiteral("Quorvel - [")); },
                      QStringLiteral("that of a maximized document"));
  const QString before = j.frameTitle();
  j.key(QStringLiteral("ctrl+n"));
  j.waitForFrameTitle(
      [&](const QString &title) {
        return title != before && title.startsWith(QStringLiteral("Quorvel - ["));
      },
      QStringLiteral("that of the new document, maximized"));
  // Only a maximized page reaches the right end of the workspace; below its last line a
  // click puts the caret at the end of the text.
  j.click(-100, -180);
  j.type(QStringLiteral("max"));
  j.key(QStringLiteral("ctrl+u"));
  j.chooseFile(QStringLiteral("Save as"), saved);
  j.waitForFileContaining(saved, "</HTML>\r\nmax");
}

TEST_F(Journeys, EscapeAtTheFirstExitQuestionKeepsTheProgramAndItsPages) {
  startWithTwoChangedPages();
  j.key(QStringLiteral("alt+f"));
  j.key(QStringLiteral("x"));
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
  // Keys reach the page only when no second question stands in front of the frame.
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(first, "1<p>one</p>\r\n");
  EXPECT_EQ(j.read(second), QByteArray("<p>two</p>\r\n"));
  j.click(WindowButton::Last);
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "2<p>two</p>\r\n");
  EXPECT_TRUE(j.running());
}

TEST_F(Journeys, LfPageStaysLfWhenLinesAreTyped) {
  const QString page = j.page(QStringLiteral("unix.htm"), "<p>one</p>\n<p>two</p>\n");
  j.start({page});
  j.type(QStringLiteral("<!-- a -->"));
  j.key(QStringLiteral("Return"));
  j.type(QStringLiteral("<!-- b -->"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<!-- a -->\n<!-- b -->\n<p>one</p>\n<p>two</p>\n");
}

}  // namespace
