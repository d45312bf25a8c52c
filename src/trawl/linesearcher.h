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

// Reports the first occurrence of a search text in every line of an 8-bit text: a line ends at
// CR, CR LF or LF, and Ctrl-Z ends the text. A text that fits the buffer is read whole and its
// line ends are counted only up to each hit; a larger one is dropped from the buffer once it is
// searched, and only then are its line ends counted. Holds a whole line only when its text is
// wanted.
class LineSearcher {
 public:
  static constexpr std::size_t kDefaultBlock = 1 << 20;
  // How many blocks the buffer holds before it drops what is searched.
  static constexpr std::size_t kBlocksHeld = 8;

  LineSearcher(const std::string &needle, bool foldCase, bool wantText,
               std::size_t blockSize = kDefaultBlock);

  enum class Result { Finished, ReadFailed };
  using HitHandler = std::function<void(const LineHit &)>;

  // Reads source to its end; afterBlock runs after every block read (a chance to pass output on).
  // Throws std::bad_alloc when a line is too long to hold while its text is wanted.
  Result search(ByteSource &source, const HitHandler &onHit, const std::function<void()> &afterBlock = {});

 private:
  void countLineEnds(std::uint64_t to);
  bool readMore(ByteSource &source, std::uint64_t searchedTo);
  const char *at(std::uint64_t offset) const { return m_buffer.data() + (offset - m_base); }
  std::uint64_t offsetOf(const char *p) const {
    return m_base + static_cast<std::uint64_t>(p - m_buffer.data());
  }

  NeedleFinder m_finder;
  bool m_wantText;
  std::size_t m_blockSize;
  std::size_t m_held;  // bytes the buffer holds before it drops searched ones
  bool m_impossible;   // a needle holding a line end or Ctrl-Z can never stand inside a line

  // Per search: the buffer holds the bytes [m_base, m_end) of the text.
  GrowableBuffer m_buffer;
  std::uint64_t m_base = 0;
  std::uint64_t m_end = 0;
  bool m_atEnd = false;
  std::uint64_t m_counted = 0;  // line ends before this offset are counted
  bool m_crBeforeCounted = false;  // the byte right before m_counted is a CR, so an LF there is its partner
  std::int64_t m_line = 1;
  std::uint64_t m_lineStart = 0;
};

}  // namespace qv
