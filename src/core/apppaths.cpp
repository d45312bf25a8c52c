/*
 * Keeps one process-wide AppPaths in a function-local static that setAppPaths replaces as a whole.
 * It also gives the executable's folder with a trailing '/'.
 */
#include "core/apppaths.h"

#include <QCoreApplication>

namespace qv {

namespace {
AppPaths &store() {
  static AppPaths paths;
  return paths;
}
}  // namespace

const AppPaths &appPaths() { return store(); }

void setAppPaths(const AppPaths &paths) { store() = paths; }

QString executableDir() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

}  // namespace qv
