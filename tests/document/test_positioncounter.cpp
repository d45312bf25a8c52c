#include <gtest/gtest.h>

#include "document/bytetext.h"
#include "document/positioncounter.h"

namespace {

using qv::PositionCounter;
using qvtest::ByteText;

// Umlauts take two bytes, the euro sign three, the smiley four and two UTF-16 units.
const QByteArray kText = "\xC3\xA4\xC3\xB6\xC3\xBC x\r\n\xE2\x82\xACuro \xF0\x9F\x98\x80z\r\nend";

TEST(PositionCounter, ColumnsCountUtf16Units) {
  const struct {
    int line;
    int column;
    long pos;
    int backLine;  // where the position counts back to
    int backColumn;
  } cases[] = {
      {0, 0, 0, 0, 0},  {0, 1, 2, 0, 1},
      {0, 5, 8, 0, 5},  {0, 40, 8, 0, 5},  // beyond the line end: at its end
      {1, 1, 13, 1, 1}, {1, 5, 17, 1, 5},
      {1, 7, 21, 1, 7}, {1, 6, 17, 1, 5},  // inside the smiley: before it, never between its halves
      {2, 3, 27, 2, 3}, {9, 0, 27, 2, 3},  // below the last line: the text's end
      {-1, 2, 4, 0, 2},
  };
  ByteText text(kText);
  PositionCounter counter(text);
  for (const auto &c : cases) {
    EXPECT_EQ(counter.positionOf(c.line, c.column), c.pos) << c.line << "," << c.column;
    int line = -1, column = -1;
    counter.lineColumnOf(c.pos, line, column);
    EXPECT_EQ(line, c.backLine) << c.pos;
    EXPECT_EQ(column, c.backColumn) << c.pos;
  }
}

TEST(PositionCounter, CountsOnALongLineGoOnFromTheLastAndForgetChangesBehind) {
  const QByteArray head = "\xF0\x9F\x98\x80\xC3\xA4";  // three units in six bytes
  ByteText text(head + QByteArray(100000, 'x') + "\nshort\n");
  PositionCounter counter(text);
  int line = -1, column = -1;
  counter.lineColumnOf(90000, line, column);
  EXPECT_EQ(column, 90000 - 3);
  // Looks at a short line in between leave the long line's count where it was.
  for (long pos = text.lineStart(1); pos <= text.lineEnd(1); ++pos) counter.lineColumnOf(pos, line, column);
  text.takeFirstRead();
  EXPECT_EQ(counter.positionOf(0, 90010 - 3), 90010);
  EXPECT_EQ(text.takeFirstRead(), 90000);

  // A smiley typed in front of the count puts every later column two units on.
  text.replace(0, 0, "\xF0\x9F\x98\x80");
  counter.forgetAfter(0);
  counter.lineColumnOf(90004, line, column);
  EXPECT_EQ(column, 90000 - 3 + 2);
  EXPECT_EQ(counter.positionOf(0, 90000), 90004 + 1);
}

}  // namespace
