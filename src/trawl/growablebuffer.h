#pragma once
#include <cstddef>

namespace qv {

// A byte buffer that grows in place where the system allows it, so a very long line is not held
// twice while the buffer moves to a larger home.
class GrowableBuffer {
 public:
  GrowableBuffer() = default;
  ~GrowableBuffer();
  GrowableBuffer(const GrowableBuffer &) = delete;
  GrowableBuffer &operator=(const GrowableBuffer &) = delete;

  char *data() { return m_data; }
  const char *data() const { return m_data; }
  std::size_t size() const { return m_size; }
  // Makes the size exactly size, keeping the leading bytes; throws std::bad_alloc when memory runs out.
  void resize(std::size_t size);

 private:
  char *m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace qv
