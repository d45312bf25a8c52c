/*
 * Checks the ruler control at two levels. The first is the free functions RulerUnitLength,
 * RulerTicks and OleColorToQColor, which compute the unit in twips, the tick layout in pixels and
 * the colours. The second is a shown ctlRuler whose grabbed picture is compared pixel by pixel.
 * The RulerWidget fixture shows a 300x20 ruler in Pixel100 mode, so one unit spans 100 pixels
 * whatever the resolution. Tests then move the mouse mark (given in twips), change orientation,
 * size, mode or colour, or right-click for the mode menu. After a resize, tests wait with qWaitFor
 * until the grab has the new size before reading pixels.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "controls/ctlruler.h"

namespace {

using qv::ctlRuler;
using qv::RulerTick;

TEST(RulerUnit, LengthOfEachMode) {
  struct Case {
    int mode;
    double twipsPerPixel;
    int current;
    int expected;
  };
  // Worked values by mode. Mode 0 is a fixed 570. Mode 1 is 1440. Mode 2 is 100 pixels in twips:
  // 15 gives 1500, and 14.836 gives 1483.6, rounded to 1484. Mode 3 is 1000. Mode 4 and the
  // unknown mode -1 return the current length unchanged.
  const Case cases[] = {
      {0, 15, 1000, 570}, {1, 15, 570, 1440},   {2, 15, 570, 1500},
      {2, 12, 570, 1200}, {2, 14.4, 570, 1440}, {2, 14.836, 570, 1484},
      {3, 15, 570, 1000}, {4, 15, 1440, 1440},  {-1, 15, 1000, 1000},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qv::RulerUnitLength(c.mode, c.twipsPerPixel, c.current), c.expected)
        << "mode " << c.mode << " at " << c.twipsPerPixel;
}

TEST(RulerScale, TicksFollowLengthUnitAndResolution) {
  struct Case {
    int length;
    int unit;
    double twipsPerPixel;
    size_t ticks;
    const char *what;
  };
  // The tenth-tick pitch is unit/twipsPerPixel/10 pixels: 1500/15/10 = 10. Ticks come in whole
  // groups of ten, and a group is drawn only if its first tick lies before the length. At 250 px,
  // groups start at 10, 110 and 210, giving 30 ticks. At 10 twips per pixel the pitch is 15,
  // groups start at 15 and 165, giving 20. Centimetres at 15 give a 3.8 px pitch, and eight groups
  // start below 300.
  const Case cases[] = {
      {9, 1440, 15, 0, "shorter than a tenth of the unit draws nothing"},
      {10, 1500, 15, 0, "the ruler must reach past the first tick"},
      {11, 1500, 15, 10, "a whole group of ten even though most of it lies outside"},
      {110, 1500, 15, 10, "the next group starts a tenth past the unit"},
      {111, 1500, 15, 20, "second group"},
      {250, 1500, 15, 30, "a hundred pixels a unit at 96 dpi"},
      {250, 1500, 10, 20, "the same unit covers more pixels on a finer screen"},
      {300, 570, 15, 80, "centimetres"},
      {0, 1500, 15, 0, "no length"},
      {300, 0, 15, 0, "no unit"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qv::RulerTicks(c.length, 16, c.unit, c.twipsPerPixel).size(), c.ticks) << c.what;
}

TEST(RulerScale, GroupOfTenHasFullHalfAndShortTicks) {
  // 250 px at 10 px a tenth gives 30 ticks, at 10, 20, …, 300.
  const std::vector<RulerTick> ticks = qv::RulerTicks(250, 16, 1500, 15);
  ASSERT_EQ(ticks.size(), 30u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    const int tenth = static_cast<int>(i) + 1;
    EXPECT_EQ(ticks[i].pos, tenth * 10) << "tick " << tenth;
    // Every tenth tick is a full unit tick labelled with its unit number. Every fifth tick is a
    // half tick. All others are short and unlabelled.
    if (tenth % 10 == 0) {
      EXPECT_EQ(ticks[i].depth, 16);
      EXPECT_EQ(ticks[i].label, QString::number(tenth / 10));
    } else {
      EXPECT_EQ(ticks[i].depth, tenth % 5 == 0 ? 8 : 2) << "tick " << tenth;
      EXPECT_TRUE(ticks[i].label.isEmpty());
    }
  }
}

TEST(RulerScale, LabelsStayRightOverManyUnitsOfAnOddLength) {
  // 1483 twips is no whole number of tenths; summing tenths would drift below a full unit.
  const double twipsPerPixel = 14.83;
  // 1483/14.83 is exactly 100 px a unit, so label n must sit at n*100.
  const std::vector<RulerTick> ticks = qv::RulerTicks(5000, 16, 1483, twipsPerPixel);
  int unit = 0;
  for (const RulerTick &tick : ticks) {
    if (tick.label.isEmpty()) continue;
    ++unit;
    EXPECT_EQ(tick.label, QString::number(unit));
    EXPECT_EQ(tick.pos, unit * 100);
  }
  // 5000 px at 100 px a unit gives 50 labels.
  EXPECT_EQ(unit, 50);
}

TEST(RulerColour, StoredValuesAndSystemColours) {
  QPalette palette;
  palette.setColor(QPalette::ToolTipBase, QColor(1, 2, 3));
  palette.setColor(QPalette::ButtonText, QColor(4, 5, 6));
  palette.setColor(QPalette::Button, QColor(7, 8, 9));
  // Plain values hold red in the lowest byte, so 0x0000FF is red and 0x123456 reads as R 0x56, G
  // 0x34, B 0x12.
  EXPECT_EQ(qv::OleColorToQColor(0x0000FF, palette), QColor(255, 0, 0));
  EXPECT_EQ(qv::OleColorToQColor(0x123456, palette), QColor(0x56, 0x34, 0x12));
  // Values with the top bit set name a system colour, looked up in the palette. The default back
  // colour maps to ToolTipBase and the default fore colour to ButtonText.
  EXPECT_EQ(qv::OleColorToQColor(ctlRuler::DefaultBackColor, palette), QColor(1, 2, 3));
  EXPECT_EQ(qv::OleColorToQColor(ctlRuler::DefaultForeColor, palette), QColor(4, 5, 6));
  // The button face as settings hold it, in hexadecimal and as a negative 32-bit number.
  EXPECT_EQ(qv::OleColorToQColor(0x8000000FL, palette), QColor(7, 8, 9));
  // -2147483633 is -2^31 + 15, the same bit pattern as 0x8000000F.
  EXPECT_EQ(qv::OleColorToQColor(-2147483633L, palette), QColor(7, 8, 9));
  // An index not set in this palette still yields a valid colour.
  EXPECT_TRUE(qv::OleColorToQColor(0x800000FFL, palette).isValid());
}

// A shown ruler, white on black lines, one unit every 100 pixels.
class RulerWidget : public ::testing::Test {
 protected:
  // Black ticks on white let dark() tell ticks and marks from background.
  void SetUp() override {
    ruler.setBackColor(0xFFFFFF);
    ruler.setForeColor(0x000000);
    ruler.resize(300, 20);
    ruler.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler));
    // Twips per pixel comes from the logical DPI, which is 15 at 96 dpi, so pixel-based checks
    // hold on any screen.
    twipsPerPixel = 1440.0 / ruler.logicalDpiX();
    // Pixel100 is set after the window is exposed; test 289 checks that the unit is then round(100
    // * twipsPerPixel).
    ruler.setRulerMode(ctlRuler::Pixel100);
  }

  // MouseMoved takes twips, so test pixels are converted with the fixture's DPI-derived factor.
  float twipsAt(int pixel) const { return static_cast<float>(pixel * twipsPerPixel); }
  QImage picture() { return ruler.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // Gray below 128 counts as dark: ticks, or a mark inverted over white.
  bool dark(const QImage &image, int x, int y) const { return qGray(image.pixel(x, y)) < 128; }

  // Columns (rows for a vertical ruler) in which the two pictures differ.
  static std::vector<int> changedLines(const QImage &a, const QImage &b, bool columns) {
    // Each line index appears at most once, however many of its pixels differ. This lets a test
    // assert that a mark touched exactly one column or row.
    std::vector<int> lines;
    const int count = columns ? a.width() : a.height();
    for (int line = 0; line < count; ++line) {
      const int across = columns ? a.height() : a.width();
      for (int k = 0; k < across; ++k) {
        const QPoint point = columns ? QPoint(line, k) : QPoint(k, line);
        if (a.pixel(point) != b.pixel(point)) {
          lines.push_back(line);
          break;
        }
      }
    }
    return lines;
  }

  ctlRuler ruler;
  double twipsPerPixel = 15;
};

// A fresh ruler is horizontal and in centimetres, unit 570. Its colours are the system-colour
// codes that test 233/234 map to ToolTipBase and ButtonText.
TEST(RulerDefaults, StartsInCentimetresWithDefaultColours) {
  ctlRuler fresh;
  EXPECT_EQ(fresh.Orientation(), 0);
  EXPECT_EQ(fresh.RulerMode(), 0);
  EXPECT_EQ(fresh.unitLength(), 570);
  EXPECT_EQ(fresh.BackColor(), 0x80000018L);
  EXPECT_EQ(fresh.ForeColor(), 0x80000012L);
}

TEST_F(RulerWidget, ModeSetsTheUnitAndAnUnknownModeKeepsIt) {
  EXPECT_EQ(ruler.unitLength(), std::lround(twipsPerPixel * 100));
  ruler.setRulerMode(ctlRuler::Inch);
  EXPECT_EQ(ruler.unitLength(), 1440);
  // Mode 7 is stored as given, but the unit stays at the inch length of 1440.
  ruler.setRulerMode(7);
  EXPECT_EQ(ruler.RulerMode(), 7);
  EXPECT_EQ(ruler.unitLength(), 1440);
}

TEST_F(RulerWidget, HorizontalTicksHangFromTheBottomEdge) {
  // With Pixel100 this is about 100. The half tick is then at 50, the first tenth at 10, and 13
  // lies between tenths.
  const int unitPx = static_cast<int>(std::lround(ruler.unitLength() / twipsPerPixel));
  const QImage image = picture();
  // Ticks hang from row 19, the bottom of the 20-pixel height. A full tick reaches row 0, a half
  // tick (depth 8) stops before row 5, and a short tick (depth 2) before row 12.
  EXPECT_TRUE(dark(image, unitPx, 0)) << "full tick at the unit";
  EXPECT_TRUE(dark(image, unitPx / 2, 19));
  EXPECT_FALSE(dark(image, unitPx / 2, 5)) << "half tick stops half way";
  EXPECT_TRUE(dark(image, unitPx / 10, 19));
  EXPECT_FALSE(dark(image, unitPx / 10, 12)) << "short tick stays short";
  EXPECT_FALSE(dark(image, unitPx / 10 + 3, 19)) << "no tick between tenths";
}

TEST_F(RulerWidget, VerticalTicksGrowFromTheRightEdge) {
  ruler.setOrientation(1);
  ruler.resize(20, 300);
  // A vertical ruler measures along y, so the DPI used here is logicalDpiY.
  const int unitPx = static_cast<int>(std::lround(ruler.unitLength() / (1440.0 / ruler.logicalDpiY())));
  ASSERT_TRUE(QTest::qWaitFor([&] { return picture().size() == QSize(20, 300); }));
  const QImage image = picture();
  // Ticks grow leftward from column 19, so a full tick reaches column 0.
  EXPECT_TRUE(dark(image, 0, unitPx));
  EXPECT_TRUE(dark(image, 19, unitPx / 2));
  EXPECT_FALSE(dark(image, 5, unitPx / 2));
  EXPECT_TRUE(dark(image, 19, unitPx / 10));
  EXPECT_FALSE(dark(image, 12, unitPx / 10));
}

TEST_F(RulerWidget, MarkInvertsFollowsAndErasesItsPredecessor) {
  const QImage scale = picture();
  // The mark inverts one whole column. Column 33 holds no tick, so its white turns dark.
  ruler.MouseMoved(twipsAt(33));
  QImage marked = picture();
  EXPECT_EQ(changedLines(scale, marked, true), std::vector<int>{33});
  EXPECT_TRUE(dark(marked, 33, 0));

  ruler.MouseMoved(twipsAt(33));  // the same place again stays marked
  // Moving to the same column must not invert it a second time, which would erase the mark.
  EXPECT_EQ(changedLines(scale, picture(), true), std::vector<int>{33});

  ruler.MouseMoved(twipsAt(50));  // over a half tick: inverted, not painted
  marked = picture();
  // Column 33 matches the scale again, so the old mark was inverted back before the new one was
  // drawn.
  EXPECT_EQ(changedLines(scale, marked, true), std::vector<int>{50});
  // The half tick's dark bottom pixel turns light, which shows inversion rather than painting in
  // the fore colour.
  EXPECT_FALSE(dark(marked, 50, 19));
  EXPECT_TRUE(dark(marked, 50, 0));
}

TEST_F(RulerWidget, MarkAtTheVeryStartIsErasedLikeAnyOther) {
  const QImage scale = picture();
  ruler.MouseMoved(0);
  // A mark at pixel 0 is tracked like any other and erased when the pointer reaches 20.
  EXPECT_EQ(changedLines(scale, picture(), true), std::vector<int>{0});
  ruler.MouseMoved(twipsAt(20));
  EXPECT_EQ(changedLines(scale, picture(), true), std::vector<int>{20});
}

TEST_F(RulerWidget, FreshScaleHasNoMarkToErase) {
  struct Step {
    const char *what;
    std::function<void(ctlRuler &)> change;
  };
  const Step steps[] = {
      {"resize", [](ctlRuler &r) { r.resize(280, 20); }},
      {"mode change", [](ctlRuler &r) { r.setRulerMode(ctlRuler::Inch); }},
      {"colour change", [](ctlRuler &r) { r.setBackColor(0xF0F0F0); }},
  };
  // Each change repaints the scale without the mark at 40. If the ruler still tried to erase that
  // mark, column 40 would be inverted back to dark, and two columns would differ instead of only
  // column 70.
  for (const Step &step : steps) {
    ruler.MouseMoved(twipsAt(40));
    step.change(ruler);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture().size() == ruler.size(); }));
    const QImage scale = picture();
    ruler.MouseMoved(twipsAt(70));
    EXPECT_EQ(changedLines(scale, picture(), true), std::vector<int>{70}) << step.what;
  }
}

TEST_F(RulerWidget, VerticalMarkIsARow) {
  ruler.setOrientation(1);
  ruler.resize(20, 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return picture().size() == QSize(20, 300); }));
  const QImage scale = picture();
  // Pixel 44 in twips along y; the changed line must be row 44.
  ruler.MouseMoved(static_cast<float>(44 * 1440.0 / ruler.logicalDpiY()));
  EXPECT_EQ(changedLines(scale, picture(), false), std::vector<int>{44});
}

TEST_F(RulerWidget, ContextMenuShowsTheModeAndSwitchesIt) {
  QSignalSpy changed(&ruler, &ctlRuler::RulerModeChanged);
  // A left click opens no popup; only the right button brings up the mode menu.
  QTest::mouseClick(&ruler, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  QTest::mouseClick(&ruler, Qt::RightButton, {}, QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "Kontext");
  QStringList captions, checked;
  for (QAction *action : menu->actions()) {
    captions << action->text();
    if (action->isChecked()) checked << action->text();
  }
  EXPECT_EQ(captions, (QStringList{"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"}));
  // The menu checks only the current mode, Pixel100 from SetUp.
  EXPECT_EQ(checked, QStringList{"Pixel * 100"});

  // Entry 3 is "Twip * 1000". Triggering it sets the mode and unit 1000, and emits
  // RulerModeChanged exactly once.
  menu->actions().at(3)->trigger();
  menu->close();
  EXPECT_EQ(ruler.RulerMode(), ctlRuler::Twip1000);
  EXPECT_EQ(ruler.unitLength(), 1000);
  EXPECT_EQ(changed.count(), 1);

  // A mode set from outside shows as the only checked entry next time.
  ruler.setRulerMode(ctlRuler::Centimeter);
  QTest::mouseClick(&ruler, Qt::RightButton, {}, QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  checked.clear();
  for (QAction *action : menu->actions())
    if (action->isChecked()) checked << action->text();
  EXPECT_EQ(checked, QStringList{"Centimeter"});
  menu->close();
}

}  // namespace
