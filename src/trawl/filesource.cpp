#include "filesource.h"

namespace qv {

FileSource::FileSource(std::FILE *file) : m_file(file) {
  // The searcher reads large blocks into its own buffer: a stream buffer would only add a copy, and
  // setting one up costs a system call per file.
  std::setvbuf(m_file, nullptr, _IONBF, 0);
}

std::ptrdiff_t FileSource::read(char *buffer, std::size_t size) {
  // A short read has already met the end; asking again would cost one more system call per file.
  if (std::feof(m_file)) return 0;
  const std::size_t got = std::fread(buffer, 1, size, m_file);
  if (got == 0 && std::ferror(m_file)) return -1;
  return static_cast<std::ptrdiff_t>(got);
}

}  // namespace qv
