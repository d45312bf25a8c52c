/*
 * Builds and runs a local web server from the settings file's server keys: TinyWebCall turns them
 * into a python3 call of tinyweb/tiny.py, and processRunner starts it in the log folder. StartTiny
 * then runs a local event loop that takes no user input until the server prints its listening
 * phrase, exits, or m_startWait passes; only a server still running after that is kept in
 * m_process. From then on its output is drained, and onFinished or StopTiny clear m_process and
 * emit runningChanged(false), so TinyRunning follows the process however it ends.
 */
#include "external/tinyweb.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "core/apppaths.h"
#include "core/processrunner.h"
#include "core/settingkeys.h"

namespace qv {

namespace {
// Matched against everything said so far on both channels, so a phrase split between two reads
// still counts.
const QByteArray kListening = "TinyWeb listening";
// Milliseconds granted to terminate, then again to kill, before a stop gives up.
constexpr int kStopWait = 3000;
}  // namespace

TinyWebSettings TinyWebSettingsFromKeys() {
  TinyWebSettings settings;
  settings.programDir = appPaths().programDir;
  settings.root = keys::ServerRoot.read();
  settings.port = keys::ServerPort.read().trimmed();
  settings.ip = keys::ServerIP.read().trimmed();
  settings.logDir = keys::ServerLogDir.readOr(keys::defaultServerLogDir());
  return settings;
}

ProgramCall TinyWebCall(const TinyWebSettings &settings) {
  const QFileInfo root(settings.root);
  if (settings.root.trimmed().isEmpty() || !root.isDir()) return {};
  bool number = false;
  const int port = settings.port.isEmpty() ? 0 : settings.port.toInt(&number);
  // An empty port is left to the launcher; otherwise it must be a whole number from 1 to 65535:
  // "8080" passes, while "0", "70000" or "80a" give an empty call.
  if (!settings.port.isEmpty() && (!number || port <= 0 || port > 65535)) return {};
  ProgramCall call;
  call.program = QStringLiteral("python3");
  // Arguments are script, absolute root, port and address; with an address but no port, an empty
  // port argument keeps the address in fourth place.
  call.arguments << QDir(settings.programDir).filePath(QStringLiteral("tinyweb/tiny.py"))
                 << root.absoluteFilePath();
  // The address follows the port, so a port has to stand in front of it.
  if (!settings.port.isEmpty() || !settings.ip.isEmpty()) call.arguments << settings.port;
  if (!settings.ip.isEmpty()) call.arguments << settings.ip;
  return call;
}

cTinyWeb::cTinyWeb(QObject *parent) : QObject(parent) {}

cTinyWeb::~cTinyWeb() {
  int exitCode = 0;
  StopTiny(exitCode);
}

bool cTinyWeb::TinyRunning() const { return m_process && m_process->state() == QProcess::Running; }

bool cTinyWeb::StartTiny() { return StartTiny(TinyWebSettingsFromKeys()); }

bool cTinyWeb::StartTiny(const TinyWebSettings &settings) {
  m_message.clear();
  if (TinyRunning()) return false;
  const ProgramCall call = TinyWebCall(settings);
  if (call.isEmpty()) return false;
  // A missing log folder is created; a blank one, or one that cannot be made, refuses the start.
  if (settings.logDir.isEmpty() || !QDir().mkpath(settings.logDir)) return false;
  std::unique_ptr<QProcess> started = processRunner().startReading(call.program, call.arguments, settings.logDir);
  if (!started || started->state() != QProcess::Running) return false;
  QProcess *process = started.release();
  process->setParent(this);
  // The server reads nothing; what it says comes on either channel.
  process->closeWriteChannel();
  const auto takeOutput = [process] { return process->readAllStandardOutput() + process->readAllStandardError(); };

  // Wait for the server to listen or to give up, with the window still drawn but no click or
  // key taken meanwhile, so the command cannot start a second server.
  QByteArray said;
  QEventLoop wait;
  QTimer limit;
  limit.setSingleShot(true);
  connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
  const auto listen = [&] {
    said += takeOutput();
    if (said.contains(kListening)) wait.quit();
  };
  connect(process, &QProcess::readyReadStandardOutput, &wait, listen);
  connect(process, &QProcess::readyReadStandardError, &wait, listen);
  limit.start(m_startWait);
  // Skipped for a process already gone, so a failed start does not sit out the full limit.
  if (process->state() == QProcess::Running) wait.exec(QEventLoop::ExcludeUserInputEvents);
  // Drops the listen and quit connections before wait and said leave scope; output that came after
  // the loop is read once more below.
  disconnect(process, nullptr, &wait, nullptr);
  said += takeOutput();

  if (process->state() != QProcess::Running) {
    process->waitForFinished(kStopWait);
    m_message = QString::fromUtf8(said).trimmed();
    process->deleteLater();
    return false;
  }
  // From here on its output only has to be taken away, so the pipe never fills.
  connect(process, &QProcess::readyReadStandardOutput, process, [takeOutput] { takeOutput(); });
  connect(process, &QProcess::readyReadStandardError, process, [takeOutput] { takeOutput(); });
  connect(process, &QProcess::finished, this, &cTinyWeb::onFinished);
  m_process = process;
  emit runningChanged(true);
  return true;
}

bool cTinyWeb::StopTiny(int &exitCode) {
  if (!TinyRunning()) {
    if (m_process) m_process->deleteLater();
    m_process.clear();
    return false;
  }
  QProcess *process = m_process;
  // So this stop reports runningChanged(false) once, here, and not again from onFinished.
  disconnect(process, &QProcess::finished, this, &cTinyWeb::onFinished);
  process->terminate();
  if (!process->waitForFinished(kStopWait)) {
    process->kill();
    if (!process->waitForFinished(kStopWait)) {
      // A process that survives kill stays in m_process and gets its end report back, so
      // TinyRunning keeps telling the truth.
      connect(process, &QProcess::finished, this, &cTinyWeb::onFinished);
      return false;
    }
  }
  // A crash or a kill gives -1 instead of an exit code.
  exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
  m_process.clear();
  process->deleteLater();
  emit runningChanged(false);
  return true;
}

void cTinyWeb::onFinished() {
  if (m_process) m_process->deleteLater();
  m_process.clear();
  emit runningChanged(false);
}

}  // namespace qv
