#include "mainwindow/startup/appmain.h"

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/startup.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/startup/assembly.h"

namespace qv {

std::unique_ptr<frmMain> Main(const QString &programDir) {
  setAppPaths(StartupPaths(programDir, CurrentUserName()));
  ResetTempFiles();
  std::unique_ptr<frmMain> frame = makeFrame();
  // The load reports its own failures; whatever escapes it is reported too, and the program
  // goes on unless the user chose to end it.
  try {
    frame->MDIForm_Load();
  } catch (...) {
    if (OnError(QStringLiteral("mMain"), QStringLiteral("Main")) == ErrAnswer::End)
      requestEndProgram(QStringLiteral("mMain"));
  }
  return frame;
}

}  // namespace qv
