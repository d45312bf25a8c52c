#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "project/linkcheck.h"

namespace qv {

// One link of a site-wide check: the page it is written in and its verdict.
struct PageLink {
  QString page;
  CheckedLink link;
};

struct ProjectLinkReport {
  QList<PageLink> links;
  int pagesChecked = 0;
  bool cancelled = false;
};

// Told after each page how many of how many are done; false stops the run there.
using LinkCheckProgress = std::function<bool(int pagesDone, int pagesTotal)>;

// The members of a project that are web pages, in the project's order.
QStringList LinkCheckPages(const QStringList &projectFiles);

// Checks the links of every page in one run, so each folder is listed and each linked page's
// targets are read once. openTexts holds the text of pages open in the editor by their path;
// the others are read from disk. A page that cannot be read is one row: the page itself, not
// found. Needs no user interface, so it may run on a thread of its own.
ProjectLinkReport CheckProjectLinks(const QStringList &pages, const QHash<QString, QString> &openTexts,
                                    const LinkCheckProgress &progress = {});

// The order a person reads a report in: the links that do not work first, then page by page
// and line by line.
void SortProblemsFirst(QList<PageLink> &links, const QStringList &pages);

// The deepest folder that holds every path, with its trailing '/'; empty when they share none.
QString CommonFolder(const QStringList &paths);

}  // namespace qv
