#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace qv {

// Collects output lines, ends each with CR LF, and passes them to a stream in blocks, early enough
// that a program reading the stream sees each line within about 100 ms.
class ConsoleOutput {
 public:
  explicit ConsoleOutput(std::FILE *stream) : m_stream(stream) {}
  ~ConsoleOutput() { flush(); }
  ConsoleOutput(const ConsoleOutput &) = delete;
  ConsoleOutput &operator=(const ConsoleOutput &) = delete;

  ConsoleOutput &operator<<(std::string_view text);
  ConsoleOutput &operator<<(long long number);
  void endLine();
  void line(std::string_view text) { *this << text, endLine(); }

  // Passes the output on when some of it has waited long enough.
  void poll();
  void flush();

 private:
  std::FILE *m_stream;
  std::string m_pending;
  std::chrono::steady_clock::time_point m_since;
};

}  // namespace qv
