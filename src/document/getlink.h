#pragma once
#include <QString>

#include "core/paths.h"

namespace qv {

// What GetLink found at a point of the source: the link (or local file path), the "#" part of
// a local file link, and the address kind of a classified link. All empty when nothing is there.
struct FoundLink {
  QString link;
  QString anchor;
  QString kind;
};

// The link touching column of one line of source text. Local references are resolved against
// the folder of documentFile and count only when they name an existing file given by an
// absolute path; web and mail addresses, in-page targets ("#...") and "<body" (as "<BODY>")
// are given back as written.
FoundLink LinkInLine(const QString &line, int column, const QString &documentFile, QChar sep = kSep);

}  // namespace qv
