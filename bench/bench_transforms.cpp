// Benchmarks of the whole-document editing transforms on a 5 MB page, each with its undo.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "benchdocument.h"
#include "core/apppaths.h"
#include "core/tabspaces.h"
#include "document/finddialog.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "html/entities.h"
#include "html/striptags.h"
#include "mainwindow/editmenu/doctransform.h"
#include "mainwindow/insertion/windowinsertion.h"
#include "newpages/frmfileinfo.h"

namespace {

QString pageOf(int mb) { return qvbench::BenchPage(mb); }

const QString &page() {
  static const QString text = pageOf(5);
  return text;
}

struct Transform {
  const char *name;
  std::function<QString(const QString &)> convert;
};

const Transform kTransforms[] = {
    {"ReplaceTabs", [](const QString &t) { return qv::ReplaceTabsWithSpaces(t, 4); }},
    {"RemoveAllTags", qv::StripHTML},
    {"SpecialCharToHTML", [](const QString &t) { return qv::SC2HTM(t, true); }},
    {"HTMLToSpecialChar", qv::HTM2SC},
};

qv::frmDocument &document() { return qvbench::BenchDocument(); }

// The lone document window as the dialogs see it.
class LoneDocument : public qv::WindowInsertion {
 public:
  QWidget *dialogOwner() const override { return nullptr; }
  bool lowerCaseTags() const override { return false; }

 protected:
  qv::frmDocument *document() const override { return &::document(); }
};

void load(qv::frmDocument &doc) {
  doc.editor()->setText(page());
  doc.editor()->EmptyUndoBuffer();
  doc.editor()->SetSel(qv::htmRange{100, 2, 100, 2});
}

// Argument 0 picks the transform; argument 1 times the transform (0) or its undo (1).
void BM_Transform(benchmark::State &state) {
  const Transform &t = kTransforms[state.range(0)];
  const bool undo = state.range(1) != 0;
  state.SetLabel(QStringLiteral("%1%2")
                     .arg(QLatin1String(t.name), undo ? QStringLiteral(" undo") : QString())
                     .toStdString());
  qv::frmDocument &doc = document();
  const auto transform = [&] { qv::TransformWholeText(doc, nullptr, QStringLiteral("working"), t.convert); };
  for (auto _ : state) {
    state.PauseTiming();
    load(doc);
    if (undo) transform();
    state.ResumeTiming();
    if (undo)
      doc.editor()->Undo();
    else
      transform();
  }
  state.counters["chars_after"] = double(doc.editor()->Text().size());
}

// Replace all through the find and replace dialog: one link in each block of the page.
// Argument: the page's size in MB, to show the time grows with the size, not its square.
void BM_ReplaceAll(benchmark::State &state) {
  qv::frmDocument &doc = document();
  const QString text = pageOf(int(state.range(0)));
  int replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    doc.editor()->setText(text);
    doc.editor()->EmptyUndoBuffer();
    doc.editor()->ExecuteCmd(qv::cmdFindReplace);
    auto *dialog = doc.editor()->findChild<qv::FindDialog *>();
    dialog->findChild<QLineEdit *>(QStringLiteral("txtFind"))->setText(QStringLiteral("seite.htm"));
    dialog->findChild<QLineEdit *>(QStringLiteral("txtReplace"))->setText(QStringLiteral("page.htm"));
    state.ResumeTiming();
    dialog->findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"))->click();
    state.PauseTiming();
    replaced = int(doc.editor()->Text().count(QStringLiteral("page.htm")));
    dialog->close();
    state.ResumeTiming();
  }
  state.counters["replaced"] = replaced;
}

BENCHMARK(BM_ReplaceAll)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK(BM_Transform)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Opening the document info dialog on the 5 MB page, saved to a file of its own.
void BM_DocumentInfo(benchmark::State &state) {
  qv::frmDocument &doc = document();
  load(doc);
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("big.htm"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(page().toUtf8());
  file.close();
  doc.setFilename(path);
  LoneDocument lone;
  for (auto _ : state) {
    qv::frmFileInfo info(lone);
    benchmark::DoNotOptimize(info.field("txtCharCount"));
  }
}
BENCHMARK(BM_DocumentInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
