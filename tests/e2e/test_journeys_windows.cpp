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

}  // namespace
