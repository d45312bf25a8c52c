#pragma once
#include "document/columncache.h"

namespace qv {

class TextSource;

// Counts the screen cells of a text's lines in a fixed-pitch grid: a character takes one
// cell, a tab reaches the next tab stop. Counts go on from the last ones made on a line, so
// that a line of megabytes is walked once, not at every key and paint.
class CellMeasure {
 public:
  explicit CellMeasure(const TextSource &text) : m_text(text) {}

  // Cells from the line start to |pos|; a position past the line end counts to the end.
  long cellOf(long line, long pos) const;
  long lineCells(long line) const;
  // The position whose cell holds |cell|, or the nearer character boundary when |nearest|.
  long positionAtCell(long line, double cell, bool nearest) const;

  // Where drawing a line from |cell| on begins: the first character that reaches past
  // |cell| (or the line end), and the cell it starts at.
  struct Spot {
    long pos = 0;
    long cell = 0;
  };
  Spot reach(long line, long cell) const;

  // Cells the character at |p| takes when it starts at |cell|, and its bytes; |left| bytes
  // are there to read.
  static long step(const unsigned char *p, long left, long cell, long tab, int *bytes);

  // The text's tab width; counts made under another one are forgotten.
  long tabWidth() const;
  // The text changed at |pos|; the counts in front of it stay good.
  void forgetAfter(long pos) { m_marks.forgetAfter(pos); }

 private:
  // Counts the cells of |n| bytes from |*i| on, stopping before the character that would
  // pass |limit|; |*i| ends at the byte where the walk stopped.
  static long walk(const unsigned char *p, long n, long limit, long *i, long cell, long tab);
  Spot reach(long line, long start, long end, long target, long tab) const;

  const TextSource &m_text;
  mutable ColumnCache m_marks;
};

}  // namespace qv
