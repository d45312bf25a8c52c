#pragma once
#include <QString>
#include <QStringList>

class QObject;
class QProcess;

namespace qv {

// The one road to other programs. A program and its arguments stay apart all the way down and
// no shell ever sees them, so text from a page, a file name or a setting can never become a
// second command. The program installs the runner over QProcess; tests install one that
// records what would have started.
//
// A started program whose output is read as it comes (the console pages, find in files) will
// join here as a further member that hands back the running process.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Starts the program and leaves it to itself; true when it started. An empty working folder
  // keeps ours.
  virtual bool startDetached(const QString &program, const QStringList &arguments,
                             const QString &workingFolder = QString()) = 0;
  // Runs the program on our own standard channels and returns once it has ended; true when it
  // started.
  virtual bool runAndWait(const QString &program, const QStringList &arguments) = 0;
  // Starts a program the caller watches and ends: its standard output and error come merged
  // through the process, its input is empty. The owner keeps the process; nullptr when it could
  // not be started (and always from a runner that starts nothing).
  virtual QProcess *startWatched(const QString &program, const QStringList &arguments,
                                 const QString &workingFolder, QObject *owner);
};

// The installed runner. Before one is installed every start fails and nothing runs.
ProcessRunner &processRunner();
// Installs a runner the caller keeps alive (nullptr: none) and returns the one it replaces.
ProcessRunner *setProcessRunner(ProcessRunner *runner);

// The real runner, over QProcess.
class QtProcessRunner : public ProcessRunner {
 public:
  bool startDetached(const QString &program, const QStringList &arguments,
                     const QString &workingFolder = QString()) override;
  bool runAndWait(const QString &program, const QStringList &arguments) override;
  QProcess *startWatched(const QString &program, const QStringList &arguments, const QString &workingFolder,
                         QObject *owner) override;
};

}  // namespace qv
