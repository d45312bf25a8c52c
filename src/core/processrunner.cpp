#include "core/processrunner.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

#include "core/installed.h"

namespace qv {

namespace {
// Stands in until a runner is installed: a test that forgot to install its recorder must not
// start real programs.
class NoProcesses : public ProcessRunner {
 public:
  bool startDetached(const QString &, const QStringList &, const QString &) override { return false; }
  bool runAndWait(const QString &, const QStringList &) override { return false; }
  std::unique_ptr<QProcess> startReading(const QString &, const QStringList &, const QString &) override {
    return nullptr;
  }
};

// Taken while the program loads, before anything could have moved the current folder.
const QString kStartFolder = QDir::currentPath();

using Slot = Installed<ProcessRunner, NoProcesses>;
}  // namespace

ProcessRunner &processRunner() { return Slot::get(); }

ProcessRunner *setProcessRunner(ProcessRunner *runner) { return Slot::set(runner); }

bool QtProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder) {
  if (program.isEmpty()) return false;
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool QtProcessRunner::runAndWait(const QString &program, const QStringList &arguments) {
  if (program.isEmpty()) return false;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  process.setProgram(program);
  process.setArguments(arguments);
  process.start();
  if (!process.waitForStarted(-1)) return false;
  process.waitForFinished(-1);
  return true;
}

std::unique_ptr<QProcess> QtProcessRunner::startReading(const QString &program, const QStringList &arguments,
                                                        const QString &workingFolder) {
  if (program.isEmpty()) return nullptr;
  auto process = std::make_unique<QProcess>();
  process->setProgram(program);
  process->setArguments(arguments);
  process->setWorkingDirectory(workingFolder.isEmpty() ? startFolder() : workingFolder);
  // Runs in the child between fork and exec: only async-signal-safe calls belong here.
  process->setChildProcessModifier([] { ::setpgid(0, 0); });
  process->start();
  // Exec has happened or failed once this returns, which takes a few milliseconds; after it
  // the child is certainly the leader of its own group.
  process->waitForStarted(-1);
  return process;
}

QString startFolder() { return kStartFolder.isEmpty() ? QDir::currentPath() : kStartFolder; }

}  // namespace qv
