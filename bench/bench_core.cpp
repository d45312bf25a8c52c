// Benchmarks of the core text rules.
#include <benchmark/benchmark.h>

#include <QString>

#include "core/helpers.h"

namespace {

// Ten characters a piece and one match of "ab" in each: a million pieces make a text of ten
// million characters with a million replacements.
QString textOf(qint64 pieces) { return QStringLiteral("word ab x ").repeated(pieces); }

void replaceAll(benchmark::State &state, bool wholeWord) {
  const QString text = textOf(state.range(0));
  int count = 0;
  for (auto _ : state) {
    const QString result =
        qv::ReplaceEx(text, QStringLiteral("ab"), QStringLiteral("xyz"), true, wholeWord, &count);
    benchmark::DoNotOptimize(result.constData());
  }
  state.counters["replacements"] = count;
  state.counters["chars"] = static_cast<double>(text.size());
  state.SetBytesProcessed(state.iterations() * text.size() * static_cast<int64_t>(sizeof(QChar)));
}

void BM_ReplaceExAll(benchmark::State &state) { replaceAll(state, false); }
void BM_ReplaceExAllWholeWord(benchmark::State &state) { replaceAll(state, true); }

BENCHMARK(BM_ReplaceExAll)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceExAllWholeWord)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace
