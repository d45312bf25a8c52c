#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

#include "core/processrunner.h"

namespace qv {

namespace {

const QString kFileScheme = QStringLiteral("file:///");

// Drive letters belong to the backslash notation only; with '/' every absolute path shares
// the one root.
bool hasDrive(const QString &path, QChar sep) {
  return sep == QLatin1Char('\\') && path.size() >= 2 && path.at(1) == QLatin1Char(':') &&
         path.at(0).isLetter();
}

// How many leading components name the root of path: the drive, the "\\server\share" of a
// network path, the empty component before a leading separator; 0 for a relative path.
int rootComponents(const QString &path, QChar sep) {
  if (hasDrive(path, sep)) return 1;
  if (path.startsWith(QString(2, sep))) return 4;
  if (path.startsWith(sep)) return 1;
  return 0;
}

// The relative path from folder to target in the separator's notation, or false when the
// two do not share a root (another drive, another server, an absolute and a relative path).
bool relativePath(const QString &folder, const QString &target, QChar sep, QString *out) {
  const int root = rootComponents(folder, sep);
  if (root != rootComponents(target, sep)) return false;
  // Backslash paths come from a file system that ignores case; '/' paths do not.
  const Qt::CaseSensitivity cs = sep == QLatin1Char('\\') ? Qt::CaseInsensitive : Qt::CaseSensitive;

  QStringList from = folder.split(sep);
  if (!from.isEmpty() && from.last().isEmpty()) from.removeLast();
  const QStringList to = target.split(sep);
  if (from.size() < root || to.size() < root) return false;

  int common = 0;
  while (common < from.size() && common < to.size() && from.at(common).compare(to.at(common), cs) == 0)
    ++common;
  if (common < root) return false;

  const int ups = from.size() - common;
  const QString rest = to.mid(common).join(sep);
  if (ups == 0) {
    *out = QLatin1Char('.') + sep + rest;
  } else {
    QString up;
    for (int i = 0; i < ups; ++i) up += QStringLiteral("..") + sep;
    *out = up + rest;
  }
  return true;
}

// "http:", "mailto:" and the like: two characters or more before the colon, so a drive
// letter is not taken for one.
bool hasScheme(const QString &text) {
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon < 2 || !text.at(0).isLetter()) return false;
  for (qsizetype i = 1; i < colon; ++i) {
    const QChar c = text.at(i);
    if (!c.isLetterOrNumber() && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.'))
      return false;
  }
  return true;
}

// A relative path or an address goes into the page as the user wrote it; only the
// separators of a path become the ones links use.
QString asWritten(const QString &text) {
  if (hasScheme(text) || text.startsWith(QLatin1Char('#'))) return text;
  return QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool hasWildcard(const QString &name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

}  // namespace

QString AddBackslash(const QString &path, QChar sep) {
  if (path.endsWith(sep)) return path;
  return path + sep;
}

QString RemoveBackslash(const QString &path, QChar sep) {
  if (path.endsWith(sep)) return path.left(path.size() - 1);
  return path;
}

QString ExtractPath(const QString &path, QChar sep) { return path.left(path.lastIndexOf(sep) + 1); }

QString ExtractPathURL(const QString &url) { return ExtractPath(url, QLatin1Char('/')); }

QString ExtractFilename(const QString &path, QChar sep) { return path.mid(path.lastIndexOf(sep) + 1); }

QString ExtractFilenameURL(const QString &url) { return ExtractFilename(url, QLatin1Char('/')); }

QString FileExtension(const QString &path, QChar sep) {
  const QString name = ExtractFilename(path, sep);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {};
  return name.mid(dot + 1);
}

QString RemoveSuffix(const QString &name, bool dropDot) {
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return name;
  return name.left(dropDot ? dot : dot + 1);
}

QString ShortFileName(const QString &text, int maxLen, QChar sep) {
  const int length = text.size();
  if (maxLen >= length) return text;
  const int keep = maxLen - 6;
  const QString head = text.left(3) + QStringLiteral("...");
  if (keep < 0) return head;
  const int cut = text.indexOf(sep, length - keep - 1);
  if (cut >= 0) return head + text.mid(cut);
  return head + text.right(keep);
}

QString File2URL(const QString &target, const QString &fromFile, bool filePrefix, QChar sep) {
  if (!target.isEmpty() && rootComponents(target, sep) == 0) return asWritten(target);
  QString result;
  if (fromFile.isEmpty() || !relativePath(ExtractPath(fromFile, sep), target, sep, &result)) {
    result = target;
    if (filePrefix) {
      // "file:///" already holds the slash of the root; a second one would make a host part.
      if (result.startsWith(sep)) result.remove(0, 1);
      result = kFileScheme + result.replace(QLatin1Char(':'), QLatin1Char('|'));
    } else {
      result.replace(QLatin1Char(':'), QLatin1Char('|'));
    }
  }
  if (result.startsWith(sep)) result.remove(0, 1);
  result.replace(sep, QLatin1Char('/'));
  result.replace(QLatin1Char(' '), QStringLiteral("%20"));
  return result;
}

QString FieldAddress(const QString &typed, const QString &fromFile, bool lowerCaseFiles, QChar sep) {
  const QString path = typed.trimmed();
  if (path.isEmpty()) return QString();
  if (rootComponents(path, sep) == 0) return asWritten(path);
  const QString address = File2URL(path, fromFile, true, sep);
  return lowerCaseFiles ? address.toLower() : address;
}

bool LeavesFolder(const QString &address) { return address.startsWith(QLatin1String("../")); }

QString URL2File(const QString &link, const QString &baseFolder, QChar sep) {
  QString path = link;
  if (path.startsWith(kFileScheme)) {
    path.remove(0, kFileScheme.size());
    // Without drives a file URL always names an absolute path.
    if (sep == QLatin1Char('/') && !path.startsWith(sep)) path.prepend(sep);
  } else if (!baseFolder.isEmpty()) {
    QString base = baseFolder;
    const QString up = QStringLiteral("../");
    while (path.startsWith(up)) {
      path.remove(0, up.size());
      base = ExtractPath(RemoveBackslash(base, sep), sep);
    }
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
    path = AddBackslash(base, sep) + path;
  }
  path.replace(QLatin1Char('/'), sep);
  path.replace(QLatin1Char('|'), QLatin1Char(':'));
  path.replace(QStringLiteral("%20"), QStringLiteral(" "));
  return path;
}

bool FileExists(const QString &path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (info.exists()) return !info.isDir();
  const QString name = ExtractFilename(path);
  if (!hasWildcard(name)) return false;
  const QString folder = ExtractPath(path);
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  const QFileInfoList matches = dir.entryInfoList(
      {name}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
      QDir::Name);
  return !matches.isEmpty() && !matches.first().isDir();
}

bool FolderExists(const QString &path) {
  QString folder = RemoveBackslash(path);
  // The root keeps its only separator: without it nothing would be left to look at.
  if (folder.isEmpty()) folder = path;
  if (folder.isEmpty()) return false;
  return QFileInfo(folder).isDir();
}

bool CreateFolderPath(const QString &folder) {
  if (folder.isEmpty()) return false;
  return QDir().mkpath(AddBackslash(folder));
}

QString GetTempPath() { return AddBackslash(QDir::tempPath()); }

QString GetTempFileName() {
  QString prefix;
  if (QCoreApplication::instance())
    prefix = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(3);
  if (prefix.isEmpty()) prefix = QStringLiteral("tmp");
  const QString folder = GetTempPath();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const quint32 number = QRandomGenerator::global()->generate();
    const QString path = folder + prefix + QString::number(number, 16).toUpper() + QStringLiteral(".TMP");
    QFile file(path);
    // NewOnly refuses a name that exists, so a planted link is never followed.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      return path;
    if (!QFileInfo::exists(path)) break;  // the folder itself refuses new files
  }
  return {};
}

QString GetShortFileName(const QString &path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return {};
  return path;
}

QString GetLongFilename(const QString &path) {
  // Names are looked up as spelled here, so an existing path is already its stored spelling.
  return GetShortFileName(path);
}

bool RecycleFile(const QString &path) {
  if (path.isEmpty()) return false;
  return QFile::moveToTrash(path);
}

bool RunAndWait(const QString &commandLine) {
  QStringList arguments = SplitCommandLine(commandLine);
  if (arguments.isEmpty() || arguments.first().isEmpty()) return false;
  const QString program = arguments.takeFirst();
  return processRunner().runAndWait(program, arguments);
}

QStringList SplitCommandLine(const QString &commandLine) {
  QStringList result;
  QString current;
  bool inArgument = false;
  bool quoted = false;
  for (int i = 0; i < commandLine.size(); ++i) {
    const QChar c = commandLine.at(i);
    if (c == QLatin1Char('"')) {
      inArgument = true;
      // Inside quotes a doubled quote stands for one literal quote.
      if (quoted && i + 1 < commandLine.size() && commandLine.at(i + 1) == QLatin1Char('"')) {
        current += c;
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (isBlank(c) && !quoted) {
      if (inArgument) result << current;
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) result << current;
  return result;
}

QString QuoteArgument(const QString &argument) {
  const bool needsQuotes = argument.isEmpty() || std::any_of(argument.begin(), argument.end(), [](QChar c) {
                             return isBlank(c) || c == QLatin1Char('"');
                           });
  if (!needsQuotes) return argument;
  QString quoted = argument;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace qv
