// The find in files folder list from arbitrary bytes. Besides the sanitizers' checks, the harness
// watches the heap: no block may be larger than the input could hold (a count or a length read
// from the bytes must never size an allocation), and a list that was read must come back the
// same through writing and reading again.
#include <sanitizer/allocator_interface.h>

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "external/ffpaths.h"

namespace {

struct Watch {
  bool on = false;
  std::size_t largest = 0;
};
thread_local Watch g_watch;

void onMalloc(const volatile void *, std::size_t size) {
  if (g_watch.on && size > g_watch.largest) g_watch.largest = size;
}
void onFree(const volatile void *) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  g_watch = Watch{true};
  const qv::SearchFolderList list = qv::ParseSearchFolders(bytes);
  g_watch.on = false;
  // A folder entry takes at least four bytes of the input and becomes a string and a list
  // slot of a few dozen bytes; a vector may hold twice what it uses.
  const std::size_t bound = 4096 + 64 * size;
  if (g_watch.largest > bound) {
    std::fprintf(stderr, "reading %zu bytes allocated a block of %zu\n", size, g_watch.largest);
    std::abort();
  }
  if (list.damaged && !list.folders.isEmpty()) std::abort();
  if (!list.damaged) {
    const qv::SearchFolderList again = qv::ParseSearchFolders(qv::SearchFoldersBytes(list.folders));
    if (again.damaged || again.folders != list.folders) {
      std::fprintf(stderr, "%d folders read, %d after writing them again\n", int(list.folders.size()),
                   int(again.folders.size()));
      std::abort();
    }
  }
  return 0;
}
