#include "desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <unistd.h>

namespace qve2e {

Desktop &Desktop::instance() {
  static Desktop desktop;
  return desktop;
}

QString Desktop::firstLine(Child &child, const QString &program, const QStringList &args,
                           const QProcessEnvironment &env) {
  if (!child.start(program, args, env)) return QString();
  QElapsedTimer clock;
  clock.start();
  while (!child.process().canReadLine()) {
    if (!child.running() || clock.hasExpired(20000)) return QString();
    child.process().waitForReadyRead(100);
  }
  return QString::fromLatin1(child.process().readLine().trimmed());
}

QString Desktop::ready() {
  if (m_started) return m_error;
  m_started = true;
  QStringList errors;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const QString error = start();
    if (error.isEmpty()) return m_error;
    errors << error;
    stop();
  }
  m_error = errors.join(QStringLiteral("; then "));
  return m_error;
}

QString Desktop::start() {
  if (!m_home.isValid()) return QStringLiteral("no temporary folder for the display's home");
  QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
  QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A bus of an earlier try may have left its socket behind.
  QFile::remove(m_home.filePath(QStringLiteral("runtime/bus")));
  m_sessionBus = QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("runtime/bus"));
  // The server picks a free display itself and writes its number to the given descriptor.
  m_server.process().setStandardErrorFile(QProcess::nullDevice());
  const QString display = firstLine(
      m_server, QStringLiteral("Xvfb"),
      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
       QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")},
      QProcessEnvironment::systemEnvironment());
  if (display.isEmpty())
    return QStringLiteral("Xvfb gave no display (scripts/setup.sh installs it): ") +
           m_server.process().errorString();
  m_display = QLatin1Char(':') + display;

  const QString managerLog = m_home.filePath(QStringLiteral("openbox.log"));
  m_windowManager.process().setStandardOutputFile(QProcess::nullDevice());
  m_windowManager.process().setStandardErrorFile(managerLog);
  if (!m_windowManager.start(QStringLiteral("openbox"), {}, environment()))
    return QStringLiteral("cannot start openbox (scripts/setup.sh installs it): ") +
           m_windowManager.process().errorString();
  if (!waitForWindowManager()) {
    QFile log(managerLog);
    return QStringLiteral("openbox did not take over display %1: %2")
        .arg(m_display,
             log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString());
  }

  // Letters outside the plain US keys (ä, é, ß) are on AltGr in this layout. Without them in the
  // keymap xdotool maps a spare key for each such letter and maps it back at once, and the
  // program sometimes reads the key after it is gone: the letter is lost.
  {
    QProcess layout;
    layout.setProcessEnvironment(environment());
    layout.start(QStringLiteral("setxkbmap"),
                 {QStringLiteral("-layout"), QStringLiteral("us"), QStringLiteral("-variant"), QStringLiteral("altgr-intl")});
    if (!layout.waitForFinished(10000) || layout.exitStatus() != QProcess::NormalExit || layout.exitCode() != 0)
      return QStringLiteral("setxkbmap could not set the keyboard layout (scripts/setup.sh installs it): ") +
             QString::fromLocal8Bit(layout.readAllStandardError()).trimmed() + QLatin1Char(' ') + layout.errorString();
  }

  // The bus starts the accessibility bus launcher on demand, as a child in its group that
  // inherits the bus's environment: the address is fixed beforehand so that the launcher
  // finds its way back to this bus rather than starting one of its own.
  m_bus.process().setStandardErrorFile(QProcess::nullDevice());
  if (firstLine(m_bus, QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--address=") + m_sessionBus, QStringLiteral("--print-address=1")},
                environment())
          .isEmpty())
    return QStringLiteral("dbus-daemon gave no session bus (scripts/setup.sh installs it): ") +
           m_bus.process().errorString();
  return m_accessibility.connect(m_sessionBus);
}

bool Desktop::waitForWindowManager() {
  // openbox publishes its desktops once it manages the root window; before that xdotool
  // refuses to read them.
  QElapsedTimer clock;
  clock.start();
  while (!clock.hasExpired(20000)) {
    bool ok = false;
    xdotool({QStringLiteral("get_num_desktops")}, &ok);
    if (ok) return true;
    if (!m_windowManager.running()) return false;
    QThread::msleep(20);
  }
  return false;
}

void Desktop::stop() {
  m_accessibility.disconnect();
  m_bus.stop(SIGTERM);
  m_windowManager.stop(SIGTERM);
  m_server.stop(SIGTERM);
}

QProcessEnvironment Desktop::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_display);
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("HOME"), m_home.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBus);
  env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
  env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  // As root the program must turn the engine's sandbox off itself: a value from outside would
  // hide it when it does not.
  if (::geteuid() == 0) env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
  return env;
}

QString Desktop::xdotool(const QStringList &args, bool *ok) const {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.start(QStringLiteral("xdotool"), args);
  const bool finished = process.waitForFinished(10000);
  if (!finished) {
    process.kill();
    process.waitForFinished(1000);
  }
  if (ok) *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool Desktop::screenshot(const QString &pngPath) const {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.start(QStringLiteral(QV_E2E_SHOT), {pngPath});
  return process.waitForFinished(20000) && process.exitCode() == 0;
}

}  // namespace qve2e
