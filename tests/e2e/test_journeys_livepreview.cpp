// Journeys of the page beside the source: turned on from the View menu, following the typing.
#include <QFile>

#include <iostream>

#include "journeys.h"

namespace {

using qve2e::Journeys;

TEST_F(Journeys, LivePreviewShowsTheTypedHeadingAndTheSourceKeepsEveryKey) {
  const QString page = j.page(QStringLiteral("live.htm"), "<HTML><BODY>\n\n</BODY></HTML>\n");
  // The engine tells screen readers what its pages hold only when asked to.
  j.setEnvironment(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                   QStringLiteral("--force-renderer-accessibility"));
  j.start({page});
  j.menu({QStringLiteral("View"), QStringLiteral("Preview beside Source")});
  // The page view came up beside the source; the keys still go to the source.
  j.waitForEditor();
  j.key(QStringLiteral("Down"));
  j.type(QStringLiteral("<H1>Hi</H1>"));
  const qint64 shownAfter = j.waitForPageObject(QStringLiteral("heading"), QStringLiteral("Hi"));
  std::cout << "the heading showed " << shownAfter << " ms after the last key\n";
  j.type(QStringLiteral(" more"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<HTML><BODY>\n<H1>Hi</H1> more\n</BODY></HTML>\n");
  EXPECT_FALSE(QFile::exists(j.pathOf(QStringLiteral("~qv_live.htm"))))
      << "the page beside the source is rendered from the text, not from a copy beside the file";
}

}  // namespace
