// Typing into a 200 KB page with the rendered page beside the source, against the same typing
// without it: how long each key takes to be taken in, and how often the page renders.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>

#include "benchdocument.h"
#include "core/settingkeys.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/livepreview.h"

namespace {

// A person typing: words of this many keys, this far apart, and a pause after each word long
// enough for the page to render.
constexpr int kWordKeys = 6;
constexpr int kKeyGapMs = 70;
constexpr int kWordPauseMs = 450;

// Argument 0: the page beside the source on (1) or off (0).
void BM_TypingInto200KbPage(benchmark::State &state) {
  const bool live = state.range(0) != 0;
  state.SetLabel(live ? "live preview on" : "live preview off");
  qvbench::BenchDocument().hide();
  qv::keys::LivePreview.write(live ? 1L : 0L);
  auto *doc = new qv::frmDocument(nullptr);
  doc->resize(1200, 700);
  doc->setMode(qv::modeHtml);
  const QString body = qvbench::BenchPage(1).left(200 * 1024);
  doc->editor()->setText(QStringLiteral("<HTML><HEAD><TITLE>Bench</TITLE></HEAD><BODY><TABLE>\r\n") + body +
                         QStringLiteral("</TABLE></BODY></HTML>\r\n"));
  doc->subWindow()->show();
  qv::htmText &editor = *doc->editor();
  const int line = editor.LineCount() / 2;
  editor.SetSel(qv::htmRange{line, 0, line, 0}, true);
  editor.SetFocus();
  QWidget *input = editor.editorWidget();
  qv::LivePreview &preview = *doc->livePreview();
  if (live && !QTest::qWaitFor([&] { return preview.rendersShown() > 0; }, 60000)) {
    state.SkipWithError("the page never rendered");
    return;
  }

  const int shownBefore = preview.rendersShown();
  QElapsedTimer typing;
  typing.start();
  qint64 keys = 0;
  qint64 worstNs = 0;
  QElapsedTimer clock;
  clock.start();
  qint64 next = clock.nsecsElapsed();
  for (auto _ : state) {
    // The key is due at its time; a busy event loop makes it late, which counts against it.
    const qint64 wait = (next - clock.nsecsElapsed()) / 1000000;
    if (wait > 0) QTest::qWait(int(wait));
    QTest::keyClick(input, 'x');
    QCoreApplication::processEvents();
    const qint64 took = clock.nsecsElapsed() - next;
    state.SetIterationTime(double(took) / 1e9);
    worstNs = std::max(worstNs, took);
    ++keys;
    next += qint64(keys % kWordKeys == 0 ? kWordPauseMs : kKeyGapMs) * 1000000;
  }
  const double seconds = typing.nsecsElapsed() / 1e9;
  state.counters["renders_per_s"] = (preview.rendersShown() - shownBefore) / seconds;
  state.counters["worst_key_ms"] = worstNs / 1e6;
  qv::keys::LivePreview.write(0L);
  delete doc->subWindow();
}

BENCHMARK(BM_TypingInto200KbPage)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->UseManualTime();

// From the last key of a word to the page showing it.
void BM_PauseToRenderedPage(benchmark::State &state) {
  qvbench::BenchDocument().hide();
  qv::keys::LivePreview.write(1L);
  auto *doc = new qv::frmDocument(nullptr);
  doc->resize(1200, 700);
  const QString body = qvbench::BenchPage(1).left(200 * 1024);
  doc->editor()->setText(QStringLiteral("<HTML><BODY><TABLE>\r\n") + body +
                         QStringLiteral("</TABLE></BODY></HTML>\r\n"));
  doc->subWindow()->show();
  qv::LivePreview &preview = *doc->livePreview();
  (void)QTest::qWaitFor([&] { return preview.rendersShown() > 0; }, 60000);
  QWidget *input = doc->editor()->editorWidget();
  doc->editor()->SetFocus();
  for (auto _ : state) {
    const int shown = preview.rendersShown();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(input, 'x');
    if (!QTest::qWaitFor([&] { return preview.rendersShown() > shown && !preview.schedule().rendering(); },
                         20000)) {
      state.SkipWithError("the page did not render");
      break;
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["pause_ms"] = preview.schedule().pause();
  qv::keys::LivePreview.write(0L);
  delete doc->subWindow();
}

BENCHMARK(BM_PauseToRenderedPage)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

}  // namespace
