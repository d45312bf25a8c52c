// The project-wide link check over a site on disk: 1,000 pages of 50 local links each, in ten
// folders, reached relative to the page, across folders and into pages' targets. Goal: the
// whole site in under 2 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "project/projectlinkcheck.h"

namespace {

// Ten folders of a hundred pages give the 1,000 pages.
constexpr int kFolders = 10;
constexpr int kPagesPerFolder = 100;
constexpr int kLinksPerPage = 50;

// For example, pageName(3, 42) is "part3/page42.htm", relative to the site's root.
QString pageName(int folder, int page) { return QStringLiteral("part%1/page%2.htm").arg(folder).arg(page); }

// Each page: a heading with a target, some prose, and its links, one in twenty of them broken.
QByteArray pageText(int folder, int page) {
  QByteArray text =
      "<HTML><HEAD><TITLE>Page</TITLE>\r\n<LINK rel=\"stylesheet\" href=\"../site.css\"></HEAD>\r\n"
      "<BODY><H1 id=\"top\">Page</H1>\r\n";
  // Starting at 1 gives 49 links from this loop; with the stylesheet link in the head each page
  // has fifty.
  for (int link = 1; link < kLinksPerPage; ++link) {
    // Spreads the targets over pages and folders: page 4, link 2 gives other = (28 + 26) % 100 =
    // 54 and otherFolder = folder + 2, wrapped at ten.
    const int other = (page * 7 + link * 13) % kPagesPerFolder;
    const int otherFolder = (folder + link) % kFolders;
    text += "<P>Bread baked before sunrise, every day but Monday. ";
    // The remainder by five picks the kind: a page in the same folder, a page in another folder
    // with #top, an image, a broken or in-page link, or another folder with #section.
    switch (link % 5) {
      case 0:
        text += "<A href=\"page" + QByteArray::number(other) + ".htm\">Next</A>";
        break;
      case 1:
        text += "<A href=\"../part" + QByteArray::number(otherFolder) + "/page" + QByteArray::number(other) +
                ".htm#top\">There</A>";
        break;
      case 2:
        text += "<IMG src=\"../img/loaf" + QByteArray::number(link % 10) + ".png\" alt=\"Loaf\">";
        break;
      case 3:
        // Only links 3, 23 and 43 meet link % 20 == 3, so each page holds three links to files
        // that are never written.
        text += link % 20 == 3 ? "<A href=\"gone" + QByteArray::number(link) + ".htm\">Gone</A>"
                               : "<A href=\"#top\">Up</A>";
        break;
      default:
        // Every page defines only the "top" target, so these links name a target no page has.
        text += "<A href=\"../part" + QByteArray::number(otherFolder) + "/page" + QByteArray::number(other) +
                ".htm#section\">Section</A>";
        break;
    }
    text += "</P>\r\n";
  }
  text += "</BODY></HTML>\r\n";
  return text;
}

struct SiteOnDisk {
  QTemporaryDir dir;
  QStringList pages;
  SiteOnDisk() {
    QDir root(dir.path());
    // Empty image and stylesheet files exist so the links to them find a file.
    root.mkpath(QStringLiteral("img"));
    for (int i = 0; i < 10; ++i)
      QFile(root.filePath(QStringLiteral("img/loaf%1.png").arg(i))).open(QIODevice::WriteOnly);
    QFile(root.filePath(QStringLiteral("site.css"))).open(QIODevice::WriteOnly);
    for (int folder = 0; folder < kFolders; ++folder) {
      root.mkpath(QStringLiteral("part%1").arg(folder));
      for (int page = 0; page < kPagesPerFolder; ++page) {
        const QString path = root.filePath(pageName(folder, page));
        QFile file(path);
        // Stops rather than time a site with pages missing.
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(pageText(folder, page));
        pages << path;
      }
    }
  }
};

void BM_CheckProjectLinks(benchmark::State &state) {
  // Static, so the site is written once on first use, outside the timed loop, and shared by all
  // repetitions.
  static SiteOnDisk site;
  qsizetype links = 0;
  for (auto _ : state) {
    const qv::ProjectLinkReport report = qv::CheckProjectLinks(site.pages, {});
    links = report.links.size();
    benchmark::DoNotOptimize(report.links.constData());
  }
  state.counters["pages"] = static_cast<double>(site.pages.size());
  state.counters["links"] = static_cast<double>(links);
}
// Real time is reported because the check reads a thousand files; the three seconds minimum gives
// the run more than a few rounds.
BENCHMARK(BM_CheckProjectLinks)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
