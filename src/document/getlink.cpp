/*
 * Finds the run of link characters around a column of a source line and sorts it. In-page targets
 * and "<body" come back at once, and any kind other than "file" comes back as written. A local
 * reference is split from its "#" part, resolved against the document's folder, and kept only when
 * the result is an absolute path to an existing file.
 */
#include "document/getlink.h"

#include "html/links.h"

namespace qv {

namespace {

// ASCII letters and digits, plus a fixed set of other characters that includes "@", ".", both
// slashes, ":", "#", "%" and "<", so addresses, anchors and a tag opening read as one run.
bool isLinkChar(QChar c) {
  const ushort u = c.unicode();
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return true;
  static const QString kOthers = QStringLiteral("\u00E4\u00FC\u00F6\u00C4\u00DC\u00D6\u00DF_@./\\:|%#<-~");
  return kOthers.contains(c);
}

// A path the file system can find without guessing a current folder.
bool isAbsolutePath(const QString &path, QChar sep) {
  if (sep == QLatin1Char('/')) return path.startsWith(sep);
  // Any other separator means a drive-style path, whose separator stands third, just after a
  // letter and its colon.
  return path.size() > 2 && path.at(2) == sep;
}

}  // namespace

FoundLink LinkInLine(const QString &line, int column, const QString &documentFile, QChar sep) {
  FoundLink found;
  // The column is clamped into the line, so a caret past the end still finds a run ending there.
  const int at = qBound(0, column, static_cast<int>(line.size()));
  int begin = at;
  while (begin > 0 && isLinkChar(line.at(begin - 1))) --begin;
  int end = at;
  while (end < line.size() && isLinkChar(line.at(end))) ++end;
  QString link = line.mid(begin, end - begin);
  if (link.isEmpty()) return found;

  if (link.startsWith(QLatin1Char('#'))) {
    found.link = link;
    return found;
  }
  if (link.compare(QLatin1String("<body"), Qt::CaseInsensitive) == 0) {
    found.link = QStringLiteral("<BODY>");
    return found;
  }
  found.kind = URLType(link);
  if (found.kind != QLatin1String("file")) {
    found.link = link;
    return found;
  }
  QString anchor;
  // Only the local path is resolved; the "#" part is set aside and handed back beside it.
  const int hash = link.indexOf(QLatin1Char('#'));
  if (hash >= 0) {
    anchor = link.mid(hash);
    link.truncate(hash);
  }
  const QString path = URL2File(link, ExtractPath(documentFile, sep), sep);
  if (isAbsolutePath(path, sep) && FileExists(path)) {
    found.link = path;
    found.anchor = anchor;
  }
  return found;
}

}  // namespace qv
