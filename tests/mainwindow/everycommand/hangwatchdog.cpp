#include "mainwindow/everycommand/hangwatchdog.h"

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Present when the run is built with a sanitizer: its stack traces name files and lines.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace qvtest {

namespace {

pthread_t g_watched;

void printStackAndAbort(int) {
  static const char kHeader[] = "\n=== stack of the hanging step ===\n";
  (void)!::write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
  if (__sanitizer_print_stack_trace) {
    __sanitizer_print_stack_trace();
  } else {
    void *frames[128];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 128), STDERR_FILENO);
  }
  std::abort();
}

}  // namespace

HangWatchdog::HangWatchdog() {
  g_watched = ::pthread_self();
  struct sigaction action {};
  action.sa_handler = printStackAndAbort;
  ::sigaction(SIGUSR2, &action, nullptr);
  m_thread = std::thread([this] { watch(); });
}

HangWatchdog::~HangWatchdog() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void HangWatchdog::begin(const QString &step, std::chrono::seconds limit) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_step = step.toStdString();
  m_deadline = std::chrono::steady_clock::now() + limit;
  m_running = true;
}

void HangWatchdog::end() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_running = false;
}

void HangWatchdog::watch() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stop) {
    m_wake.wait_for(lock, std::chrono::milliseconds(200));
    if (m_running && std::chrono::steady_clock::now() > m_deadline) {
      std::fprintf(stderr, "\nHANG: %s took longer than its limit; aborting.\n", m_step.c_str());
      std::fflush(stderr);
      ::pthread_kill(g_watched, SIGUSR2);
      // The watched thread prints its stack and aborts; should it be stuck where signals wait,
      // the run still ends.
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::seconds(10));
      std::abort();
    }
  }
}

}  // namespace qvtest
