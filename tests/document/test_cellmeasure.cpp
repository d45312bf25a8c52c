#include <gtest/gtest.h>

#include "document/bytetext.h"
#include "document/cellmeasure.h"

namespace {

using qv::CellMeasure;
using qvtest::ByteText;

TEST(CellMeasure, CellsOfCharactersAndTabs) {
  const struct {
    const char *name;
    QByteArray text;
    long tab;
    long line;
    long pos;
    long cells;
  } cases[] = {
      {"ascii", "abcdef", 4, 0, 3, 3},
      {"tab at the line start", "\tx", 4, 0, 1, 4},
      {"tab after two cells", "ab\tx", 4, 0, 3, 4},
      {"tab right on a stop", "abcd\tx", 4, 0, 5, 8},
      {"tab after a stop", "abcde\tx", 4, 0, 6, 8},
      {"wider tab stops", "ab\tx", 8, 0, 3, 8},
      {"two tabs", "a\t\tx", 4, 0, 3, 8},
      {"two-byte character", "\xC3\xA4z", 4, 0, 2, 1},
      {"after a two-byte character", "\xC3\xA4z", 4, 0, 3, 2},
      {"three-byte character", "\xE2\x82\xACz", 4, 0, 3, 1},
      {"four-byte character", "\xF0\x9F\x98\x80z", 4, 0, 4, 1},
      {"tab after a four-byte character", "\xF0\x9F\x98\x80\tb", 4, 0, 5, 4},
      {"malformed bytes one cell each", "\xC3x\xFF", 4, 0, 3, 3},
      {"control character", "a\x01z", 4, 0, 2, 2},
      {"past the line end", "abc\r\ndef", 4, 0, 5, 3},
      {"second line from its own start", "abc\r\n\tdef", 4, 1, 6, 4},
      {"after a lone CR", "ab\rc\td", 4, 1, 5, 4},
      {"empty line", "a\n\nb", 4, 1, 2, 0},
  };
  for (const auto &c : cases) {
    ByteText text(c.text, c.tab);
    CellMeasure cells(text);
    EXPECT_EQ(cells.cellOf(c.line, c.pos), c.cells) << c.name;
  }
}

TEST(CellMeasure, PositionUnderACell) {
  const struct {
    const char *name;
    QByteArray text;
    double cell;
    bool nearest;
    long pos;
  } cases[] = {
      {"left part of a cell", "abcdef", 2.4, true, 2},
      {"right part of a cell", "abcdef", 2.6, true, 3},
      {"the cell's own character", "abcdef", 2.6, false, 2},
      {"before the first cell", "abc", -1, true, 0},
      {"beyond the line end", "abc\r\nxyz", 40, true, 3},
      {"first half of a tab", "\tx", 1.5, true, 0},
      {"second half of a tab", "\tx", 2.5, true, 1},
      {"inside a tab", "\tx", 3.9, false, 0},
      {"after a tab", "ab\tx", 4.2, true, 3},
      {"two-byte character", "\xC3\xA4\xC3\xB6z", 1.2, false, 2},
      {"four-byte character", "\xF0\x9F\x98\x80z", 1.0, false, 4},
      {"after a four-byte character", "\xF0\x9F\x98\x80z", 0.7, true, 4},
  };
  for (const auto &c : cases) {
    ByteText text(c.text);
    CellMeasure cells(text);
    EXPECT_EQ(cells.positionAtCell(0, c.cell, c.nearest), c.pos) << c.name;
  }
  // Drawing from a cell starts at the character that reaches into it.
  ByteText text("ab\tcd");
  CellMeasure cells(text);
  EXPECT_EQ(cells.reach(0, 3).pos, 2);
  EXPECT_EQ(cells.reach(0, 3).cell, 2);
  EXPECT_EQ(cells.reach(0, 4).pos, 3);
  EXPECT_EQ(cells.reach(0, 4).cell, 4);
}

// A long line with a tab and a wide character near its start, so that a count that went on
// from a stale mark would come out wrong.
class LongLine : public ::testing::Test {
 protected:
  static constexpr long kHead = 6;  // a tab, a two-byte letter, two letters, a tab
  LongLine()
      : text(QByteArray("\t\xC3\xA4pq\t") + QByteArray(100000, 'x') + "\r\nshort\tline\r\n"), cells(text) {}
  // Cells at |pos| of the long line counted afresh.
  long fresh(long pos) {
    CellMeasure afresh(text);
    return afresh.cellOf(0, pos);
  }
  ByteText text;
  CellMeasure cells;
};

TEST_F(LongLine, CountsGoOnFromTheLastLongOne) {
  EXPECT_EQ(cells.cellOf(0, 90000), 8 + 90000 - kHead);
  EXPECT_EQ(text.takeFirstRead(), 0);
  // The next count on the line reads from where the last one stopped, even after counts on
  // short lines in between.
  for (long pos = text.lineStart(1); pos <= text.lineEnd(1); ++pos) cells.cellOf(1, pos);
  text.takeFirstRead();
  EXPECT_EQ(cells.cellOf(0, 90010), 8 + 90010 - kHead);
  EXPECT_EQ(text.takeFirstRead(), 90000);
  EXPECT_EQ(cells.positionAtCell(0, 8 + 90020 - kHead, false), 90020);
  EXPECT_EQ(text.takeFirstRead(), 90000);
}

TEST_F(LongLine, ChangesForgetTheCountsBehindThem) {
  const struct {
    const char *name;
    long pos;
    long removed;
    QByteArray inserted;
  } changes[] = {
      {"a tab typed near the line start", 3, 0, "\t"},
      {"a wide character removed", 1, 2, ""},
      {"the first tab typed over", 0, 1, "y"},
  };
  for (const auto &c : changes) {
    text = ByteText(QByteArray("\t\xC3\xA4pq\t") + QByteArray(100000, 'x'));
    CellMeasure counted(text);
    counted.cellOf(0, 90000);
    text.replace(c.pos, c.removed, c.inserted);
    counted.forgetAfter(c.pos);
    const long end = text.lineEnd(0);
    EXPECT_EQ(counted.cellOf(0, end - 5), fresh(end - 5)) << c.name;
    EXPECT_EQ(counted.lineCells(0), fresh(end)) << c.name;
  }

  // A change after a mark keeps it; a new tab width forgets it.
  cells.cellOf(0, 90000);
  text.replace(95000, 0, "\t");
  cells.forgetAfter(95000);
  long expected = fresh(96000);
  text.takeFirstRead();
  EXPECT_EQ(cells.cellOf(0, 96000), expected);
  EXPECT_EQ(text.takeFirstRead(), 90000);
  text.setTabWidth(8);
  expected = fresh(96000);
  text.takeFirstRead();
  EXPECT_EQ(cells.cellOf(0, 96000), expected);
  EXPECT_EQ(text.takeFirstRead(), 0);
}

}  // namespace
