// Journeys of a program that belongs to a desktop: one program per user takes the files of
// every later start.
#include "journeys.h"

namespace {

using qve2e::Journeys;

TEST_F(Journeys, ALaterStartHandsItsFileToTheRunningProgram) {
  const QString first = j.page(QStringLiteral("first.htm"), "<p>one</p>\r\n");
  const QString second = j.page(QStringLiteral("second page.htm"), "<p>two</p>\r\n");
  j.start({first});
  // Named as typed in the folder the later start is made in, which is not the program's.
  EXPECT_EQ(j.startAgain({QStringLiteral("second page.htm")}), 0);
  j.waitForFrame();
  j.menu({QStringLiteral("Window"), QStringLiteral("*second page.htm")});
  j.waitForEditor();
  j.type(QStringLiteral("2"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "2<p>two</p>\r\n");
  EXPECT_TRUE(j.running());
}

TEST_F(Journeys, DashNStartsAProgramOfItsOwn) {
  const QString page = j.page(QStringLiteral("own.htm"), "<p>own</p>\r\n");
  j.start();
  j.startBeside({QStringLiteral("-n"), page});
  EXPECT_TRUE(j.running());
}

}  // namespace
