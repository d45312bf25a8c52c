#pragma once
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qvtest {

// Ends the run when one step takes too long: it names the step, prints the stack of the
// thread that was running it and aborts, so a hang shows where it hangs instead of running
// into the test's timeout without a word.
class HangWatchdog {
 public:
  HangWatchdog();
  ~HangWatchdog();
  HangWatchdog(const HangWatchdog &) = delete;
  HangWatchdog &operator=(const HangWatchdog &) = delete;

  // The step now running on the calling thread, and how long it may take.
  void begin(const QString &step, std::chrono::seconds limit);
  // Nothing is running.
  void end();

 private:
  void watch();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::string m_step;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_running = false;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace qvtest
