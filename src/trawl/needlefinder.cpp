#include "needlefinder.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

unsigned char foldByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// How often a byte turns up in web pages and prose, most frequent first; bytes not listed are rare.
// Only the order matters: it picks the byte to scan for.
const char kCommonBytes[] =
    " etaoinsrhldcu<>/\"=mfpgwybv\n\t.k,-:;_0123456789'#()&x!jqz"
    "ETAOINSRHLDCUMFPGWYBVKXJQZ";

int commonness(unsigned char c) {
  const char *at = static_cast<const char *>(std::memchr(kCommonBytes, c, sizeof kCommonBytes - 1));
  return at ? static_cast<int>(sizeof kCommonBytes - 1 - static_cast<std::size_t>(at - kCommonBytes)) : 0;
}

// Widths of the windows in which a folded letter is looked for in both cases, so neither scan
// runs far past the other's find. Each call starts narrow, since where one case of the letter is
// common (the "c" of "class" in a web page) a wide window would send the scan for the other case
// across thousands of bytes for every hit; a letter that is rare in both cases soon widens it.
constexpr std::size_t kFirstWindow = 64;
constexpr std::size_t kWidestWindow = 65536;

}  // namespace

NeedleFinder::NeedleFinder(const std::string &needle, bool foldCase) : m_needle(needle), m_fold(foldCase) {
  if (m_fold)
    for (char &c : m_needle) c = static_cast<char>(foldByte(static_cast<unsigned char>(c)));
  int best = -1;
  for (std::size_t i = 0; i < m_needle.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(m_needle[i]);
    const bool twoWay = m_fold && c >= 'a' && c <= 'z';
    // A folded letter costs two scans, which the lower-case rank alone does not show.
    int cost = commonness(c) + (twoWay ? commonness(static_cast<unsigned char>(c - 32)) + 8 : 0);
    if (best < 0 || cost < best) {
      best = cost;
      m_anchor = i;
      m_anchorLow = c;
      m_anchorHigh = twoWay ? static_cast<unsigned char>(c - 32) : c;
    }
  }
}

bool NeedleFinder::matchesAt(const char *at) const {
  if (!m_fold) return std::memcmp(at, m_needle.data(), m_needle.size()) == 0;
  for (std::size_t i = 0; i < m_needle.size(); ++i)
    if (foldByte(static_cast<unsigned char>(at[i])) != static_cast<unsigned char>(m_needle[i])) return false;
  return true;
}

const char *NeedleFinder::find(const char *from, const char *to) const {
  const std::size_t n = m_needle.size();
  if (n == 0 || to - from < static_cast<std::ptrdiff_t>(n)) return nullptr;
  // The anchor byte of a match lies in [first, stop).
  const char *first = from + m_anchor;
  const char *stop = to - n + m_anchor + 1;
  if (m_anchorLow == m_anchorHigh) {
    for (const char *p = first; p < stop; ++p) {
      p = static_cast<const char *>(std::memchr(p, m_anchorLow, static_cast<std::size_t>(stop - p)));
      if (!p) return nullptr;
      if (matchesAt(p - m_anchor)) return p - m_anchor;
    }
    return nullptr;
  }
  std::size_t width = kFirstWindow;
  for (const char *window = first, *end; window < stop; window = end, width = std::min(width * 4, kWidestWindow)) {
    end = window + std::min(width, static_cast<std::size_t>(stop - window));
    const char *low =
        static_cast<const char *>(std::memchr(window, m_anchorLow, static_cast<std::size_t>(end - window)));
    const char *high =
        static_cast<const char *>(std::memchr(window, m_anchorHigh, static_cast<std::size_t>(end - window)));
    while (low || high) {
      const bool takeLow = low && (!high || low < high);
      const char *p = takeLow ? low : high;
      if (matchesAt(p - m_anchor)) return p - m_anchor;
      const char *next = p + 1;
      if (takeLow)
        low = static_cast<const char *>(std::memchr(next, m_anchorLow, static_cast<std::size_t>(end - next)));
      else
        high =
            static_cast<const char *>(std::memchr(next, m_anchorHigh, static_cast<std::size_t>(end - next)));
    }
  }
  return nullptr;
}

}  // namespace qv
