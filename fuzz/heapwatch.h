// Watches the heap while a reader runs: the largest block it asked for, so a harness can fail
// when a count or a length read from the bytes sized an allocation beyond what they could hold.
#pragma once
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace qvfuzz {

struct HeapWatch {
  bool on = false;
  std::size_t largest = 0;
};

inline HeapWatch &heapWatch() {
  thread_local HeapWatch watch;
  return watch;
}

inline void installHeapWatch() {
  __sanitizer_install_malloc_and_free_hooks(
      [](const volatile void *, std::size_t size) {
        HeapWatch &w = heapWatch();
        if (w.on && size > w.largest) w.largest = size;
      },
      [](const volatile void *) {});
}

// Runs read with the watch on and aborts when it allocated more than bound bytes at once.
template <class Read>
auto watched(std::size_t inputSize, std::size_t bound, Read read) {
  heapWatch() = HeapWatch{true, 0};
  auto result = read();
  heapWatch().on = false;
  if (heapWatch().largest > bound) {
    std::fprintf(stderr, "reading %zu bytes allocated a block of %zu\n", inputSize, heapWatch().largest);
    std::abort();
  }
  return result;
}

}  // namespace qvfuzz
