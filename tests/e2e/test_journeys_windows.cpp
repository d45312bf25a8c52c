// Journeys through the real program: keys and clicks from outside, results read from disk.
#include "journeys.h"

namespace {

using qve2e::Journeys;
using qve2e::kQuestion;

}  // namespace

namespace {

TEST_F(Journeys, TheClipboardViewerComesBackWhereItStoodAndInFront) {
  j.start();
  j.menu({QStringLiteral("View"), QStringLiteral("Clipboard")});
  const QPoint before = j.uncoveredWindowAt(QStringLiteral("Clipboard"));
  // Closed and opened again, then the program ends with it open and starts once more.
  j.menu({QStringLiteral("View"), QStringLiteral("Clipboard")});
  j.menu({QStringLiteral("View"), QStringLiteral("Clipboard")});
  EXPECT_EQ(j.uncoveredWindowAt(QStringLiteral("Clipboard")), before);
  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  j.start();
  EXPECT_EQ(j.uncoveredWindowAt(QStringLiteral("Clipboard")), before);
}

TEST_F(Journeys, StyleSheetFindsALowerCaseHeadEndWhileMatchCaseIsTicked) {
  const QString page =
      j.page(QStringLiteral("styled.htm"),
             "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</head>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
  j.start({page});
  // The user searched with Match case ticked.
  j.key(QStringLiteral("ctrl+f"));
  j.waitForWindow(QStringLiteral("Find"));
  j.type(QStringLiteral("TITLE"));
  j.key(QStringLiteral("alt+c"));
  j.clickButton({QStringLiteral("Find Next")});
  j.clickButton({QStringLiteral("Close")});
  j.waitForFrame();
  const QString sheet = j.page(QStringLiteral("site.css"), "p {}\r\n");
  j.menu({QStringLiteral("Insert"), QStringLiteral("Style Sheet...")});
  j.chooseFile(QStringLiteral("Style Sheets"), sheet);
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page,
                "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n\r\n"
                "<LINK rel=\"stylesheet\" href=\"./site.css\" type=\"text/css\">\r\n"
                "</head>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(Journeys, MetaTagsAltVReachesTheValueList) {
  const QString page =
      j.page(QStringLiteral("robots.htm"), "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
  j.start({page});
  j.menu({QStringLiteral("Insert"), QStringLiteral("Metatags...")});
  j.waitForWindow(QStringLiteral("Metatags"));
  j.key(QStringLiteral("alt+n"));
  // The names of the other kind fill the list before the name is typed.
  j.waitForWindow(QStringLiteral("Metatags"));
  j.key(QStringLiteral("alt+m"));
  j.type(QStringLiteral("robots"));
  // The name proposes a list of values in the value text's place.
  j.key(QStringLiteral("alt+v"));
  j.type(QStringLiteral("none"));
  j.key(QStringLiteral("Tab"));
  j.key(QStringLiteral("space"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page,
                "<HTML>\r\n<HEAD>\r\n\r\n\r\n<META name=\"robots\" content=\"none\">\r\n</HEAD>\r\n<BODY>\r\n"
                "</BODY>\r\n</HTML>\r\n");
}

}  // namespace

namespace {

TEST_F(Journeys, UnsavedWorkComesBackAfterTheProgramIsKilled) {
  const QByteArray old("<p>saved</p>\r\n");
  const QString page = j.page(QStringLiteral("saved.htm"), old);
  const QString rescued = j.pathOf(QStringLiteral("rescued.txt"));
  j.start({page});
  j.type(QStringLiteral("<h1>kept</h1>"));
  j.key(QStringLiteral("Return"));
  // A text file: letters stay letters, not entities.
  j.menu({QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Textfile")});
  j.waitForEditor();
  j.type(QStringLiteral("caf\u00e9 line one"));
  j.key(QStringLiteral("Return"));
  j.type(QStringLiteral("line two"));
  // Both texts reach the profile within seconds of the last key, without a save.
  j.waitForFilesBelow(j.programPath(QStringLiteral("profiles")), QStringLiteral("*.qvr"), 2);
  j.kill();

  j.startFacing(QStringLiteral("Recover Unsaved Work"));
  j.waitForText(page);
  j.waitForText(QStringLiteral("Unknown * (never saved)"));
  j.clickButton({QStringLiteral("Restore")});
  j.waitForFrame();
  EXPECT_EQ(j.read(page), old) << "restoring wrote the page's file";
  // The new page, restored last, is in front and still has no name: saving asks for one.
  j.key(QStringLiteral("ctrl+s"));
  j.chooseFile(QStringLiteral("Save as"), rescued);
  j.waitForFile(rescued, "caf\xc3\xa9 line one\r\nline two");
  j.clickButton({QStringLiteral("First Window")});
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<h1>kept</h1>\r\n" + old);
}

}  // namespace
