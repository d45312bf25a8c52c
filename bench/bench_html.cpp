// Benchmarks of the HTML toolkit: entity conversion both ways with the shipped table, and tag
// stripping. Each runs at two page sizes, the second twice the first, to show linear growth.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QString>
#include <cstdlib>

#include "html/entities.h"
#include "html/entitytable.h"
#include "html/striptags.h"

namespace {

constexpr qint64 kMB = 1024 * 1024;

void loadShippedTable() {
  static const bool loaded = [] {
    const QString table =
        QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data/config/SpecChar.txt");
    return qv::EntityTable::loadShared(table, QStringLiteral("<>\""));
  }();
  if (!loaded) std::abort();
}

// A page of hand-written German and French prose in markup: letters with diacritics, signs,
// typographic quotes and an entity or two already written out.
QString plainPage(qint64 chars) {
  const QString piece = QStringLiteral(
      "<p class=\"text\">Gr\u00fc\u00dfe aus K\u00f6ln &amp; M\u00fcnchen \u2013 \u00e0 bient\u00f4t, "
      "\u201edie B\u00e4ume bl\u00fchen\u201c \u00a9 2024 f\u00fcr 5 \u20ac.</p>\r\n"
      "<a href=\"seite.htm\">N\u00e4chste Seite &raquo;</a> caf\u00e9 cr\u00e8me br\u00fbl\u00e9e\r\n");
  return piece.repeated(chars / piece.size() + 1).left(chars);
}

void BM_SC2HTM(benchmark::State &state) {
  loadShippedTable();
  const QString page = plainPage(state.range(0) * kMB);
  for (auto _ : state) {
    const QString html = qv::SC2HTM(page, true);
    benchmark::DoNotOptimize(html.constData());
  }
  state.counters["MB"] = static_cast<double>(state.range(0));
  state.SetBytesProcessed(state.iterations() * page.size() * static_cast<int64_t>(sizeof(QChar)));
}

void BM_HTM2SC(benchmark::State &state) {
  loadShippedTable();
  const QString page = qv::SC2HTM(plainPage(state.range(0) * kMB), true);
  for (auto _ : state) {
    const QString text = qv::HTM2SC(page);
    benchmark::DoNotOptimize(text.constData());
  }
  state.counters["MB"] = static_cast<double>(state.range(0));
  state.SetBytesProcessed(state.iterations() * page.size() * static_cast<int64_t>(sizeof(QChar)));
}

// Ten characters and one tag a piece: a million pieces are a 10 MB page with a million tags.
void BM_StripHTML(benchmark::State &state) {
  const QString page = QStringLiteral("ab<i>cdefg").repeated(state.range(0));
  for (auto _ : state) {
    const QString text = qv::StripHTML(page);
    benchmark::DoNotOptimize(text.constData());
  }
  state.counters["tags"] = static_cast<double>(state.range(0));
  state.SetBytesProcessed(state.iterations() * page.size() * static_cast<int64_t>(sizeof(QChar)));
}

BENCHMARK(BM_SC2HTM)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTM2SC)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripHTML)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace
