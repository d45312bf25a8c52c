#include "growablebuffer.h"

#include <cstdlib>
#include <new>

namespace qv {

GrowableBuffer::~GrowableBuffer() { std::free(m_data); }

void GrowableBuffer::resize(std::size_t size) {
  if (size == m_size) return;
  // realloc can remap large blocks instead of copying them.
  void *moved = std::realloc(m_data, size == 0 ? 1 : size);
  if (!moved) throw std::bad_alloc();
  m_data = static_cast<char *>(moved);
  m_size = size;
}

}  // namespace qv
