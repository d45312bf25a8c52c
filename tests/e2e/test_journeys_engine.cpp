// Journeys through the real program: keys and clicks from outside, results read from disk.
#include <QDirIterator>

#include <unistd.h>

#include "journeys.h"

namespace {

using qve2e::Journeys;

// Containers often run everything as root, where the browser engine will not start its sandbox;
// the first page view must not take the program and the unsaved text with it.
TEST_F(Journeys, ThePreviewStartsForRootAndTheChangedPageIsSavedAfterIt) {
  const QString page = j.page(QStringLiteral("root.htm"), "<p>text</p>\n");
  j.start({page});
  j.type(QStringLiteral("before "));
  j.key(QStringLiteral("F12"));
  j.waitForFileToExist(j.pathOf(QStringLiteral("~qv_root.htm")));
  j.key(QStringLiteral("F11"));
  j.type(QStringLiteral("after "));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "before after <p>text</p>\n");
  ASSERT_TRUE(j.running());
  if (::geteuid() != 0) return;
  QString notes;
  for (QDirIterator it(j.programPath(QString()), {QStringLiteral("*.ept")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    notes += QString::fromUtf8(j.read(it.next()));
  EXPECT_TRUE(notes.contains(QStringLiteral("without the browser engine's sandbox"))) << notes.toStdString();
}

// With OpenGL, the first page view replaces the frame's native window; the keys typed right after
// it must still reach the page. Machines without a GPU draw without OpenGL unless told otherwise,
// as this journey does, so that the software renderer stands in for a GPU here.
TEST_F(Journeys, KeysTypedRightAfterTheFirstOpenGlPageViewReachThePage) {
  const QString page = j.page(QStringLiteral("gl.htm"), "<p>text</p>\n");
  j.setEnvironment(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("xcb_glx"));
  j.start({page});
  j.key(QStringLiteral("F12"));
  j.waitForFileToExist(j.pathOf(QStringLiteral("~qv_gl.htm")));
  j.key(QStringLiteral("F11"));
  j.type(QStringLiteral("typed "));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "typed <p>text</p>\n");
}

}  // namespace
