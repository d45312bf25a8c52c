#include "mainwindow/appmain.h"

#include "core/apppaths.h"
#include "core/helpers.h"
#include "core/startup.h"
#include "mainwindow/doclifecycle.h"
#include "mainwindow/frmmain.h"

namespace qv {

std::unique_ptr<frmMain> Main(const QString &programDir) {
  setAppPaths(StartupPaths(programDir, CurrentUserName()));
  ResetTempFiles();
  auto frame = std::make_unique<frmMain>();
  DocLifecycle::install(*frame);
  // The load reports its own failures; whatever escapes it must not stop the program.
  try {
    frame->MDIForm_Load();
  } catch (...) {
  }
  return frame;
}

}  // namespace qv
