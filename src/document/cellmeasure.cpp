/*
 * Maps between byte positions in a UTF-8 line and display cells, where a tab advances to the next
 * multiple of the tab width and every other character takes one cell. Walks start from the nearest
 * mark in m_marks and record where they stop, so repeated queries on one line resume instead of
 * rescanning. tabWidth() must run before each query, because it also hands the current width to
 * the mark cache.
 */
#include "document/cellmeasure.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "document/textsource.h"
#include "document/utf8scan.h"

namespace qv {

// Returns the cells of one character. For a tab at cell 5 with width 4, that is 4 - 5 % 4 = 3.
long CellMeasure::step(const unsigned char *p, long left, long cell, long tab, int *bytes) {
  *bytes = p[0] < 0x80 ? 1 : Utf8CharBytes(p, left);
  return p[0] == '\t' ? tab - cell % tab : 1;
}

long CellMeasure::walk(const unsigned char *p, long n, long limit, long *i, long cell, long tab) {
  while (*i < n) {
    // Eight plain ASCII bytes are taken at once, but only when they all fit before the limit.
    if (n - *i >= 8 && limit - cell >= 8 && PlainAscii8(p + *i)) {
      *i += 8;
      cell += 8;
      continue;
    }
    int bytes = 0;
    const long width = step(p + *i, n - *i, cell, tab, &bytes);
    // The walk stops before any character that would pass the limit, so a tab straddling the
    // target leaves i in front of that tab.
    if (cell + width > limit) break;
    cell += width;
    *i += bytes;
  }
  return cell;
}

long CellMeasure::tabWidth() const {
  // A width below 1 counts as 1, so cell % tab never divides by zero.
  const long tab = std::max(1L, m_text.tabWidth());
  m_marks.setRule(tab);
  return tab;
}

long CellMeasure::cellOf(long line, long pos) const {
  const long start = m_text.lineStart(line);
  // A position past the line's end counts as its end; one at or before the start is cell 0.
  pos = std::min(pos, m_text.lineEnd(line));
  if (pos <= start) return 0;
  const long tab = tabWidth();
  const ColumnCache::Mark from = m_marks.nearest(line, start, pos, LONG_MAX);
  // An exact hit on a mark returns without walking.
  if (from.pos == pos) return from.count;
  const long n = pos - from.pos;
  long i = 0;
  const long cell = walk(m_text.bytes(from.pos, n), n, LONG_MAX, &i, from.count, tab);
  m_marks.remember(from, {line, pos, cell});
  return cell;
}

long CellMeasure::lineCells(long line) const { return cellOf(line, m_text.lineEnd(line)); }

CellMeasure::Spot CellMeasure::reach(long line, long start, long end, long target, long tab) const {
  const ColumnCache::Mark from = m_marks.nearest(line, start, end, target);
  const long n = end - from.pos;
  long i = 0;
  // When the nearest mark already sits at the end, nothing is walked.
  const long cell = n > 0 ? walk(m_text.bytes(from.pos, n), n, target, &i, from.count, tab) : from.count;
  const Spot spot{from.pos + i, cell};
  m_marks.remember(from, {line, spot.pos, spot.cell});
  return spot;
}

CellMeasure::Spot CellMeasure::reach(long line, long cell) const {
  const long tab = tabWidth();
  return reach(line, m_text.lineStart(line), m_text.lineEnd(line), cell, tab);
}

long CellMeasure::positionAtCell(long line, double cell, bool nearest) const {
  const long start = m_text.lineStart(line);
  const long end = m_text.lineEnd(line);
  // An empty line or a cell at or before 0 gives the line start.
  if (end <= start || cell <= 0) return start;
  const long tab = tabWidth();
  const Spot at = reach(line, start, end, long(std::floor(cell)), tab);
  if (at.pos >= end) return end;
  int bytes = 0;
  const long width = step(m_text.bytes(at.pos, end - at.pos), end - at.pos, at.cell, tab, &bytes);
  // With nearest set, the position moves past the character when the cell reaches its midpoint.
  // For a tab of width 4 at cell 0, cell 2.5 gives the position after the tab, and 1.5 the
  // position before it.
  return at.pos + ((nearest && cell >= at.cell + width / 2.0) ? bytes : 0);
}

}  // namespace qv
