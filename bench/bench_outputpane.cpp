// Find in files results streaming into the output pane: 100,000 hit lines written by the real
// tool as fast as it can, shown in the "Serachresults" page while a 1 ms timer measures how long
// the event loop was held at most. The tool writing to /dev/null is the time to compare with.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include "core/processrunner.h"
#include "external/findrun.h"
#include "external/stdshell.h"
#include "mainwindow/frame/outputpane.h"

namespace {

constexpr int kFiles = 100;
constexpr int kLinesPerFile = 1000;

// A folder of pages in which every line is a hit, and the tool's configuration for it.
struct Corpus {
  QTemporaryDir dir;
  QString config;
  Corpus() {
    QDir(dir.path()).mkpath(QStringLiteral("site"));
    QByteArray page;
    for (int line = 0; line < kLinesPerFile; ++line) page += "<p>a line with the needle in it</p>\r\n";
    for (int i = 0; i < kFiles; ++i) {
      QFile file(dir.filePath(QStringLiteral("site/page%1.htm").arg(i, 3, 10, QLatin1Char('0'))));
      if (file.open(QIODevice::WriteOnly)) file.write(page);
    }
    qv::FindRun run;
    run.findText = QStringLiteral("needle");
    run.idle = false;
    run.folders = {dir.filePath(QStringLiteral("site"))};
    config = dir.filePath(QStringLiteral("ff.cfg"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) file.write(qv::FindConfigText(run));
  }
};

const QString kTrawl = QStringLiteral(QV_PROGRAM_DIR "/trawl");

void TrawlToDevNull(benchmark::State &state) {
  Corpus corpus;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    QProcess trawl;
    trawl.setStandardOutputFile(QProcess::nullDevice());
    trawl.start(kTrawl, {QStringLiteral("-cf"), corpus.config});
    trawl.waitForFinished(-1);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
}

void TrawlIntoOutputPane(benchmark::State &state) {
  Corpus corpus;
  qv::QtProcessRunner runner;
  qv::ProcessRunner *previous = qv::setProcessRunner(&runner);
  for (auto _ : state) {
    qv::OutputPane pane;
    pane.resize(900, 300);
    pane.show();
    qv::StdShell shell;
    QObject::connect(&shell, &qv::StdShell::ConsoleOutput,
                     [&pane](const QString &text) { pane.append(qv::OutputPage::SearchResults, text); });
    bool ended = false;
    QObject::connect(&shell, &qv::StdShell::ProcessComplete, [&ended](int) { ended = true; });

    // The longest time between two ticks of a 1 ms timer is the longest the window could not answer.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer watchdog;
    watchdog.setTimerType(Qt::PreciseTimer);
    watchdog.setInterval(1);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
      sinceTick.restart();
    });

    QPlainTextEdit *page = pane.searchResults();
    const auto allShown = [page] {
      const QTextBlock last = page->document()->lastBlock().previous();
      return last.isValid() && last.text().startsWith(QLatin1String("Ready, searched"));
    };
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    watchdog.start();
    shell.Execute(kTrawl, {QStringLiteral("-cf"), corpus.config});
    while (!ended || !allShown()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    watchdog.stop();
    state.counters["longest_stall_ms"] = longestStall / 1e6;
    state.counters["lines_kept"] = page->document()->blockCount();
  }
  qv::setProcessRunner(previous);
}

}  // namespace

BENCHMARK(TrawlToDevNull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TrawlIntoOutputPane)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
