#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bytesource.h"
#include "growablebuffer.h"
#include "needlefinder.h"

namespace qv {

// One matching line: its number and the first occurrence's byte position, both from 1, and the
// line's text when it was asked for.
struct LineHit {
  std::int64_t line = 0;
  std::int64_t position = 0;
  std::string_view text;
};

// Reports the first occurrence of a search text in every line of an 8-bit text: lines end at CR
// or CR LF (a lone LF belongs to the line), Ctrl-Z ends the text. Works on large blocks and looks
// for line ends only between hits; holds a whole line only when its text is wanted.
class LineSearcher {
 public:
  static constexpr std::size_t kDefaultBlock = 1 << 20;

  LineSearcher(const std::string &needle, bool foldCase, bool wantText,
               std::size_t blockSize = kDefaultBlock);

  enum class Result { Finished, ReadFailed };
  using HitHandler = std::function<void(const LineHit &)>;

  // Reads source to its end; afterBlock runs after every block read (a chance to pass output on).
  // Throws std::bad_alloc when a line is too long to hold while its text is wanted.
  Result search(ByteSource &source, const HitHandler &onHit, const std::function<void()> &afterBlock = {});

 private:
  void countLineEnds(std::uint64_t to);
  bool readMore(ByteSource &source, std::uint64_t keepFrom);
  const char *at(std::uint64_t offset) const { return m_buffer.data() + (offset - m_base); }

  NeedleFinder m_finder;
  bool m_wantText;
  std::size_t m_blockSize;
  bool m_impossible;  // a needle holding CR or Ctrl-Z can never stand inside a line

  // Per search: the buffer holds the bytes [m_base, m_end) of the text.
  GrowableBuffer m_buffer;
  std::uint64_t m_base = 0;
  std::uint64_t m_end = 0;
  bool m_atEnd = false;
  std::uint64_t m_counted = 0;  // line ends before this offset are counted
  std::int64_t m_line = 1;
  std::uint64_t m_lineStart = 0;
  bool m_lfPending = false;  // a CR was the last byte read; an LF right after it still ends that line
};

}  // namespace qv
