#include "external/stdshell.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <errno.h>
#include <signal.h>

#include "core/processrunner.h"

namespace qv {

namespace {
// The system's texts are cut here, as the error boxes that may show them expect.
constexpr int kMaxErrorText = 2000;

// QProcess tells that a start failed but not the system's code; the program's file does.
int startFailureCode(const QProcess &process) {
  const QString program = process.program();
  const QString found =
      program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
  const QFileInfo file(found);
  if (found.isEmpty() || !file.exists()) return ENOENT;
  if (file.isDir() || !file.isExecutable()) return EACCES;
  if (!QFileInfo(process.workingDirectory()).isDir()) return ENOENT;
  return ENOEXEC;
}
}  // namespace

StdShell::StdShell(QObject *parent) : QObject(parent) {}

StdShell::~StdShell() {
  if (!m_process) return;
  // Nothing is told any more: whoever listened may be going too.
  m_process->disconnect(this);
  int ignored = 0;
  Terminate(ignored);
  m_process->waitForFinished(1000);
}

bool StdShell::ExecuteCommandLine(const QString &commandLine, const QString &workingFolder) {
  QStringList words = QProcess::splitCommand(commandLine);
  const QString program = words.isEmpty() ? QString() : words.takeFirst();
  const bool started = Execute(program, words, workingFolder);
  m_command = commandLine;
  return started;
}

bool StdShell::Execute(const QString &program, const QStringList &arguments, const QString &workingFolder) {
  if (m_process) {
    emit Error(ErrAlreadyRunning, QStringLiteral("Process already running."));
    return false;
  }
  m_command = (QStringList{program} + arguments).join(QLatin1Char(' '));
  m_stopped = false;
  std::unique_ptr<QProcess> process = processRunner().startReading(program, arguments, workingFolder);
  if (!process || process->state() == QProcess::NotRunning) {
    m_pendingInput.clear();
    raiseSystemError(process ? startFailureCode(*process) : ENOENT);
    return false;
  }
  // Each run decodes from a clean state; a character cut by the end of one read is finished
  // by the next.
  m_outDecoder = QStringDecoder(QStringDecoder::System);
  m_errDecoder = QStringDecoder(QStringDecoder::System);
  m_process = std::move(process);
  connect(m_process.get(), &QProcess::readyReadStandardOutput, this,
          [this] { read(QProcess::StandardOutput); });
  connect(m_process.get(), &QProcess::readyReadStandardError, this,
          [this] { read(QProcess::StandardError); });
  connect(m_process.get(), &QProcess::finished, this, &StdShell::finished);
  // A program that reads its input would otherwise wait for it for ever.
  if (!m_pendingInput.isEmpty()) m_process->write(m_pendingInput.toLocal8Bit());
  m_pendingInput.clear();
  m_process->closeWriteChannel();
  // What came before the connections were made.
  read(QProcess::StandardOutput);
  read(QProcess::StandardError);
  return true;
}

void StdShell::WriteConsole(const QString &text) {
  if (!m_process) {
    m_pendingInput += text;
    return;
  }
  raiseSystemError(EPIPE);
}

bool StdShell::Terminate(int &exitCode) {
  if (!m_process) {
    emit Error(ErrNoProcess, QStringLiteral("No process to terminate."));
    return false;
  }
  const qint64 group = m_process->processId();
  // The whole group: a tool's own children must not outlive it. A group already gone (its
  // leader has ended, its end not yet handled) is no failure.
  if (group > 0 && ::kill(-static_cast<pid_t>(group), SIGKILL) != 0 && errno != ESRCH) {
    raiseSystemError(errno);
    return false;
  }
  m_process->kill();
  m_stopped = true;
  exitCode = 0;
  return true;
}

void StdShell::read(QProcess::ProcessChannel channel) {
  if (!m_process) return;
  const bool output = channel == QProcess::StandardOutput;
  const QByteArray bytes = output ? m_process->readAllStandardOutput() : m_process->readAllStandardError();
  if (bytes.isEmpty()) return;
  const QString text = (output ? m_outDecoder : m_errDecoder).decode(bytes);
  if (text.isEmpty()) return;
  if (output)
    emit ConsoleOutput(text);
  else
    emit ConsoleError(text);
}

void StdShell::finished() {
  // What the program wrote in its last instant is still in the pipes.
  read(QProcess::StandardOutput);
  read(QProcess::StandardError);
  if (!m_process) return;
  const int exitCode = m_stopped ? 0 : m_process->exitCode();
  // Idle before anyone hears of the end, so a listener may start the next run at once.
  std::unique_ptr<QProcess> done = std::move(m_process);
  done->disconnect(this);
  done.release()->deleteLater();
  emit ProcessComplete(exitCode);
}

void StdShell::raiseSystemError(int code) { emit Error(code, qt_error_string(code).left(kMaxErrorText)); }

}  // namespace qv
