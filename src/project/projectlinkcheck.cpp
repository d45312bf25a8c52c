/*
 * Picks the HTML members of a project and checks every page's links through one shared LinkLookup.
 * Pages open in the editor are registered with the lookup before any page is checked. The rows are
 * then ordered problems-first, and the deepest folder shared by the paths is found.
 */
#include "project/projectlinkcheck.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "html/cp1252.h"
#include "project/explorerrules.h"

namespace qv {

QStringList LinkCheckPages(const QStringList &projectFiles) {
  QStringList pages;
  for (const QString &file : projectFiles)
    if (fileCategoryOf(file).key == QLatin1String("HTML")) pages << file;
  return pages;
}

ProjectLinkReport CheckProjectLinks(const QStringList &pages, const QHash<QString, QString> &openTexts,
                                    const LinkCheckProgress &progress) {
  ProjectLinkReport report;
  LinkLookup lookup;
  // Registered first, so a linked open page's targets come from its editor text rather than its
  // file.
  for (auto open = openTexts.cbegin(); open != openTexts.cend(); ++open)
    lookup.knowPage(open.key(), open.value());
  const int total = int(pages.size());
  for (const QString &page : pages) {
    QString text = openTexts.value(page);
    // Tested with contains, so an open page with empty text still counts as readable.
    bool readable = openTexts.contains(page);
    if (!readable) {
      QFile file(page);
      readable = !QFileInfo(page).isDir() && file.open(QIODevice::ReadOnly);
      if (readable) text = DecodePageBytes(file.readAll());
    }
    if (readable) {
      for (CheckedLink &link : CheckLinks(text, page, lookup))
        report.links.push_back({page, std::move(link)});
    } else {
      CheckedLink missing;
      missing.wholePath = page;
      missing.type = QStringLiteral("file");
      missing.kind = LinkClass::Local;
      missing.verdict = LinkVerdict::FileNotFound;
      report.links.push_back({page, missing});
    }
    ++report.pagesChecked;
    if (progress && !progress(report.pagesChecked, total)) {
      // Stopping after the last page is no cancellation: with 3 pages, stopping at 3 leaves
      // cancelled false.
      report.cancelled = report.pagesChecked < total;
      break;
    }
  }
  return report;
}

void SortProblemsFirst(QList<PageLink> &links, const QStringList &pages) {
  QHash<QString, int> pageOrder;
  for (int i = 0; i < pages.size(); ++i) pageOrder.insert(pages.at(i), i);
  const auto rank = [](LinkVerdict verdict) {
    return verdict == LinkVerdict::CaseDiffers ? 1 : IsBroken(verdict) ? 0 : 2;
  };
  std::stable_sort(links.begin(), links.end(), [&](const PageLink &a, const PageLink &b) {
    const auto key = [&](const PageLink &l) {
      // Pages missing from the list rank after every listed page; stable_sort keeps equal keys in
      // their original order.
      return std::make_tuple(rank(l.link.verdict), pageOrder.value(l.page, int(pages.size())), l.link.line,
                             l.link.column);
    };
    return key(a) < key(b);
  });
}

QString CommonFolder(const QStringList &paths) {
  if (paths.isEmpty()) return QString();
  QString common = paths.constFirst().left(paths.constFirst().lastIndexOf(QLatin1Char('/')) + 1);
  for (const QString &path : paths)
    while (!common.isEmpty() && !path.startsWith(common)) {
      common.chop(1);
      // "/a/b/x.htm" against "/a/c/y.htm": "/a/b/" is chopped to "/a/b", then cut back to "/a/",
      // which matches.
      common = common.left(common.lastIndexOf(QLatin1Char('/')) + 1);
    }
  return common;
}

}  // namespace qv
