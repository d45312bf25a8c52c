#include "linesearcher.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfText = '\x1a';
}  // namespace

LineSearcher::LineSearcher(const std::string &needle, bool foldCase, bool wantText, std::size_t blockSize)
    : m_finder(needle, foldCase),
      m_wantText(wantText),
      m_blockSize(std::max<std::size_t>(blockSize, 1)),
      m_impossible(needle.empty() || needle.find(kCR) != std::string::npos ||
                   needle.find(kEndOfText) != std::string::npos) {}

void LineSearcher::countLineEnds(std::uint64_t to) {
  if (to <= m_counted) return;
  const char *p = at(m_counted);
  const char *end = at(to);
  while ((p = static_cast<const char *>(std::memchr(p, kCR, static_cast<std::size_t>(end - p))))) {
    ++m_line;
    const std::uint64_t next = m_base + static_cast<std::uint64_t>(p - m_buffer.data()) + 1;
    m_lineStart = next;
    if (next == m_end)
      m_lfPending = true;
    else if (*at(next) == kLF)
      m_lineStart = next + 1;
    ++p;
  }
  m_counted = to;
}

bool LineSearcher::readMore(ByteSource &source, std::uint64_t keepFrom) {
  const std::size_t keep = static_cast<std::size_t>(m_end - keepFrom);
  if (keep > 0 && keepFrom > m_base) std::memmove(m_buffer.data(), at(keepFrom), keep);
  m_base = keepFrom;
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
  if (m_lfPending && got > 0) {
    m_lfPending = false;
    if (fresh[0] == kLF) ++m_lineStart;
  }
  m_end += static_cast<std::uint64_t>(got);
  return true;
}

LineSearcher::Result LineSearcher::search(ByteSource &source, const HitHandler &onHit,
                                          const std::function<void()> &afterBlock) {
  // Also gives back the room a long line of the previous text needed.
  m_buffer.resize(m_blockSize);
  m_base = m_end = m_counted = m_lineStart = 0;
  m_line = 1;
  m_atEnd = m_lfPending = false;
  const std::size_t n = std::max<std::size_t>(m_finder.size(), 1);
  std::uint64_t scan = 0;
  auto more = [&](std::uint64_t keepFrom) {
    if (!readMore(source, keepFrom)) return false;
    if (afterBlock) afterBlock();
    return true;
  };

  for (;;) {
    const char *found = m_impossible ? nullptr : m_finder.find(at(scan), at(m_end));
    if (!found) {
      if (m_atEnd) break;
      // A match may still begin in the last n - 1 bytes once the next block is there.
      if (m_end >= scan + n) scan = m_end - (n - 1);
      countLineEnds(scan);
      if (!more(m_wantText ? std::min(m_lineStart, scan) : scan)) return Result::ReadFailed;
      continue;
    }
    const std::uint64_t hit = m_base + static_cast<std::uint64_t>(found - m_buffer.data());
    countLineEnds(hit);
    if (hit < m_lineStart) {  // the needle began with the LF of a CR LF
      scan = hit + 1;
      continue;
    }
    LineHit line;
    line.line = m_line;
    line.position = static_cast<std::int64_t>(hit - m_lineStart) + 1;
    // Only the first occurrence counts: skip to the end of this line.
    std::uint64_t from = hit + n;
    for (;;) {
      const char *cr =
          static_cast<const char *>(std::memchr(at(from), kCR, static_cast<std::size_t>(m_end - from)));
      if (cr || m_atEnd) {
        const std::uint64_t lineEnd = cr ? m_base + static_cast<std::uint64_t>(cr - m_buffer.data()) : m_end;
        if (m_wantText)
          line.text = std::string_view(at(m_lineStart), static_cast<std::size_t>(lineEnd - m_lineStart));
        onHit(line);
        if (!cr) {
          scan = m_end;
          break;
        }
        m_counted = lineEnd;
        countLineEnds(lineEnd + 1);
        scan = m_lineStart;
        break;
      }
      m_counted = m_end;
      from = m_end;
      if (!more(m_wantText ? m_lineStart : m_end)) return Result::ReadFailed;
    }
  }
  return Result::Finished;
}

}  // namespace qv
