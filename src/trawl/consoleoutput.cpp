/*
 * Gathers pieces into one 64 KiB block. The block is written when the next piece would overflow
 * it, when poll finds its oldest byte at least 100 ms old, or on flush.
 */
#include "consoleoutput.h"

#include <charconv>

namespace qv {

namespace {
constexpr std::chrono::milliseconds kLatency(100);
}  // namespace

ConsoleOutput &ConsoleOutput::operator<<(long long number) {
  // 24 bytes hold any long long, since the longest is 20 characters with its sign.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  return *this << std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}

ConsoleOutput &ConsoleOutput::appendLong(std::string_view text) {
  writePending();
  if (text.size() >= kBlock) {
    // A very long line goes out as it is rather than being copied once more.
    std::fwrite(text.data(), 1, text.size(), m_stream);
    return *this;
  }
  return *this << text;
}

void ConsoleOutput::writePending() {
  if (m_used > 0) std::fwrite(m_block.get(), 1, m_used, m_stream);
  m_used = 0;
}

void ConsoleOutput::poll() {
  // m_since is set only when an empty block gets its first byte, so this measures the oldest
  // pending output.
  if (m_used > 0 && std::chrono::steady_clock::now() - m_since >= kLatency) flush();
}

void ConsoleOutput::flush() {
  writePending();
  std::fflush(m_stream);
}

}  // namespace qv
