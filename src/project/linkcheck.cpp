#include "project/linkcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/paths.h"
#include "html/cp1252.h"
#include "html/links.h"
#include "html/pagetargets.h"
#include "html/striptags.h"

namespace qv {

namespace {
// A local link's file: found as written, found only in another letter case (which a web
// server would not find), or missing.
LinkVerdict judgeFile(const QString &path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  const QDir folder = info.dir();
  // Linux folders tell letter cases apart, and so do web servers: a name found only without
  // regard to case is the difference the check is there to show.
  const QStringList entries =
      name.isEmpty() || !folder.exists()
          ? QStringList()
          : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  if (entries.contains(name)) return LinkVerdict::Ok;
  if (entries.contains(name, Qt::CaseInsensitive)) return LinkVerdict::CaseDiffers;
  return info.exists() ? LinkVerdict::Ok : LinkVerdict::FileNotFound;
}

// The text of a linked page, for its targets; a folder or an unreadable file has none.
QString pageFileText(const QString &path) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return QString();
  return DecodePageBytes(file.readAll());
}
}  // namespace

QList<CheckedLink> CheckLinks(const QString &text, const QString &fileName) {
  LinkList links;
  // The checker lists every link; it does not ask about search engines' pages.
  ParseLinks(links, QString(), text, QString(), [] { return false; });
  const QString folder = fileName.isEmpty() ? QString() : ExtractPath(fileName);
  QList<CheckedLink> checked;
  // Each page's targets are read once, however many links ask for one of them; the page being
  // checked is keyed by its empty path.
  QHash<QString, QStringList> targetsOf;
  const auto targetsIn = [&](const QString &path) -> const QStringList & {
    auto known = targetsOf.find(path);
    if (known == targetsOf.end())
      known = targetsOf.insert(path, targetNames(path.isEmpty() ? text : pageFileText(path)));
    return *known;
  };
  const auto reaches = [&](const QString &path, const QString &name) {
    return hasTarget(targetsIn(path), name);
  };
  for (const LinkRecord &link : links) {
    CheckedLink row;
    row.name = StripHTML(link.caption).trimmed();
    row.url = link.address;
    row.type = link.type;
    const qsizetype hash = link.address.indexOf(QLatin1Char('#'));
    if (link.address.startsWith(QLatin1Char('#'))) {
      row.kind = LinkClass::Target;
      row.wholePath = fileName + link.address;
      row.verdict = reaches(QString(), link.address.mid(1)) ? LinkVerdict::Ok : LinkVerdict::TargetNotFound;
    } else if (link.type == QLatin1String("file")) {
      row.kind = LinkClass::Local;
      row.wholePath = URL2File(hash > 0 ? link.address.left(hash) : link.address, folder);
      row.verdict = judgeFile(row.wholePath);
      if (row.verdict == LinkVerdict::Ok && hash > 0 && hash + 1 < link.address.size() &&
          !reaches(row.wholePath, link.address.mid(hash + 1)))
        row.verdict = LinkVerdict::TargetNotFound;
    } else {
      row.kind = LinkClass::External;
      row.verdict = LinkVerdict::Skipped;
    }
    checked << row;
  }
  return checked;
}

QString VerdictText(LinkVerdict verdict) {
  switch (verdict) {
    case LinkVerdict::Ok:
      return QStringLiteral("OK.");
    case LinkVerdict::FileNotFound:
      return QStringLiteral("File not found.");
    case LinkVerdict::CaseDiffers:
      return QStringLiteral("Differences between upper and lower case seplling.");
    case LinkVerdict::TargetNotFound:
      return QStringLiteral("Target not found.");
    case LinkVerdict::Skipped:
      return QStringLiteral("Skip external Links");
  }
  return QString();
}

}  // namespace qv
