#pragma once
#include <QString>

namespace qv {

// The process-wide folders every part of the program reads; fixed once at start-up,
// and pointed at a temporary folder by tests.
struct AppPaths {
  QString programDir;  // with trailing separator
  QString profileDir;  // with trailing separator
  QString iniFile;     // profileDir + "qvop.ini"
  QString helpFile;
};

const AppPaths &appPaths();
void setAppPaths(const AppPaths &paths);

// Folder of the running executable, with trailing separator.
QString executableDir();

}  // namespace qv
