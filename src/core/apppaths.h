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
  // False for an installed copy the user cannot write: the profile then lives in the user's
  // configuration folder, and so do the files that otherwise sit beside the program.
  bool programDirWritable = true;

  // The folder for the error protocols and the edit log.
  QString logDir() const { return programDirWritable ? programDir : profileDir; }
};

const AppPaths &appPaths();
void setAppPaths(const AppPaths &paths);

// Folder of the running executable, with trailing separator.
QString executableDir();

}  // namespace qv
