#include "controls/desktopservices.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "core/paths.h"
#include "core/processrunner.h"

namespace qv {

bool DesktopServices::openAddress(const QUrl &address) {
  return address.isValid() && QDesktopServices::openUrl(address);
}

bool DesktopServices::openFile(const QString &path) {
  return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
