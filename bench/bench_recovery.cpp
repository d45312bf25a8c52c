// What keeping unsaved work costs the user interface on a 20 MB page: a typed key with the
// recovery writer following the editor and without it, a key typed while the worker writes the
// page's entry, and the user-interface part of taking a copy.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <memory>

#include "benchdocument.h"
#include "document/documentrecovery.h"
#include "document/htmtext.h"
#include "document/recoverystore.h"

namespace {

// This thread's own processor time: on a busy machine the clock on the wall also counts the
// time other programs had the processor.
qint64 threadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A 20 MB page in an editor of its own, in the plain view the program shows it in, with the
// caret in its middle; with a store and a writer when asked.
struct Setup {
  explicit Setup(bool withRecovery) {
    editor = std::make_unique<qv::htmText>(nullptr);
    editor->resize(800, 600);
    {
      const QByteArray page = qvbench::BenchPage(20).toUtf8();
      qv::htmText::Loader loader(*editor);
      loader.reserve(page.size() + 64 * 1024);
      loader.append(page.constData(), page.size());
    }
    editor->setPlainMode(true);
    editor->show();
    const int line = editor->LineCount() / 2;
    editor->SetSel(qv::htmRange{line, 0, line, 0}, true);
    editor->SetFocus();
    if (withRecovery) {
      store = std::make_shared<qv::RecoveryStore>(folder.path());
      store->start();
      recovery = std::make_unique<qv::DocumentRecovery>(store, *editor, [] {
        qv::RecoveryEntry entry;
        entry.name = QStringLiteral("/site/big.htm");
        entry.extension = QStringLiteral("htm");
        return entry;
      });
      // As the document window joins them.
      QObject::connect(editor.get(), &qv::htmText::TextChanged, recovery.get(),
                       &qv::DocumentRecovery::changed);
    }
    QCoreApplication::processEvents();
  }
  ~Setup() {
    recovery.reset();
    if (store) store->finish();
  }
  QWidget *input() const { return editor->editorWidget(); }

  QTemporaryDir folder;
  std::unique_ptr<qv::htmText> editor;
  std::shared_ptr<qv::RecoveryStore> store;
  std::unique_ptr<qv::DocumentRecovery> recovery;
};

// Argument: 0 without the recovery writer, 1 with it (its clock running, as after every key).
void BM_KeyInto20MB(benchmark::State &state) {
  const bool with = state.range(0) != 0;
  state.SetLabel(with ? "with recovery" : "without recovery");
  Setup setup(with);
  for (auto _ : state) {
    QTest::keyClick(setup.input(), 'x');
    state.PauseTiming();
    QTest::keyClick(setup.input(), Qt::Key_Backspace);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeyInto20MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

// A key typed right after a copy was taken, while the worker writes it: the first key after a
// copy also moves the editor's gap back to the caret.
void BM_KeyWhileTheEntryIsWritten(benchmark::State &state) {
  Setup setup(true);
  qint64 snapshotNs = 0, snapshotCpuNs = 0, writeNs = 0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QElapsedTimer snapshot;
    snapshot.start();
    const qint64 cpu = threadNs();
    setup.recovery->keepNow();
    snapshotCpuNs += threadNs() - cpu;
    snapshotNs += snapshot.nsecsElapsed();
    state.ResumeTiming();
    QTest::keyClick(setup.input(), 'x');
    state.PauseTiming();
    QElapsedTimer write;
    write.start();
    setup.store->flush();
    writeNs += write.nsecsElapsed();
    ++rounds;
    QTest::keyClick(setup.input(), Qt::Key_Backspace);
    state.ResumeTiming();
  }
  // Taking the copy on the user-interface thread (once per interval at most), and what the
  // worker still had to do once the key was in.
  state.counters["snapshot_ms"] = snapshotNs / 1e6 / rounds;
  state.counters["snapshot_cpu_ms"] = snapshotCpuNs / 1e6 / rounds;
  state.counters["write_left_ms"] = writeNs / 1e6 / rounds;
}
BENCHMARK(BM_KeyWhileTheEntryIsWritten)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

// What the writer adds to each key on its own: the change notice that starts its clock.
void BM_ChangeNotice(benchmark::State &state) {
  Setup setup(true);
  for (auto _ : state) setup.recovery->changed();
}
BENCHMARK(BM_ChangeNotice)->Unit(benchmark::kNanosecond);

}  // namespace
