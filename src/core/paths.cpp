#include "core/paths.h"

#include <QStringList>

namespace qv {

QString AddBackslash(const QString &path, QChar) { return path; }
QString RemoveBackslash(const QString &path, QChar) { return path; }
QString ExtractPath(const QString &path, QChar) { return path; }
QString ExtractPathURL(const QString &url) { return url; }
QString ExtractFilename(const QString &path, QChar) { return path; }
QString ExtractFilenameURL(const QString &url) { return url; }
QString FileExtension(const QString &, QChar) { return {}; }
QString RemoveSuffix(const QString &name, bool) { return name; }
QString ShortFileName(const QString &text, int, QChar) { return text; }
QString File2URL(const QString &target, const QString &, bool, QChar) { return target; }
QString URL2File(const QString &link, const QString &, QChar) { return link; }
bool FileExists(const QString &) { return false; }
bool FolderExists(const QString &) { return false; }
bool CreateFolderPath(const QString &) { return false; }
QString GetTempPath() { return {}; }
QString GetTempFileName() { return {}; }
QString GetShortFileName(const QString &) { return {}; }
QString GetLongFilename(const QString &) { return {}; }
bool RecycleFile(const QString &) { return false; }
bool RunAndWait(const QString &) { return false; }
QStringList SplitCommandLine(const QString &) { return {}; }
QString QuoteArgument(const QString &argument) { return argument; }

}  // namespace qv
