#pragma once

namespace qv {

// Counts already made along the lines of a text (UTF-16 columns, or screen cells), so that
// the next count on a line goes on from the nearest one instead of from the line start,
// which may be megabytes away. Typing changes the text after the caret's count only, which
// leaves that count good; a change forgets every count behind it.
class ColumnCache {
 public:
  // |count| columns or cells lie between the start of |line| and |pos|.
  struct Mark {
    long line = -1;
    long pos = 0;
    long count = 0;
  };

  // The mark furthest along |line| that lies at or before |pos| and whose count does not
  // pass |count|; the line start when there is none.
  Mark nearest(long line, long lineStart, long pos, long count) const {
    Mark from{line, lineStart, 0};
    for (const Mark &mark : m_marks)
      if (mark.line == line && mark.pos > from.pos && mark.pos <= pos && mark.count <= count) from = mark;
    return from;
  }

  // Keeps the count a walk from |from| reached. Short walks leave none: a screenful of short
  // lines, or a look at another place, must not push out the caret's mark on a long line.
  void remember(const Mark &from, const Mark &reached) {
    if (reached.pos - from.pos < kWalkWorthAMark) return;
    m_marks[m_next] = reached;
    m_next = (m_next + 1) % kMarks;
  }

  // A change at |pos| leaves the counts up to it good.
  void forgetAfter(long pos) {
    for (Mark &mark : m_marks)
      if (mark.pos > pos) mark.line = -1;
  }
  void forgetAll() { forgetAfter(-1); }

  // Counts made under another rule (a tab width) mean nothing under this one.
  void setRule(long rule) {
    if (rule == m_rule) return;
    forgetAll();
    m_rule = rule;
  }

  static constexpr int kMarks = 4;
  static constexpr long kWalkWorthAMark = 4096;

 private:
  Mark m_marks[kMarks];
  int m_next = 0;
  long m_rule = 0;
};

}  // namespace qv
