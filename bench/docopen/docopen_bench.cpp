// Opens the page named on the command line the way the program does at start-up, and reports
// the time until its window is shown and takes a typed key, and the process's peak memory.
#include <Qsci/qsciscintilla.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/appmain.h"
#include "mainwindow/frmmain.h"

namespace {
long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}
}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTemporaryDir programDir;
  const long before = peakKb();
  QElapsedTimer timer;
  timer.start();

  // The frame opens the command line's file while it loads, as the program does.
  auto frame = qv::Main(programDir.path() + QLatin1Char('/'));
  auto *doc =
      frame->activeDocument() ? qobject_cast<qv::frmDocument *>(frame->activeDocument()->widget()) : nullptr;
  if (!file.isEmpty() && !doc) {
    std::fprintf(stderr, "no document window for %s\n", argv[1]);
    return 1;
  }
  if (doc) {
    QsciScintilla *sci = doc->editor()->scintilla();
    if (!QTest::qWaitForWindowExposed(doc->subWindow())) return 1;
    sci->viewport()->repaint();
    QTest::keyClick(sci, Qt::Key_Q);
    if (sci->SendScintilla(QsciScintilla::SCI_GETCHARAT, 0L) != 'q') {
      std::fprintf(stderr, "typed key did not reach the text\n");
      return 1;
    }
  }
  const qint64 ms = timer.elapsed();
  const double sizeMb = file.isEmpty() ? 0 : QFileInfo(file).size() / 1048576.0;
  std::printf("file=%s size_mb=%.1f time_ms=%lld peak_mb=%.1f start_peak_mb=%.1f plain=%d\n",
              file.isEmpty() ? "(none)" : argv[1], sizeMb, static_cast<long long>(ms), peakKb() / 1024.0,
              before / 1024.0, doc ? int(doc->plainMode()) : 0);
  if (doc) doc->setSave(false);
  frame->close();
  return 0;
}
