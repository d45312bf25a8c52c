#pragma once
#include <cstddef>

namespace qv {

// A stream of bytes that the line searcher pulls blocks from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills at most size bytes of buffer; returns the count, 0 at the end, or -1 when reading failed.
  virtual std::ptrdiff_t read(char *buffer, std::size_t size) = 0;
};

}  // namespace qv
