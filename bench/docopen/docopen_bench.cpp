// Opens the page named on the command line the way the program does at start-up, and reports
// the time until its window is shown and takes a typed key, and the process's peak memory.
#include <sys/resource.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "core/prompt.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/startup/appmain.h"
#include "core/startup.h"

namespace {
long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}
}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::PrepareForLateBrowserEngine();
  QApplication app(argc, argv);
  const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  // A message box would stop the measurement; say what it said instead.
  qv::setPromptHandler([](const qv::PromptRequest &request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    return qv::PromptAnswer::Cancel;
  });
  QTemporaryDir programDir;
  const long before = peakKb();
  QElapsedTimer timer;
  timer.start();

  // The frame opens the command line's file while it loads, as the program does.
  auto frame = qv::Main(programDir.path() + QLatin1Char('/'));
  // The newest document window: the frame need not be the active window yet.
  const QList<QMdiSubWindow *> windows = frame->documentWindows();
  auto *doc = windows.isEmpty() ? nullptr : qobject_cast<qv::frmDocument *>(windows.constLast()->widget());
  if (!file.isEmpty() && !doc) {
    std::fprintf(stderr, "no document window for %s\n", argv[1]);
    return 1;
  }
  qint64 loadedMs = 0;
  qint64 paintedMs = 0;
  if (doc) {
    QAbstractScrollArea *input = doc->editor()->editorWidget();
    if (!QTest::qWaitForWindowExposed(doc->subWindow())) return 1;
    loadedMs = timer.elapsed();
    input->viewport()->repaint();
    paintedMs = timer.elapsed();
    QTest::keyClick(input, Qt::Key_Q);
    input->viewport()->repaint();
    // The word at the start, not the whole first line, which may be megabytes.
    if (doc->editor()->GetWord(qv::htmRange{}) != QStringLiteral("q")) {
      std::fprintf(stderr, "typed key did not reach the text\n");
      return 1;
    }
  }
  const qint64 ms = timer.elapsed();
  const long peak = peakKb();
  // Typing on at the end of the text, where a long line is at its most expensive to draw.
  double keyMs = 0;
  if (doc) {
    QAbstractScrollArea *input = doc->editor()->editorWidget();
    QTest::keyClick(input, Qt::Key_End, Qt::ControlModifier);
    constexpr int kKeys = 20;
    QElapsedTimer typing;
    typing.start();
    for (int i = 0; i < kKeys; ++i) {
      QTest::keyClick(input, Qt::Key_A);
      QApplication::processEvents();
      input->viewport()->repaint();
    }
    keyMs = typing.elapsed() / double(kKeys);
  }
  const double sizeMb = file.isEmpty() ? 0 : QFileInfo(file).size() / 1048576.0;
  // loaded: the frame is up with the text in the editor; painted: the first screen drawn;
  // total: a typed key is in the text and on the screen; key: each further key typed and drawn.
  std::printf(
      "file=%s size_mb=%.1f loaded_ms=%lld painted_ms=%lld total_ms=%lld peak_mb=%.1f start_peak_mb=%.1f "
      "plain=%d key_ms=%.1f\n",
      file.isEmpty() ? "(none)" : argv[1], sizeMb, static_cast<long long>(loadedMs),
      static_cast<long long>(paintedMs), static_cast<long long>(ms), peak / 1024.0, before / 1024.0,
      doc ? int(doc->plainMode()) : 0, keyMs);
  if (doc) doc->setModified(false);
  frame->close();
  return 0;
}
