// Benchmark of opening a project of many member files into the frame with the explorer's tree.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "core/apppaths.h"
#include "mainwindow/explorer/frmdock.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/project/projectcommands.h"
#include "mainwindow/startup/assembly.h"
#include "project/projectfile.h"
#include "project/webproject.h"

namespace {

// A site of |count| small files of the kinds a site holds, in folders of a hundred, and its
// project file.
QString writeSite(const QTemporaryDir &dir, int count) {
  static const char *const kinds[] = {"htm", "css", "js", "png", "txt"};
  qv::ProjectFileContent content;
  for (int i = 0; i < count; ++i) {
    // Files go into folders of a hundred: file 250 lands in part2.
    const QString folder = dir.filePath(QStringLiteral("site/part%1").arg(i / 100));
    // Each folder is created with its first file.
    if (i % 100 == 0) QDir().mkpath(folder);
    // The extension cycles through the five kinds: i = 7 gives 7 % 5 = 2, so "file7.js" in part0.
    const QString file = folder + QStringLiteral("/file%1.%2").arg(i).arg(QLatin1String(kinds[i % 5]));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write("x");
    // The path joins the project list even if the file could not be written.
    content.files << file;
  }
  const QString project = dir.filePath(QStringLiteral("site.qvp"));
  QFile out(project);
  if (out.open(QIODevice::WriteOnly)) out.write(qv::WriteProjectFile(content));
  return project;
}

void BM_OpenProjectWithItsTree(benchmark::State &state) {
  QTemporaryDir dir;
  // The program's paths are moved into the temporary folder for the run, so the frame's settings
  // file is written there; the old paths are put back at the end.
  const qv::AppPaths previous = qv::appPaths();
  qv::AppPaths paths;
  paths.programDir = dir.path() + QLatin1Char('/');
  paths.profileDir = paths.programDir;
  paths.iniFile = paths.programDir + QStringLiteral("qvop.ini");
  qv::setAppPaths(paths);
  const int count = static_cast<int>(state.range(0));
  const QString project = writeSite(dir, count);
  {
    auto frame = std::make_unique<qv::frmMain>();
    qv::DocLifecycle *life = qv::installDocumentCommands(*frame);
    frame->MDIForm_Load();
    auto *commands = life->findChild<qv::ProjectCommands *>();
    for (auto _ : state) {
      commands->OpenProject(project);
      // Lets events posted by opening the project be handled before the file count is checked.
      QCoreApplication::processEvents();
      // Every file in the project file should join the project; any other count fails the run.
      if (frame->project()->ProjectFiles().size() != count) state.SkipWithError("not every file joined");
      benchmark::DoNotOptimize(commands->explorer(false)->projectTree()->topLevelItemCount());
    }
  }
  qv::setAppPaths(previous);
}
// Three rounds, as one round opens ten thousand files.
BENCHMARK(BM_OpenProjectWithItsTree)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
