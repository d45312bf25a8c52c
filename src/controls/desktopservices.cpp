#include "controls/desktopservices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

#include "core/paths.h"
#include "core/processrunner.h"

namespace qv {

bool DesktopServices::openAddress(const QUrl &address) {
  return address.isValid() && QDesktopServices::openUrl(address);
}

bool DesktopServices::openFile(const QString &path) {
  return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopServices::chooseApplicationFor(const QString &path) {
  if (!QFileInfo(path).isFile()) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // The portal takes the file as an open descriptor, so it works the same for a program in a
  // sandbox and out of it; "ask" makes it show its list of applications.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const QDBusUnixFileDescriptor descriptor(fd);
  ::close(fd);  // the descriptor object holds a copy of its own
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
  call << QString() << QVariant::fromValue(descriptor)
       << QVariantMap{{QStringLiteral("ask"), true}, {QStringLiteral("writable"), false}};
  // The portal answers at once with the handle of its question; a desktop without one answers
  // with an error just as fast.
  constexpr int kAnswerMs = 3000;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool DesktopServices::revealFolder(const QString &path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? path : info.absolutePath()));
}

bool DesktopServices::moveToTrash(const QString &path) { return RecycleFile(path); }

void installDesktopServices() {
  static QtProcessRunner processes;
  static DesktopServices desktopServices;
  setProcessRunner(&processes);
  setDesktop(&desktopServices);
}

}  // namespace qv
