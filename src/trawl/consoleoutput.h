#pragma once
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace qv {

// Collects output lines, ends each with CR LF, and passes them to a stream in blocks, early enough
// that a program reading the stream sees each line within about 100 ms.
class ConsoleOutput {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;

  explicit ConsoleOutput(std::FILE *stream) : m_stream(stream), m_block(new char[kBlock]) {}
  ~ConsoleOutput() { flush(); }
  ConsoleOutput(const ConsoleOutput &) = delete;
  ConsoleOutput &operator=(const ConsoleOutput &) = delete;

  // A hit line is a handful of small pieces: each one is a copy into the block, nothing more.
  ConsoleOutput &operator<<(std::string_view text) {
    if (text.size() > kBlock - m_used) return appendLong(text);
    if (m_used == 0) m_since = std::chrono::steady_clock::now();
    std::memcpy(m_block.get() + m_used, text.data(), text.size());
    m_used += text.size();
    return *this;
  }
  ConsoleOutput &operator<<(long long number);
  void endLine() { *this << "\r\n"; }
  void line(std::string_view text) { *this << text, endLine(); }

  // Passes the output on when some of it has waited long enough.
  void poll();
  void flush();

 private:
  ConsoleOutput &appendLong(std::string_view text);
  void writePending();

  std::FILE *m_stream;
  std::unique_ptr<char[]> m_block;
  std::size_t m_used = 0;
  std::chrono::steady_clock::time_point m_since;
};

}  // namespace qv
