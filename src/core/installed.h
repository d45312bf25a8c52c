#pragma once
#include <utility>

namespace qv {

// The one instance of a replaceable service: the program installs the real one at start,
// tests their own for as long as they live. Until one is installed, Fallback answers: it must
// do nothing a test could regret.
template <class Interface, class Fallback>
class Installed {
 public:
  static Interface &get() {
    static Fallback fallback;
    return s_current ? *s_current : fallback;
  }
  // The caller keeps the instance alive; gives the one it replaces.
  static Interface *set(Interface *next) { return std::exchange(s_current, next); }

 private:
  static inline Interface *s_current = nullptr;
};

}  // namespace qv
