#pragma once
#include <cstdio>

#include "bytesource.h"

namespace qv {

// Reads an open C stream that nothing has read from yet, without a stream buffer of its own; the
// caller keeps ownership of it.
class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE *file);
  std::ptrdiff_t read(char *buffer, std::size_t size) override;

 private:
  std::FILE *m_file;
};

}  // namespace qv
