#pragma once
#include <cstddef>
#include <string>

namespace qv {

// Finds the next occurrence of one search text in a range of bytes, with or without folding ASCII
// letter case, by letting memchr run ahead on the text's rarest byte and checking only there.
class NeedleFinder {
 public:
  // With foldCase the needle is folded here and the text is compared folded, A-Z to a-z only.
  NeedleFinder(const std::string &needle, bool foldCase);

  // The first position in [from, to) where the whole needle stands inside the range, or nullptr.
  const char *find(const char *from, const char *to) const;

  const std::string &needle() const { return m_needle; }
  std::size_t size() const { return m_needle.size(); }

 private:
  bool matchesAt(const char *at) const;

  std::string m_needle;
  bool m_fold;
  std::size_t m_anchor = 0;  // index of the byte memchr looks for
  unsigned char m_anchorLow = 0;
  unsigned char m_anchorHigh = 0;  // the capital of a folded letter anchor, else equal to m_anchorLow
};

}  // namespace qv
