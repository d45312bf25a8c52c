/*
 * Decides where a closed document's editing time is logged, formats the record and appends it.
 * Callers read EditLogSettings once, pass them with the file name and caption to EditLogFile,
 * build the text with EditLogRecord and append it with AppendEditLog; the functions keep no state
 * between calls.
 */
#include "document/editlog.h"

#include <QFile>
#include <QTime>
#include <cerrno>

#include "core/paths.h"
#include "core/settingkeys.h"

namespace qv {

EditLogSettings EditLogSettings::read(const QString &iniFile) {
  EditLogSettings s;
  s.defaultFolder = keys::defaultLogFolder();
  // toInt gives 0 for empty or non-numeric text, so a missing or unreadable option means the
  // shared file.
  s.option = keys::LogOption.readFrom(iniFile).trimmed().toInt();
  s.sharedFile = keys::LogFile.readFromOr(iniFile, keys::defaultLogFile());
  s.docFolder = keys::LogInDocumentFolder.readFrom(iniFile).trimmed().toInt() != 0;
  s.folder = keys::LogFolder.readFromOr(iniFile, s.defaultFolder);
  s.prefix = keys::LogPrefix.readFrom(iniFile);
  return s;
}

QString EditLogFile(const EditLogSettings &settings, const QString &filename, const QString &caption) {
  if (settings.option == 0) return settings.sharedFile;
  QString folder;
  // A never-saved document has no folder of its own, so the document-folder setting falls back to
  // the default folder.
  if (settings.docFolder && !filename.isEmpty())
    folder = ExtractPath(filename);
  else if (settings.docFolder)
    folder = settings.defaultFolder;
  else
    folder = settings.folder;
  folder = AddBackslash(folder);
  if (filename.isEmpty()) return folder + caption + QStringLiteral(".txt");
  const QString name = ExtractFilename(filename);
  // A name without a dot gets one, so with prefix "log_" the document "notes" logs to
  // "log_notes.txt".
  const QString stem = name.contains(QLatin1Char('.')) ? RemoveSuffix(name, false) : name + QLatin1Char('.');
  return folder + settings.prefix + stem + QStringLiteral("txt");
}

QString EditLogRecord(bool sharedFile, const QString &name, const QDateTime &created, const QDateTime &closed,
                      qint64 elapsedMs, const QLocale &locale) {
  // Rounded to the nearest second: 1499 ms gives 1 s, 1500 ms gives 2 s.
  const qint64 seconds = (elapsedMs + 500) / 1000;
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QLatin1Char('t'));  // an elapsed time has no time zone
  // The time of day wraps after 24 hours, so 90000 s shows as one hour.
  const QString elapsed =
      locale.toString(QTime(0, 0).addSecs(static_cast<int>(seconds % 86400)), timeFormat.trimmed());
  const QString crlf = QStringLiteral("\r\n");
  return (sharedFile ? QStringLiteral("File: ") : QStringLiteral("File:")) + name + crlf +
         QStringLiteral("\tStarttime: ") + locale.toString(created, QLocale::ShortFormat) + crlf +
         QStringLiteral("\tEndtime: ") + locale.toString(closed, QLocale::ShortFormat) + crlf +
         QStringLiteral("\tEdittime: ") + elapsed + crlf;
}

bool AppendEditLog(const QString &file, const QString &record, FileError *error) {
  QFile out(file);
  // Cleared first so that a value left by an earlier call is not reported; when errno stays 0, the
  // QFile error code is used instead.
  errno = 0;
  const QByteArray bytes = record.toUtf8();
  if (out.open(QIODevice::WriteOnly | QIODevice::Append) && out.write(bytes) == bytes.size() && out.flush())
    return true;
  if (error) *error = {errno != 0 ? errno : static_cast<int>(out.error()), out.errorString()};
  return false;
}

}  // namespace qv
