// Runs trawl's line search on arbitrary bytes with a tiny block size and checks each hit against
// the text it reports: the needle stands at the reported position and no line end is inside.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "linesearcher.h"

namespace {

class MemorySource : public qv::ByteSource {
 public:
  MemorySource(const char *data, std::size_t size, std::size_t piece)
      : m_data(data), m_size(size), m_piece(piece) {}
  std::ptrdiff_t read(char *buffer, std::size_t size) override {
    const std::size_t n = std::min({size, m_piece, m_size - m_pos});
    std::memcpy(buffer, m_data + m_pos, n);
    m_pos += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  const char *m_data;
  std::size_t m_size;
  std::size_t m_piece;
  std::size_t m_pos = 0;
};

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

// Layout: option byte, needle length byte, needle, text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const bool foldCase = data[0] & 1;
  const std::size_t block = 1 + ((data[0] >> 1) & 15);
  const std::size_t piece = 1 + (data[0] >> 5) * 3;
  const std::size_t n = std::min<std::size_t>(1 + data[1] % 8, size - 2);
  const char *bytes = reinterpret_cast<const char *>(data);
  const std::string needle(bytes + 2, n);
  std::string folded = needle;
  if (foldCase) std::transform(folded.begin(), folded.end(), folded.begin(), fold);
  MemorySource source(bytes + 2 + n, size - 2 - n, piece);
  qv::LineSearcher searcher(needle, foldCase, true, block);
  std::int64_t lastLine = 0;
  searcher.search(source, [&](const qv::LineHit &hit) {
    if (hit.line <= lastLine || hit.position < 1) std::abort();
    lastLine = hit.line;
    const std::string text(hit.text);
    if (text.find_first_of(std::string("\r\n\x1a", 3)) != std::string::npos) std::abort();
    std::string compared = text;
    if (foldCase) std::transform(compared.begin(), compared.end(), compared.begin(), fold);
    if (compared.find(folded) != static_cast<std::size_t>(hit.position - 1)) std::abort();
  });
  return 0;
}
