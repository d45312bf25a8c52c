// Check HTML over a 1 MB page: the library's parse and the listing of its messages, with and
// without the accessibility checks. A check is a keypress away, so it should take well under a
// second.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "external/htmlcheck.h"

namespace {

// A hand-written page of about a megabyte: sections of paragraphs, links, a table and a
// picture, with a stray end tag in every hundredth section so there is something to report.
QByteArray megabytePage() {
  QByteArray page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Big</title></head>\n"
                    "<body>\n";
  for (int i = 0; page.size() < 1024 * 1024; ++i) {
    page += "<h2>Section " + QByteArray::number(i) + "</h2>\n";
    page += "<p>Fresh bread, <b>rolls</b> and <a href=\"cakes.html#c" + QByteArray::number(i) +
            "\">cakes</a> every morning from six o'clock.</p>\n";
    page += "<table><tr><td>Rye</td><td>2.40</td></tr><tr><td>Spelt</td><td>2.90</td></tr></table>\n";
    page += "<img src=\"loaf.png\" alt=\"A loaf\" width=\"120\" height=\"80\">\n";
    if (i % 100 == 0) page += "<div>stray</span></div>\n";
  }
  return page + "</body>\n</html>\n";
}

void BM_CheckHtmlMegabyte(benchmark::State &state) {
  const QByteArray page = megabytePage();
  qv::CheckOptions options;
  options.accessibility = state.range(0) != 0;
  qsizetype messages = 0;
  for (auto _ : state) {
    const QVector<qv::CheckMessage> found = qv::CheckHtml(page, options);
    QString listed;
    for (const qv::CheckMessage &message : found) listed += qv::CheckLine(message);
    benchmark::DoNotOptimize(listed);
    messages = found.size();
  }
  state.counters["messages"] = double(messages);
  state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_CheckHtmlMegabyte)->Arg(0)->Arg(1)->ArgName("accessibility")->Unit(benchmark::kMillisecond);

}  // namespace
