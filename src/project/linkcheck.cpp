#include "project/linkcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/paths.h"
#include "html/cp1252.h"
#include "html/links.h"
#include "html/pagetargets.h"
#include "html/striptags.h"

namespace qv {

namespace {
const QLatin1Char kSlash('/');

QString joined(const QString &folder, const QString &name) {
  return folder.endsWith(kSlash) ? folder + name : folder + kSlash + name;
}

// The scheme an address starts with, or an empty string. One letter before the colon is a
// drive ("C:/pages"), not a scheme.
QString schemeOf(const QString &address) {
  qsizetype i = 0;
  const auto isAsciiLetter = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
  if (address.isEmpty() || !isAsciiLetter(address.at(0))) return QString();
  while (i < address.size()) {
    const QChar c = address.at(i);
    if (!(isAsciiLetter(c) || (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('+') ||
          c == QLatin1Char('-') || c == QLatin1Char('.')))
      break;
    ++i;
  }
  if (i < 2 || i >= address.size() || address.at(i) != QLatin1Char(':')) return QString();
  return address.left(i).toLower();
}

// Line starts of the text, so each link can say where it is written. A lone CR ends a line
// as it does in the editor.
std::vector<qsizetype> lineStarts(const QString &text) {
  std::vector<qsizetype> starts{0};
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\n') ||
        (c == QLatin1Char('\r') && (i + 1 >= n || text.at(i + 1) != QLatin1Char('\n'))))
      starts.push_back(i + 1);
  }
  return starts;
}

// "./" and "x/../" steps taken out, as a browser takes them out of an address before it asks
// for it; the file looked up is the same. A folder keeps its closing slash.
QString cleanedPath(const QString &path) {
  const QString clean = QDir::cleanPath(path);
  return path.endsWith(kSlash) && !clean.endsWith(kSlash) ? clean + kSlash : clean;
}

QSet<QString> asSet(const QStringList &names) { return QSet<QString>(names.cbegin(), names.cend()); }
}  // namespace

bool IsOutsideAddress(const QString &address) {
  const QString trimmed = address.trimmed();
  if (trimmed.startsWith(QLatin1String("//"))) return true;
  const QString scheme = schemeOf(trimmed);
  return !scheme.isEmpty() && scheme != QLatin1String("file");
}

void LinkLookup::knowPage(const QString &path, const QString &text) {
  m_knownTexts.insert(path, text);
  m_targets.remove(path);
}

const LinkLookup::Folder &LinkLookup::folder(const QString &path) {
  auto known = m_folders.find(path);
  if (known != m_folders.end()) return *known;
  Folder listing;
  const QFileInfo info(path);
  if (info.isDir() && info.isReadable()) {
    listing.listed = true;
    const QStringList names =
        QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    listing.names = asSet(names);
    for (const QString &name : names) listing.byFoldedName.insert(name.toLower(), name);
  }
  return *m_folders.insert(path, listing);
}

LinkVerdict LinkLookup::judgeFile(const QString &path) {
  if (path.isEmpty()) return LinkVerdict::FileNotFound;
  const QString whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const auto known = m_files.constFind(whole);
  if (known != m_files.cend()) return *known;
  // Linux folders tell letter cases apart, and so do web servers: a name found only without
  // regard to case, in any part of the path, is the difference the check is there to show.
  LinkVerdict verdict = LinkVerdict::Ok;
  QString at = QStringLiteral("/");
  for (const QString &part : whole.split(kSlash, Qt::SkipEmptyParts)) {
    const Folder &listing = folder(at);
    const QString exact = joined(at, part);
    if (listing.listed && listing.names.contains(part)) {
      at = exact;
    } else if (listing.listed && listing.byFoldedName.contains(part.toLower())) {
      verdict = LinkVerdict::CaseDiffers;
      at = joined(at, listing.byFoldedName.value(part.toLower()));
    } else if (!listing.listed && QFileInfo::exists(exact)) {
      // A folder we may pass through but not read.
      at = exact;
    } else {
      verdict = LinkVerdict::FileNotFound;
      break;
    }
  }
  m_files.insert(whole, verdict);
  return verdict;
}

const QSet<QString> &LinkLookup::targetsOf(const QString &path) {
  auto known = m_targets.find(path);
  if (known != m_targets.end()) return *known;
  QString text = m_knownTexts.take(path);
  if (text.isNull()) {
    QFile file(path);
    if (!QFileInfo(path).isDir() && file.open(QIODevice::ReadOnly)) text = DecodePageBytes(file.readAll());
  }
  return *m_targets.insert(path, asSet(targetNames(text)));
}

QList<CheckedLink> CheckLinks(const QString &text, const QString &fileName) {
  LinkLookup lookup;
  return CheckLinks(text, fileName, lookup);
}

QList<CheckedLink> CheckLinks(const QString &text, const QString &fileName, LinkLookup &lookup) {
  LinkList links;
  // The checker lists every link; it does not ask about search engines' pages.
  ParseLinks(links, QString(), text, QString(), [] { return false; });
  const QString folder = fileName.isEmpty() ? QString() : ExtractPath(fileName);
  const std::vector<qsizetype> starts = lineStarts(text);
  // The page's own targets come from its text as it stands, which may not be saved yet.
  std::optional<QSet<QString>> own;
  const auto reaches = [&](const QString &path, const QString &name) {
    if (path.isEmpty() || path == fileName) {
      if (!own) own = asSet(targetNames(text));
      return own->contains(name);
    }
    return lookup.targetsOf(path).contains(name);
  };
  QList<CheckedLink> checked;
  checked.reserve(qsizetype(links.size()));
  for (const LinkRecord &link : links) {
    CheckedLink row;
    row.name = StripHTML(link.caption).trimmed();
    row.url = link.address;
    row.type = link.type;
    if (link.position >= 0) {
      const auto line = std::upper_bound(starts.cbegin(), starts.cend(), link.position) - 1;
      row.line = int(line - starts.cbegin()) + 1;
      row.column = int(link.position - *line);
    }
    const QString &address = link.address;
    if (address.startsWith(QLatin1Char('#'))) {
      row.kind = LinkClass::Target;
      row.wholePath = fileName + address;
      // Browsers match a fragment to its target letter for letter: "#Top" does not reach "top".
      row.verdict = reaches(QString(), address.mid(1)) ? LinkVerdict::Ok : LinkVerdict::TargetNotFound;
    } else if (IsOutsideAddress(address)) {
      row.kind = LinkClass::External;
      if (row.type == QLatin1String("file"))
        row.type = address.trimmed().startsWith(QLatin1String("//")) ? QStringLiteral("www")
                                                                     : schemeOf(address.trimmed());
      row.verdict = LinkVerdict::Skipped;
    } else {
      row.kind = LinkClass::Local;
      // A page never saved has no folder: what a relative address means is not known yet.
      if (folder.isEmpty() && !address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        row.verdict = LinkVerdict::NotChecked;
        checked << row;
        continue;
      }
      // The query and the target are not part of the file's name.
      qsizetype cut = address.size();
      for (const QChar mark : {QLatin1Char('#'), QLatin1Char('?')}) {
        const qsizetype at = address.indexOf(mark);
        if (at >= 0) cut = qMin(cut, at);
      }
      row.wholePath = cleanedPath(URL2File(address.left(cut), folder));
      row.verdict = lookup.judgeFile(row.wholePath);
      const qsizetype hash = address.indexOf(QLatin1Char('#'));
      if (row.verdict == LinkVerdict::Ok && hash >= 0 && hash + 1 < address.size() &&
          !reaches(row.wholePath, address.mid(hash + 1)))
        row.verdict = LinkVerdict::TargetNotFound;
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
    case LinkVerdict::NotChecked:
      return QStringLiteral("Not checked: the page is not saved.");
  }
  return QString();
}

bool IsBroken(LinkVerdict verdict) {
  return verdict == LinkVerdict::FileNotFound || verdict == LinkVerdict::TargetNotFound ||
         verdict == LinkVerdict::CaseDiffers;
}

}  // namespace qv
