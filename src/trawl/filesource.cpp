#include "filesource.h"

namespace qv {

std::ptrdiff_t FileSource::read(char *buffer, std::size_t size) {
  const std::size_t got = std::fread(buffer, 1, size, m_file);
  if (got == 0 && std::ferror(m_file)) return -1;
  return static_cast<std::ptrdiff_t>(got);
}

}  // namespace qv
