#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>

namespace qve2e {

// Starts every program the journeys need in a process group of its own that dies with this
// test program, and ends those groups even when the test program is interrupted: a failed or
// killed run must not leave displays and editors behind on a shared machine.
class Child {
 public:
  // deathSignal reaches the child when this program dies without cleaning up; the display
  // server takes SIGTERM so it can remove its lock file.
  explicit Child(int deathSignal = SIGKILL);
  ~Child();
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;

  QProcess &process() { return m_process; }
  qint64 pid() const { return m_pid; }

  bool start(const QString &program, const QStringList &args, const QProcessEnvironment &env,
             const QString &workingDir = QString());
  bool running();
  // Sends the signal to the whole group and waits for the leader; SIGKILL after a grace period.
  void stop(int signal = SIGKILL);

 private:
  QProcess m_process;
  int m_deathSignal;
  qint64 m_pid = 0;
};

// Makes SIGINT, SIGTERM and SIGHUP end every running child group before the program exits.
void installChildCleanup();

// The template for this run's temporary folders. They carry the run's process id, so the next
// run can remove those of a run that was killed before it could (sweepScratchFolders).
QString scratchTemplate();
void sweepScratchFolders();

}  // namespace qve2e
