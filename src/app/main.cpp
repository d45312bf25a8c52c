#include <QApplication>

#include <unistd.h>

#include <cstdio>

#include "controls/desktopservices.h"
#include "controls/errptnr.h"
#include "controls/messagebox.h"
#include "controls/programicon.h"
#include "core/apppaths.h"
#include "core/launch.h"
#include "core/startup.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/startup/appmain.h"
#include "mainwindow/startup/singleinstance.h"

int main(int argc, char *argv[]) {
  const bool sandboxOff = qv::PageViewSandboxOffForRoot(::geteuid() == 0);
  qv::DrawWithoutOpenGlWhenNoGpu(qv::HasGpuDevice());
  qv::PrepareForLateBrowserEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
  QApplication::setWindowIcon(qv::programIcon());
  // A later start hands its files to the program that runs for this user and ends.
  const qv::LaunchRequest launch = qv::ParseLaunch(QCoreApplication::arguments().mid(1));
  std::unique_ptr<qv::SingleInstance> instance;
  if (!launch.separate) {
    instance = qv::SingleInstance::forProgram(qv::executableDir());
    switch (instance->claim(qv::FilesToHandOver(launch.commandLine))) {
      case qv::SingleInstance::Claim::HandedOver:
        return 0;
      case qv::SingleInstance::Claim::NoAnswer:
        std::fprintf(stderr,
                     "Quorvel runs already but did not take the files; start with -n for a program "
                     "of its own.\n");
        return 1;
      case qv::SingleInstance::Claim::First:
        break;
    }
  }
  // Message boxes and the error reporter have no owner: the frame is disabled while it
  // loads, and a question asked then must still take an answer.
  qv::installMessageBoxPrompts(nullptr);
  qv::installErrPtnr(nullptr);
  qv::installDesktopServices();
  const std::unique_ptr<qv::frmMain> frame = qv::Main(qv::executableDir());
  if (sandboxOff) qv::NotePageViewSandboxOff();
  if (instance) instance->serve(*frame);
  if (!frame->isVisible()) return 0;
  return app.exec();
}
