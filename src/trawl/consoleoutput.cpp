#include "consoleoutput.h"

namespace qv {

namespace {
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::chrono::milliseconds kLatency(100);
}  // namespace

ConsoleOutput &ConsoleOutput::operator<<(std::string_view text) {
  if (text.size() >= kBlock) {
    // A very long line goes out as it is rather than being copied once more.
    flush();
    std::fwrite(text.data(), 1, text.size(), m_stream);
    return *this;
  }
  if (m_pending.empty()) m_since = std::chrono::steady_clock::now();
  m_pending.append(text.data(), text.size());
  return *this;
}

ConsoleOutput &ConsoleOutput::operator<<(long long number) { return *this << std::to_string(number); }

void ConsoleOutput::endLine() {
  *this << "\r\n";
  if (m_pending.size() >= kBlock) flush();
}

void ConsoleOutput::poll() {
  if (!m_pending.empty() && std::chrono::steady_clock::now() - m_since >= kLatency) flush();
}

void ConsoleOutput::flush() {
  if (!m_pending.empty()) std::fwrite(m_pending.data(), 1, m_pending.size(), m_stream);
  m_pending.clear();
  std::fflush(m_stream);
}

}  // namespace qv
