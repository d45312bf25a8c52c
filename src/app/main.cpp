#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include "controls/messagebox.h"
#include "core/apppaths.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));

  qv::AppPaths paths;
  paths.programDir = qv::executableDir();
  paths.profileDir = paths.programDir + QStringLiteral("profiles/");
  paths.iniFile = paths.profileDir + QStringLiteral("qvop.ini");
  QDir().mkpath(paths.profileDir);
  qv::setAppPaths(paths);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quorvel"));
  window.resize(900, 650);
  qv::installMessageBoxPrompts(&window);
  window.show();
  return app.exec();
}
