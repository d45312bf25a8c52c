// Where the tag list and the tip window go on the screen.
#include <gtest/gtest.h>

#include "controls/popupplacement.h"

namespace {

const QRect kScreen(0, 0, 1000, 800);

// A 300x150 list on a 1000x800 screen. With a caret line at y 200 and height 16, the list's top is
// 216. At x 900, 900+300 overflows, so x becomes 1000-300 = 700. At y 700, 716+150 = 866 > 800, so
// the list goes above the line at 700-150 = 550. At y 630, 646+150 = 796 still fits below.
TEST(PopupPlacement, UnderTheCaretsLineAboveItWithoutRoomAndFlushWithTheRightEdge) {
  const QSize list(300, 150);
  const struct {
    QRect line;  // the caret and the height of its line
    QPoint at;
    const char *why;
  } cases[] = {
      {QRect(100, 200, 1, 16), QPoint(100, 216), "below the line"},
      {QRect(900, 200, 1, 16), QPoint(700, 216), "flush with the right edge"},
      {QRect(100, 700, 1, 16), QPoint(100, 550), "above the line: no room below"},
      {QRect(100, 630, 1, 16), QPoint(100, 646), "just room below"},
      {QRect(-50, 200, 1, 16), QPoint(0, 216), "never beyond the left edge"},
  };
  for (const auto &c : cases) EXPECT_EQ(qv::PlaceBesideLine(list, c.line, kScreen), c.at) << c.why;

  // On a second screen to the right, the edges are that screen's.
  const QRect second(1000, 0, 800, 600);
  // The right edge is 1000+800 = 1800, so x is 1800-300 = 1500. Below y 590 there is no room
  // (606+150 > 600), so the list goes to 590-150 = 440.
  EXPECT_EQ(qv::PlaceBesideLine(list, QRect(1700, 100, 1, 16), second), QPoint(1500, 116));
  EXPECT_EQ(qv::PlaceBesideLine(list, QRect(1100, 590, 1, 16), second), QPoint(1100, 440));
}

TEST(PopupPlacement, TheTipStaysBesideThePointerAndOnTheScreen) {
  const QSize tip(80, 20);
  const struct {
    QPoint pointer;
    QPoint at;
    const char *why;
  } cases[] = {
      {QPoint(500, 300), QPoint(407, 300), "left of the pointer, its top at the pointer"},
      {QPoint(50, 300), QPoint(63, 300), "right of the pointer at the left edge"},
      {QPoint(500, 790), QPoint(407, 780), "moved up at the bottom"},
  };
  // Tip 80 wide with a gap of 13. At pointer x 500 it sits at 500-13-80 = 407. At x 50 that would
  // be negative, so it goes right, to 50+13 = 63. At y 790 its bottom would pass 800, so the top
  // becomes 800-20 = 780.
  for (const auto &c : cases) EXPECT_EQ(qv::PlaceBesidePointer(tip, c.pointer, 13, kScreen), c.at) << c.why;
}

TEST(PopupPlacement, StoredSizesAreKeptWithinTheScreen) {
  const QSize least(100, 60);
  EXPECT_EQ(qv::ClampPopupSize(QSize(300, 160), least, kScreen), QSize(300, 160));
  EXPECT_EQ(qv::ClampPopupSize(QSize(0, -5), least, kScreen), least);
  // The largest size allowed is half the screen, 1000x800 giving 500x400. Sizes of zero or below
  // fall back to the least size.
  EXPECT_EQ(qv::ClampPopupSize(QSize(99999, 99999), least, kScreen), QSize(500, 400));
  // Half of 120x80 is 60x40, below the least size of 100x60, and the least size wins.
  EXPECT_EQ(qv::ClampPopupSize(QSize(300, 160), least, QRect(0, 0, 120, 80)), QSize(100, 60))
      << "a tiny screen still gets the least size";
}

}  // namespace
