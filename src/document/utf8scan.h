#pragma once
#include <cstdint>
#include <cstring>

namespace qv {

// Bytes of the UTF-8 character at |p|, of |left| bytes available; a malformed sequence
// counts one byte, as the editor counts it.
inline int Utf8CharBytes(const unsigned char *p, long left) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  int n = 1;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  if (n == 1 || n > left) return 1;
  for (int i = 1; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return 1;
  return n;
}

// True when the eight bytes at |p| are ASCII without a tab: each takes one cell of a line.
inline bool PlainAscii8(const unsigned char *p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  const std::uint64_t tabs = word ^ 0x0909090909090909ULL;  // a tab byte turns zero
  const bool hasTab = ((tabs - 0x0101010101010101ULL) & ~tabs & 0x8080808080808080ULL) != 0;
  return (word & 0x8080808080808080ULL) == 0 && !hasTab;
}

// Walks |n| bytes of UTF-8 and stops before the character that would pass |units| UTF-16
// code units; returns the bytes walked and adds the units passed to |*counted|. Runs of
// ASCII go eight bytes at a time, since lines can be megabytes long.
inline long Utf8Advance(const unsigned char *p, long n, long units, long *counted) {
  long i = 0;
  long u = 0;
  while (i < n && u < units) {
    if (n - i >= 8 && units - u >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        u += 8;
        continue;
      }
    }
    const int bytes = Utf8CharBytes(p + i, n - i);
    const int width = bytes == 4 ? 2 : 1;
    if (u + width > units) break;
    i += bytes;
    u += width;
  }
  *counted += u;
  return i;
}

}  // namespace qv
