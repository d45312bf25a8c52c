/*
 * Converts between a line and column and a byte position by counting characters from the nearest
 * point the column cache holds for that line, not from the line start, and stores each answer as a
 * new point for the next query.
 */
#include "document/positioncounter.h"

#include <climits>

#include "document/textsource.h"
#include "document/utf8scan.h"

namespace qv {

long PositionCounter::positionOf(int line, int column) const {
  if (line < 0) line = 0;
  if (line >= m_text.lineCount()) return m_text.length();
  const long start = m_text.lineStart(line);
  const long end = m_text.lineEnd(line);
  if (column <= 0 || end <= start) return start;
  const ColumnCache::Mark from = m_marks.nearest(line, start, end, column);
  long counted = from.count;
  const long n = end - from.pos;
  const long pos = from.pos + Utf8Advance(m_text.bytes(from.pos, n), n, column - from.count, &counted);
  m_marks.remember(from, {line, pos, counted});
  return pos;
}

void PositionCounter::lineColumnOf(long pos, int &line, int &column) const {
  line = int(m_text.lineOf(pos));
  const long start = m_text.lineStart(line);
  const ColumnCache::Mark from = m_marks.nearest(line, start, pos, LONG_MAX);
  long counted = from.count;
  // With LONG_MAX as the limit the count runs all the way to pos; when pos is the cached point
  // itself, nothing is counted and the cached count is the column.
  if (pos > from.pos) Utf8Advance(m_text.bytes(from.pos, pos - from.pos), pos - from.pos, LONG_MAX, &counted);
  column = int(counted);
  m_marks.remember(from, {line, pos, counted});
}

}  // namespace qv
