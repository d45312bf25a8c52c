// How soon the tag list shows after "<" is typed into a 20 MB page, in the middle of the text
// and at its end, in the plain view the program shows such a page in and in the editor's own;
// beside it what a plain letter, an input method's question and an edit of the program's own
// cost there.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include "benchdocument.h"
#include "document/frmdocument.h"
#include "document/frmintelli.h"
#include "document/htmtext.h"

namespace {

// Argument 0: the plain view (1) or the editor's own (0); argument 1: the caret in the
// middle of the page (0) or at its end (1).
void BM_TagListAfterOpeningBracket(benchmark::State &state) {
  const bool plain = state.range(0) != 0;
  const bool atEnd = state.range(1) != 0;
  state.SetLabel(std::string(plain ? "plain view" : "editor view") + (atEnd ? ", end" : ", middle"));
  qv::frmDocument &doc = qvbench::BenchDocument();
  doc.show();
  qv::htmText &editor = *doc.editor();
  {
    const QByteArray page = qvbench::BenchPage(20).toUtf8();
    qv::htmText::Loader loader(editor);
    loader.append(page.constData(), page.size());
  }
  editor.setPlainMode(plain);
  const int line = atEnd ? editor.LineCount() - 1 : editor.LineCount() / 2;
  editor.SetSel(qv::htmRange{line, 0, line, 0}, true);
  editor.SetFocus();
  QWidget *input = editor.editorWidget();
  QCoreApplication::processEvents();

  QElapsedTimer first;
  first.start();
  QTest::keyClick(input, '<');
  const double firstMs = first.nsecsElapsed() / 1e6;
  QTest::keyClick(input, Qt::Key_Escape);
  QTest::keyClick(input, Qt::Key_Backspace);

  bool shown = true;
  for (auto _ : state) {
    QTest::keyClick(input, '<');
    qv::frmIntelli *list = qv::frmIntelli::existing();
    shown = shown && list && list->isVisible();
    state.PauseTiming();
    QTest::keyClick(input, Qt::Key_Escape);
    QTest::keyClick(input, Qt::Key_Backspace);
    state.ResumeTiming();
  }
  // The same key without the list: what the editor itself takes for a typed character there.
  qint64 letterNs = 0;
  for (int i = 0; i < 10; ++i) {
    QElapsedTimer letter;
    letter.start();
    QTest::keyClick(input, 'x');
    letterNs += letter.nsecsElapsed();
    QTest::keyClick(input, Qt::Key_Backspace);
  }
  state.counters["letter_ms"] = letterNs / 1e6 / 10;
  // What an input method that asks at every key (IBus) costs there, and an edit of the
  // program's own at the caret (a typed entity, a completed tag).
  qint64 askNs = 0;
  qint64 replaceNs = 0;
  for (int i = 0; i < 10; ++i) {
    QElapsedTimer ask;
    ask.start();
    benchmark::DoNotOptimize(input->inputMethodQuery(Qt::ImSurroundingText));
    benchmark::DoNotOptimize(input->inputMethodQuery(Qt::ImCursorPosition));
    askNs += ask.nsecsElapsed();
    const qv::htmRange caret = editor.GetSel();
    QElapsedTimer replace;
    replace.start();
    editor.ReplaceRange(caret, QStringLiteral("&lt;"));
    replaceNs += replace.nsecsElapsed();
    editor.Undo();
  }
  state.counters["input_method_ms"] = askNs / 1e6 / 10;
  state.counters["replace_ms"] = replaceNs / 1e6 / 10;
  editor.setPlainMode(false);
  if (!shown) state.SkipWithError("the tag list did not show");
  state.counters["first_ms"] = firstMs;
}

BENCHMARK(BM_TagListAfterOpeningBracket)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseRealTime();

}  // namespace
