// Large blocks of the program's own allocations are asked to be backed by huge pages.
//
// Opening a page of tens of megabytes fills the editor's text and style buffers, each as large
// as the file. With 4 KB pages the kernel takes a fault for every page of them, which on
// virtual machines costs more than copying the text itself. Huge pages take one fault per
// 2 MB. Only blocks of several megabytes are advised, so small allocations and the resident
// memory of a program with small pages stay as they are.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kAdviseFrom = std::size_t(8) << 20;

void adviseHugePages(void *block, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
  // Advice is a hint: where the kernel has no huge pages to give, the block works as before.
  if (end > first) ::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace

// The standard library's other forms of new (nothrow, arrays) come here, and every form of
// delete frees with free(), which matches malloc().
void *operator new(std::size_t size) {
  void *block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  if (size >= kAdviseFrom) adviseHugePages(block, size);
  return block;
}

void *operator new[](std::size_t size) { return ::operator new(size); }
