/*
 * Matches names against wildcard patterns in one left-to-right scan; matchWildcard retries once
 * with a trailing ".*" removed for names that hold no dot.
 */
#include "wildcard.h"

namespace qv {

namespace {

// Greedy match that backtracks only to the most recent "*": linear in practice, never exponential.
bool matchPlain(const std::string &pattern, const std::string &name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // On a mismatch after a "*", that star takes one more character and matching resumes just
      // after it: "a*c" on "abbc" retries from n = 2, then from n = 3, where the "c" matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool matchWildcard(const std::string &pattern, const std::string &name) {
  if (matchPlain(pattern, name)) return true;
  const std::size_t size = pattern.size();
  return size >= 2 && pattern.compare(size - 2, 2, ".*") == 0 && name.find('.') == std::string::npos &&
         matchPlain(pattern.substr(0, size - 2), name);
}

}  // namespace qv
