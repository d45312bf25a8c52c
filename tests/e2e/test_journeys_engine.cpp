// Journeys through the real program: keys and clicks from outside, results read from disk.
#include <QDirIterator>

#include <unistd.h>

#include "journeys.h"

namespace {

using qve2e::Journeys;

// Types into a started program's page, previews it, goes straight back to the source, types
// again and saves: what is typed after the preview must reach the page.
void typePreviewTypeAndSave(qve2e::Journey &j, const QString &name, const QString &before,
                            const QString &after) {
  const QString page = j.page(name, "<p>text</p>\n");
  j.start({page});
  j.type(before);
  j.key(QStringLiteral("F12"));
  j.waitForFileToExist(j.pathOf(QStringLiteral("~qv_") + name));
  j.key(QStringLiteral("F11"));
  j.type(after);
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, (before + after).toUtf8() + "<p>text</p>\n");
}

// Containers often run everything as root, where the browser engine will not start its sandbox;
// the first page view must not take the program and the unsaved text with it.
TEST_F(Journeys, ThePreviewStartsForRootAndTheChangedPageIsSavedAfterIt) {
  typePreviewTypeAndSave(j, QStringLiteral("root.htm"), QStringLiteral("before "), QStringLiteral("after "));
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
  j.setEnvironment(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("xcb_glx"));
  typePreviewTypeAndSave(j, QStringLiteral("gl.htm"), QString(), QStringLiteral("typed "));
}

}  // namespace
