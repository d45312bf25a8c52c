/*
 * Starts each program in a process group of its own that receives a death signal when this program
 * dies, and records each group in a fixed table that a signal handler can read. start records the
 * child's pid, which is also its group id, and stop signals the group, waits, then drops it from
 * the table. The same file removes temporary folders left by runs whose process is gone.
 */
#include "children.h"

#include <QDir>

#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace qve2e {

namespace {

// Read by the signal handler, so plain atomics rather than a container.
constexpr int kMaxGroups = 16;
// Each slot holds a group id, or 0 when free; when all 16 slots are taken, a further group is not
// recorded.
std::atomic<pid_t> g_groups[kMaxGroups];

void remember(pid_t pid) {
  for (auto &slot : g_groups) {
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, pid)) return;
  }
}

void forget(pid_t pid) {
  for (auto &slot : g_groups) {
    pid_t expected = pid;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

// A negative pid addresses a whole group: SIGTERM first, a 200 ms grace, then SIGKILL, and the
// exit status is 128 plus the signal, as shells report it.
void endAllAndExit(int signal) {
  for (auto &slot : g_groups) {
    const pid_t pid = slot.load();
    if (pid > 0) ::kill(-pid, SIGTERM);
  }
  ::usleep(200 * 1000);
  for (auto &slot : g_groups) {
    const pid_t pid = slot.load();
    if (pid > 0) ::kill(-pid, SIGKILL);
  }
  ::_exit(128 + signal);
}

}  // namespace

Child::Child(int deathSignal) : m_deathSignal(deathSignal) {}

Child::~Child() { stop(); }

bool Child::start(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                  const QString &workingDir) {
  // Read before fork, because getpid inside the modifier would name the child; setpgid(0, 0) makes
  // the group id equal the child's pid, which stop and the handler rely on.
  const pid_t parent = ::getpid();
  const int deathSignal = m_deathSignal;
  m_process.setChildProcessModifier([parent, deathSignal] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, deathSignal);
    // The parent may have died between fork and prctl.
    if (::getppid() != parent) ::_exit(1);
  });
  m_process.setProcessEnvironment(env);
  if (!workingDir.isEmpty()) m_process.setWorkingDirectory(workingDir);
  m_process.start(program, args);
  if (!m_process.waitForStarted(10000)) return false;
  m_pid = m_process.processId();
  remember(static_cast<pid_t>(m_pid));
  return true;
}

bool Child::running() {
  if (m_pid == 0) return false;
  // A zero wait is what lets QProcess notice an exit without an event loop.
  m_process.waitForFinished(0);
  return m_process.state() != QProcess::NotRunning;
}

void Child::stop(int signal) {
  if (m_pid == 0) return;
  const auto group = static_cast<pid_t>(m_pid);
  // Helpers the child started (the page view's renderer processes) live in its group.
  ::kill(-group, signal);
  if (!m_process.waitForFinished(3000)) {
    ::kill(-group, SIGKILL);
    m_process.waitForFinished(3000);
  }
  ::kill(-group, SIGKILL);
  forget(group);
  m_pid = 0;
}

void installChildCleanup() {
  struct sigaction action {};
  action.sa_handler = endAllAndExit;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

namespace {
const QString kScratchPrefix = QStringLiteral("qv_e2e-");
}

QString scratchTemplate() {
  return QDir::tempPath() + QLatin1Char('/') + kScratchPrefix + QString::number(::getpid()) +
         QStringLiteral("-XXXXXX");
}

void sweepScratchFolders() {
  QDir temp(QDir::tempPath());
  for (const QString &name : temp.entryList({kScratchPrefix + QLatin1Char('*')}, QDir::Dirs)) {
    // For "qv_e2e-4242-a1B2c3" this gives 4242; a non-numeric middle gives 0 and the folder is
    // kept. Only ESRCH (no such process) removes a folder; a process of another user answers EPERM
    // and keeps it.
    const pid_t owner = name.mid(kScratchPrefix.size()).section(QLatin1Char('-'), 0, 0).toInt();
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) QDir(temp.filePath(name)).removeRecursively();
  }
}

}  // namespace qve2e
