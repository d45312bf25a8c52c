#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace qv {

// The one road to other programs. A program and its arguments stay apart all the way down and
// no shell ever sees them, so text from a page, a file name or a setting can never become a
// second command. The program installs the runner over QProcess; tests install one that
// records what would have started.
//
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
  // Starts the program with its standard output and error read as they come (the console
  // pages, find in files) and hands back the process, which the caller owns. It runs in a
  // process group of its own, so that ending the group also ends whatever it started; its
  // standard input is left for the caller to feed and close. A program that could not be
  // started comes back not running, with the reason in its error(); nullptr when there was
  // nothing to start. An empty working folder is the folder the editor was started in.
  virtual std::unique_ptr<QProcess> startReading(const QString &program, const QStringList &arguments,
                                                 const QString &workingFolder = QString()) = 0;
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
  std::unique_ptr<QProcess> startReading(const QString &program, const QStringList &arguments,
                                         const QString &workingFolder = QString()) override;
};

// The folder the editor was started in: where a child process runs when no folder is named.
// The editor never moves its own current folder for a child.
QString startFolder();

}  // namespace qv
