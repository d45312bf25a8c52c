#include <QApplication>

#include <unistd.h>

#include "controls/desktopservices.h"
#include "controls/errptnr.h"
#include "controls/messagebox.h"
#include "core/apppaths.h"
#include "core/startup.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/startup/appmain.h"

int main(int argc, char *argv[]) {
  const bool sandboxOff = qv::PageViewSandboxOffForRoot(::geteuid() == 0);
  qv::DrawWithoutOpenGlWhenNoGpu(qv::HasGpuDevice());
  qv::PrepareForLateBrowserEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  // Message boxes and the error reporter have no owner: the frame is disabled while it
  // loads, and a question asked then must still take an answer.
  qv::installMessageBoxPrompts(nullptr);
  qv::installErrPtnr(nullptr);
  qv::installDesktopServices();
  const std::unique_ptr<qv::frmMain> frame = qv::Main(qv::executableDir());
  if (sandboxOff) qv::NotePageViewSandboxOff();
  if (!frame->isVisible()) return 0;
  return app.exec();
}
