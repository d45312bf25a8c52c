// Journeys through the program options: keys only, results read from disk.
#include "journeys.h"

namespace {

using qve2e::Journeys;

TEST_F(Journeys, LowerCaseTagsTickedInTheOptionsGoIntoTheOpenPage) {
  const QString page = j.page(QStringLiteral("tags.htm"), "<P>x</P>\r\n");
  j.start({page});
  j.key(QStringLiteral("alt+v"));
  j.key(QStringLiteral("o"));
  j.waitForWindow(QStringLiteral("Options"));
  j.waitForText(QStringLiteral("Count Recent Files:"));
  j.key(QStringLiteral("ctrl+Tab"));
  j.key(QStringLiteral("ctrl+Tab"));
  j.waitForText(QStringLiteral("Insert HTML Tags in lower case"));
  j.key(QStringLiteral("alt+t"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  // The keyboard is back in the page, and the option holds at once.
  j.key(QStringLiteral("ctrl+b"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<b></b><P>x</P>\r\n");
}

}  // namespace
