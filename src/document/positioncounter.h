#pragma once
#include "document/columncache.h"

namespace qv {

class TextSource;

// Turns the program's line and column (UTF-16 units of the line) into byte positions of
// the text and back. Counted here rather than by the editor, which steps one character at a
// time: the caret's line and column are asked for at every key, and a line may be megabytes.
class PositionCounter {
 public:
  explicit PositionCounter(const TextSource &text) : m_text(text) {}

  // Columns beyond the line end stop at it; lines beyond the last give the text's end.
  long positionOf(int line, int column) const;
  void lineColumnOf(long pos, int &line, int &column) const;
  // The text changed at |pos|; the counts in front of it stay good.
  void forgetAfter(long pos) { m_marks.forgetAfter(pos); }

 private:
  const TextSource &m_text;
  mutable ColumnCache m_marks;
};

}  // namespace qv
