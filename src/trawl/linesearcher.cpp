#include "linesearcher.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfText = '\x1a';

bool isLineEnd(char c) { return c == kCR || c == kLF; }

// Eight bytes at a time, in portable C++: a mask with the top bit set in every byte of word that
// equals the byte c, and in no other.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;

std::uint64_t load(const char *p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

std::uint64_t bytesEqual(std::uint64_t word, unsigned char c) {
  const std::uint64_t x = word ^ (kOnes * c);
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Adds up the eight byte lanes of a word whose lanes hold at most 255 each.
std::uint64_t laneSum(std::uint64_t lanes) {
  constexpr std::uint64_t kEven = 0x00ff00ff00ff00ffULL;
  lanes = (lanes & kEven) + ((lanes >> 8) & kEven);
  return (lanes * 0x0001000100010001ULL) >> 48;
}

// The line ends in [p, end): every LF, and every CR not followed by an LF (a CR LF is counted at
// its LF). afterCR tells that the byte before p is a CR, already counted, whose LF may be p[0].
std::int64_t countLineEndsIn(const char *p, const char *end, bool afterCR) {
  const std::size_t size = static_cast<std::size_t>(end - p);
  std::uint64_t count = 0;
  std::size_t i = 0;
  // A pair is a CR whose next byte is an LF; the LF may lie in the next word, so each step
  // reads one byte beyond its eight.
  while (i + 9 <= size) {
    std::uint64_t lanes = 0;
    for (int words = 0; words < 255 && i + 9 <= size; ++words, i += 8) {
      const std::uint64_t word = load(p + i);
      const std::uint64_t cr = bytesEqual(word, kCR);
      const std::uint64_t pair = cr & bytesEqual(load(p + i + 1), kLF);
      lanes += ((cr | bytesEqual(word, kLF)) & ~pair) >> 7;
    }
    count += laneSum(lanes);
  }
  for (; i < size; ++i)
    if (p[i] == kCR ? !(i + 1 < size && p[i + 1] == kLF) : p[i] == kLF) ++count;
  if (size > 0 && afterCR && p[0] == kLF) --count;
  return static_cast<std::int64_t>(count);
}

// The first CR or LF in [p, end). memchr runs ahead for LF over a widening window, and CR is
// looked for only up to the LF found, so neither kind of file costs a scan to the end.
const char *findLineEnd(const char *p, const char *end) {
  std::size_t window = 256;
  while (p < end) {
    const std::size_t size = std::min(window, static_cast<std::size_t>(end - p));
    const char *lf = static_cast<const char *>(std::memchr(p, kLF, size));
    const char *limit = lf ? lf : p + size;
    if (const void *cr = std::memchr(p, kCR, static_cast<std::size_t>(limit - p)))
      return static_cast<const char *>(cr);
    if (lf) return lf;
    p += size;
    window = std::min<std::size_t>(window * 4, 1 << 20);
  }
  return nullptr;
}

}  // namespace

LineSearcher::LineSearcher(const std::string &needle, bool foldCase, bool wantText, std::size_t blockSize)
    : m_finder(needle, foldCase),
      m_wantText(wantText),
      m_blockSize(std::max<std::size_t>(blockSize, 1)),
      m_held(m_blockSize * kBlocksHeld),
      m_impossible(needle.empty() || needle.find_first_of(std::string("\r\n\x1a")) != std::string::npos) {}

void LineSearcher::countLineEnds(std::uint64_t to) {
  if (to <= m_counted) return;
  const char *from = at(m_counted);
  const char *end = at(to);
  if (end - from < 64) {
    // Between hits on neighbouring lines: one plain pass costs less than setting up the wide one.
    bool afterCR = m_crBeforeCounted;
    const char *lastEnd = nullptr;
    for (const char *p = from; p < end; ++p) {
      if (isLineEnd(*p)) {
        if (!(afterCR && *p == kLF)) ++m_line;
        lastEnd = p;
      }
      afterCR = *p == kCR;
    }
    if (lastEnd) m_lineStart = offsetOf(lastEnd) + 1;
  } else {
    m_line += countLineEndsIn(from, end, m_crBeforeCounted);
    for (const char *p = end; p > from; --p)
      if (isLineEnd(p[-1])) {
        m_lineStart = offsetOf(p);
        break;
      }
  }
  m_crBeforeCounted = end[-1] == kCR;
  m_counted = to;
}

bool LineSearcher::readMore(ByteSource &source, std::uint64_t searchedTo) {
  std::size_t keep = static_cast<std::size_t>(m_end - m_base);
  if (keep + m_blockSize > m_held) {
    // The bytes about to be dropped must have their line ends counted first.
    countLineEnds(searchedTo);
    const std::uint64_t keepFrom = m_wantText ? std::min(m_lineStart, searchedTo) : searchedTo;
    keep = static_cast<std::size_t>(m_end - keepFrom);
    if (keep > 0 && keepFrom > m_base) std::memmove(m_buffer.data(), at(keepFrom), keep);
    m_base = keepFrom;
  }
  const std::size_t needed = keep + m_blockSize;
  // Growing by half at least keeps a very long line from being moved once per block; only one block
  // is read at a time, so the room not yet needed is never touched.
  if (m_buffer.size() < needed) m_buffer.resize(std::max(needed, m_buffer.size() + m_buffer.size() / 2));
  char *fresh = m_buffer.data() + keep;
  std::ptrdiff_t got = source.read(fresh, m_blockSize);
  if (got < 0) return false;
  if (got == 0) {
    m_atEnd = true;
    return true;
  }
  if (const void *eot = std::memchr(fresh, kEndOfText, static_cast<std::size_t>(got))) {
    got = static_cast<const char *>(eot) - fresh;
    m_atEnd = true;
  }
  m_end += static_cast<std::uint64_t>(got);
  return true;
}

LineSearcher::Result LineSearcher::search(ByteSource &source, const HitHandler &onHit,
                                          const std::function<void()> &afterBlock) {
  // Gives back the room a long line of the previous text needed; a buffer of the usual size is kept.
  if (m_buffer.size() > m_held + m_blockSize) m_buffer.resize(m_blockSize);
  m_base = m_end = m_counted = m_lineStart = 0;
  m_line = 1;
  m_atEnd = m_crBeforeCounted = false;
  const std::size_t n = std::max<std::size_t>(m_finder.size(), 1);
  std::uint64_t scan = 0;
  auto more = [&](std::uint64_t searchedTo) {
    if (!readMore(source, searchedTo)) return false;
    if (afterBlock) afterBlock();
    return true;
  };

  for (;;) {
    const char *found = m_impossible ? nullptr : m_finder.find(at(scan), at(m_end));
    if (!found) {
      if (m_atEnd) break;
      // A match may still begin in the last n - 1 bytes once the next block is there.
      if (m_end >= scan + n) scan = m_end - (n - 1);
      if (!more(scan)) return Result::ReadFailed;
      continue;
    }
    const std::uint64_t hit = offsetOf(found);
    countLineEnds(hit);
    LineHit line;
    line.line = m_line;
    line.position = static_cast<std::int64_t>(hit - m_lineStart) + 1;
    // Only the first occurrence counts: skip to the end of this line. The needle holds no line
    // end, so none lies before its end.
    std::uint64_t from = hit + n;
    for (;;) {
      const char *end = findLineEnd(at(from), at(m_end));
      if (!end && !m_atEnd) {
        m_counted = from = m_end;
        m_crBeforeCounted = false;
        if (!more(m_end)) return Result::ReadFailed;
        continue;
      }
      const std::uint64_t lineEnd = end ? offsetOf(end) : m_end;
      if (m_wantText)
        line.text = std::string_view(at(m_lineStart), static_cast<std::size_t>(lineEnd - m_lineStart));
      onHit(line);
      if (!end) return Result::Finished;
      // The LF of a CR LF is not counted again: the next count starts right behind the CR.
      ++m_line;
      m_counted = m_lineStart = scan = lineEnd + 1;
      m_crBeforeCounted = *end == kCR;
      break;
    }
  }
  return Result::Finished;
}

}  // namespace qv
