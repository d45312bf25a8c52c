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

QString Desktop::start() {
  if (!m_home.isValid()) return QStringLiteral("no temporary folder for the display's home");
  QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
  QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The server picks a free display itself and writes its number to the given descriptor.
  m_server.process().setStandardErrorFile(QProcess::nullDevice());
  if (!m_server.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24")},
                      QProcessEnvironment::systemEnvironment()))
    return QStringLiteral("cannot start Xvfb (scripts/setup.sh installs it): ") +
           m_server.process().errorString();
  QElapsedTimer clock;
  clock.start();
  while (!m_server.process().canReadLine()) {
    if (!m_server.running() || clock.hasExpired(20000))
      return QStringLiteral("Xvfb reported no display number");
    m_server.process().waitForReadyRead(100);
  }
  m_display = QLatin1Char(':') + QString::fromLatin1(m_server.process().readLine().trimmed());

  m_windowManager.process().setStandardOutputFile(QProcess::nullDevice());
  m_windowManager.process().setStandardErrorFile(QProcess::nullDevice());
  if (!m_windowManager.start(QStringLiteral("openbox"), {}, environment()))
    return QStringLiteral("cannot start openbox (scripts/setup.sh installs it): ") +
           m_windowManager.process().errorString();
  if (!waitForWindowManager()) return QStringLiteral("openbox did not take over display ") + m_display;
  return QString();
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
  // Chromium refuses to run as root with its sandbox on.
  if (::geteuid() == 0) env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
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
