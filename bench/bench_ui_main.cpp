#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include "core/startup.h"

// Editing commands need a QApplication; benchmarks run without a display.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::PrepareForLateBrowserEngine();
  // As the program does: the page view's engine refuses its sandbox to root.
  qv::PageViewSandboxOffForRoot(::geteuid() == 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
