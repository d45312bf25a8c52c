// Benchmark of reading a browser's exported bookmark file into the external link dialog.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "markupdialogs/frmexternlink.h"

namespace {

// An exported bookmark file of the usual layout with |count| links in folders of fifty.
QString writeBookmarks(const QTemporaryDir &dir, int count) {
  QByteArray html(
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
      "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n");
  for (int i = 0; i < count; ++i) {
    // Every fiftieth link opens a new folder: i = 0 starts "Folder 0" and i = 50 starts "Folder
    // 1", so 5000 links fill folders 0 to 99.
    if (i % 50 == 0)
      html +=
          "    <DT><H3 ADD_DATE=\"1700000000\">Folder " + QByteArray::number(i / 50) + "</H3>\n    <DL><p>\n";
    html += "        <DT><A HREF=\"https://site" + QByteArray::number(i) +
            ".example/path/page.html?q=" + QByteArray::number(i) +
            "\" ADD_DATE=\"1700000000\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">Site " +
            QByteArray::number(i) + " &amp; friends</A>\n";
    // The fiftieth link of a folder (i % 50 == 49) closes that folder's list.
    if (i % 50 == 49) html += "    </DL><p>\n";
  }
  html += "</DL><p>\n";
  const QString path = dir.filePath(QStringLiteral("bookmarks.html"));
  QFile file(path);
  // The path is returned whether or not the write succeeded.
  if (file.open(QIODevice::WriteOnly)) file.write(html);
  return path;
}

void BM_BookmarkFileIntoTheLinkDialog(benchmark::State &state) {
  // The folder and its file outlive the loop, so the file is written once and only the reading is
  // timed.
  QTemporaryDir dir;
  const QString file = writeBookmarks(dir, int(state.range(0)));
  for (auto _ : state) {
    // A new dialog each round starts from an empty list, and building it is part of the time.
    qv::frmExternLink dialog(nullptr, QString(), QString());
    dialog.readBookmarks(file);
    // Each link in the file should give one list entry; any other count marks the run as failed.
    if (dialog.bookmarks()->count() != state.range(0)) state.SkipWithError("not every bookmark was listed");
    benchmark::DoNotOptimize(dialog.bookmarks()->count());
  }
}
BENCHMARK(BM_BookmarkFileIntoTheLinkDialog)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
