// A full-text search over the whole manual, as the help window's Search page runs it: from the
// query to the hit count, on an index built once beforehand (the help window builds it the
// first time it opens). Goal: under 100 ms a search.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QEventLoop>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct SearchFixture {
  QTemporaryDir dir;
  QHelpEngineCore *engine = nullptr;
  QHelpSearchEngine *search = nullptr;

  SearchFixture() {
    engine = new QHelpEngineCore(dir.path() + QStringLiteral("/bench.qhc"));
    engine->setReadOnly(false);
    engine->setupData();
    engine->registerDocumentation(QStringLiteral(QV_PROGRAM_DIR "/help/quorvel.qch"));
    search = new QHelpSearchEngine(engine);
    QEventLoop loop;
    QObject::connect(search, &QHelpSearchEngine::indexingFinished, &loop, &QEventLoop::quit);
    search->reindexDocumentation();
    loop.exec();
  }

  int find(const QString &words) {
    int hits = -1;
    QEventLoop loop;
    const auto done = QObject::connect(search, &QHelpSearchEngine::searchingFinished, &loop, [&](int count) {
      hits = count;
      loop.quit();
    });
    search->search(words);
    loop.exec();
    QObject::disconnect(done);
    return hits;
  }
};

SearchFixture &fixture() {
  static SearchFixture f;
  return f;
}

void BM_HelpSearch(benchmark::State &state, const char *words) {
  SearchFixture &f = fixture();
  int hits = 0;
  for (auto _ : state) hits = f.find(QLatin1String(words));
  state.counters["hits"] = hits;
}

BENCHMARK_CAPTURE(BM_HelpSearch, one_word, "table")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HelpSearch, two_words, "link target")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HelpSearch, prefix, "win*")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  // The indexer reads the pages' HTML through the text engine, which needs the GUI side.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
