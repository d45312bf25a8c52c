#pragma once
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>

namespace qv {

// Runs one console program at a time as a hidden child and tells what it writes and when it
// ends, all on the user-interface thread. The program and its arguments stay apart (no shell
// sees them); its standard input is closed once what was given before the start is written,
// and ending it ends everything it started.
class StdShell : public QObject {
  Q_OBJECT
 public:
  // Error numbers of the runner itself; failures of the system carry the system's own code.
  static constexpr qint64 ErrAlreadyRunning = 0x80040001;
  static constexpr qint64 ErrNoProcess = 0x80040002;

  explicit StdShell(QObject *parent = nullptr);
  ~StdShell() override;

  // Shells the specified console application; true when it was started. An empty working
  // folder is the folder the editor was started in.
  bool Execute(const QString &program, const QStringList &arguments,
               const QString &workingFolder = QString());
  // The same for a command line, split into program and arguments as a shell would split it
  // (quotes keep blanks inside one argument), without running one.
  bool ExecuteCommandLine(const QString &commandLine, const QString &workingFolder = QString());
  // Write information through stdin to the console application. Text given before Execute
  // reaches the program as its whole input; once it runs, its input is closed, and text
  // given then is refused with Error.
  void WriteConsole(const QString &text);
  // Abruptly ends the process and whatever it started; exitCode becomes 0. ProcessComplete
  // follows from the event loop.
  bool Terminate(int &exitCode);

  bool running() const { return m_process != nullptr; }
  // The last run was ended by Terminate, not by the program; asked inside ProcessComplete.
  bool stopped() const { return m_stopped; }
  // The last command given to Execute, as a line.
  const QString &commandString() const { return m_command; }

 signals:
  // Fires when output it sent through stdout.
  void ConsoleOutput(const QString &output);
  // Fires when output is sent through stderror.
  void ConsoleError(const QString &output);
  // Fires when the shelled application has completed and passes the exit code from the process.
  void ProcessComplete(int exitCode);
  // Fires when there is an error initializing the library or shelling the console application.
  void Error(qint64 number, const QString &message);

 private:
  void read(QProcess::ProcessChannel channel);
  void finished();
  void raiseSystemError(int code);

  std::unique_ptr<QProcess> m_process;
  QStringDecoder m_outDecoder;
  QStringDecoder m_errDecoder;
  QString m_command;
  QString m_pendingInput;
  bool m_stopped = false;
};

}  // namespace qv
