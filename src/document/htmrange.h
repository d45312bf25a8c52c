#pragma once

namespace qv {

// A stretch of editor text: lines and columns counted from 0, columns in characters
// (UTF-16 units, so they match QString indices of a line's text). A new range is all zeros.
struct htmRange {
  int StartLine = 0;
  int StartColumn = 0;
  int EndLine = 0;
  int EndColumn = 0;

  bool isEmpty() const { return StartLine == EndLine && StartColumn == EndColumn; }
  // The same range with its start before its end.
  htmRange normalized() const;
  bool operator==(const htmRange &o) const {
    return StartLine == o.StartLine && StartColumn == o.StartColumn && EndLine == o.EndLine &&
           EndColumn == o.EndColumn;
  }
  bool operator!=(const htmRange &o) const { return !(*this == o); }
};

inline htmRange htmRange::normalized() const {
  if (EndLine < StartLine || (EndLine == StartLine && EndColumn < StartColumn))
    return htmRange{EndLine, EndColumn, StartLine, StartColumn};
  return *this;
}

}  // namespace qv
