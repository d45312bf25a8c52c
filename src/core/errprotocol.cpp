/*
 * Builds the text of an error protocol for one failure, lays it out for printing, and stores it in
 * a file named after the executable. errorProtocolText puts the program line, five title/value
 * pairs, the time and a system block into CR LF lines between rules. Its two-argument form takes
 * the time from the program clock and the system block from the installed source, or from
 * currentSystemInfo when none is installed. Function-local statics hold that source and the
 * base-name override, so the setters affect every later call.
 */
#include "core/errprotocol.h"

#include <sys/utsname.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <utility>

#include "core/apppaths.h"
#include "core/clock.h"
#include "core/fileio.h"
#include "core/helpers.h"
#include "core/version.h"

namespace qv {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kIndent(10, QLatin1Char(' '));
const QString kRule(70, QLatin1Char('-'));
constexpr int kPrintColumns = 73;
constexpr int kContinuationIndent = 20;

// An empty source here makes the two-argument errorProtocolText fall back to currentSystemInfo.
SystemInfoSource &systemSlot() {
  static SystemInfoSource source;
  return source;
}

// Stays empty until setExecutableBaseName is called, and executableBaseName then uses the
// application's file name.
QString &baseNameSlot() {
  static QString name;
  return name;
}

// A value that breaks its line would spoil the layout, so line breaks become blanks.
QString oneLine(QString text) {
  // The CR LF pair goes first so that it becomes one blank rather than two.
  text.replace(kCrLf, QStringLiteral(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// A protocol already ends with CR LF, so this second one leaves an empty line after it in the
// file.
QByteArray fileBytes(const QString &protocol) { return (protocol + kCrLf).toUtf8(); }
}  // namespace

SystemInfoSource setSystemInfoSource(SystemInfoSource source) {
  // The replaced source comes back so a caller can reinstall it afterwards.
  return std::exchange(systemSlot(), std::move(source));
}

SystemInfo currentSystemInfo() {
  SystemInfo info;
  struct utsname names {};
  if (uname(&names) == 0) {
    info.platform = QString::fromLocal8Bit(names.sysname);
    // "6.1.0-18-amd64": major.minor is the version, the third number the build.
    const QStringList parts = QString::fromLocal8Bit(names.release).split(QLatin1Char('.'));
    // value() gives an empty string for a missing part, so a release of "6" yields "6.".
    info.version = parts.value(0) + QLatin1Char('.') + parts.value(1);
    // Only the leading digits of the third part count: "0-18-amd64" gives 0 and "15-arch1" gives
    // 15.
    QString patch = parts.value(2);
    int digits = 0;
    while (digits < patch.size() && patch.at(digits).isDigit()) ++digits;
    // Masked to 16 bits, so 70000 would be stored as 4464.
    info.build = patch.left(digits).toLong() & 0xFFFF;
  } else {
    // Without uname the build stays 0.
    info.platform = QSysInfo::kernelType();
    info.version = QSysInfo::kernelVersion();
  }
  info.servicePack = QSysInfo::prettyProductName();
  info.language = GetUserLocaleLanguage();
  info.sysLanguage = GetSystemLanguage();
  return info;
}

QString defaultProgInfo() {
  return QStringLiteral("Quorvel") + QStringLiteral(" (english) ") + QStringLiteral("  V. ") +
         QString::fromUtf8(kVersion);
}

QStringList errorTitles() {
  return {QStringLiteral("Error-Nr:"), QStringLiteral("Modul:"), QStringLiteral("Procedure:"),
          QStringLiteral("Last DLL Error:"), QStringLiteral("Source:")};
}

QStringList errorValues(const ErrorInfo &info) {
  return {QString::number(info.number) + QStringLiteral(" (") + info.description + QLatin1Char(')'),
          info.module, info.procedure, QString::number(info.lastError), info.source};
}

QString errorProtocolText(const QString &progInfo, const ErrorInfo &info, const QDateTime &when,
                          const SystemInfo &system) {
  QStringList lines;
  lines << kRule << QStringLiteral("E R R O R P R O T O C O L") << kRule;
  lines << QStringLiteral("PROGRAM-INFO:") << kIndent + oneLine(progInfo) << kRule;
  lines << QStringLiteral("ERRORDESCRIPTION:");
  const QStringList titles = errorTitles();
  const QStringList values = errorValues(info);
  for (int i = 0; i < titles.size(); ++i)
    lines << kIndent + titles.at(i) + QLatin1Char('\t') + oneLine(values.at(i));
  lines << kIndent + QStringLiteral("Date/Time:\t") + when.date().toString(QStringLiteral("MM-dd-yyyy")) +
               QStringLiteral(" / ") + when.time().toString(QStringLiteral("HH:mm:ss"));
  lines << kRule << QStringLiteral("SYSTEMINFO:");
  lines << kIndent + QStringLiteral("Platform:\t") + oneLine(system.platform);
  lines << kIndent + QStringLiteral("Version:\t") + oneLine(system.version);
  // Masked again because an installed source may report any build value.
  lines << kIndent + QStringLiteral("Build:\t") + QString::number(system.build & 0xFFFF) +
               QStringLiteral("   ") + oneLine(system.servicePack);
  lines << kIndent + QStringLiteral("Language:\t") + oneLine(system.language);
  lines << kIndent + QStringLiteral("Syslang:\t") + oneLine(system.sysLanguage);
  lines << kRule;
  // join puts no break after the last line, so this final CR LF makes every line end with one.
  return lines.join(kCrLf) + kCrLf;
}

QString errorProtocolText(const QString &progInfo, const ErrorInfo &info) {
  const SystemInfoSource &source = systemSlot();
  return errorProtocolText(progInfo, info, CurrentDateTime(), source ? source() : currentSystemInfo());
}

QStringList errorProtocolPrintLines(const QString &protocol) {
  QStringList printed;
  // The added CR LF lets the loop take the last line as well, and a protocol ending in CR LF
  // leaves one empty line at the end.
  QString text = protocol + kCrLf;
  for (int end = text.indexOf(kCrLf); end >= 0; end = text.indexOf(kCrLf)) {
    // The added blank makes the last word end in a blank too, so every word is found by the blank
    // search and an empty line prints as one blank.
    QString rest = text.left(end) + QLatin1Char(' ');
    text = text.mid(end + kCrLf.size());
    QString output;
    int column = 0;
    for (int blank = rest.indexOf(QLatin1Char(' ')); blank >= 0; blank = rest.indexOf(QLatin1Char(' '))) {
      const int length = blank + 1;  // the word with its blank
      const QString word = rest.left(length);
      rest = rest.mid(length);
      column += length;
      // A word that would pass column 73 starts a continuation line, but only when something is
      // already on the current line, so a single over-long word is still printed whole.
      if (column > kPrintColumns) {
        if (!output.isEmpty()) {
          printed << output;
          output = QString(kContinuationIndent, QLatin1Char(' '));
        }
        column = length;
      }
      output += word;
    }
    if (!output.isEmpty()) printed << output;
  }
  return printed;
}

QString executableBaseName() {
  if (!baseNameSlot().isEmpty()) return baseNameSlot();
  // Executables here carry no extension, so the whole file name is the base name.
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void setExecutableBaseName(const QString &name) { baseNameSlot() = name; }

QString errorProtocolFile(const QString &extension) {
  return appPaths().logDir() + executableBaseName() + extension;
}

bool appendErrorProtocol(const QString &protocol) {
  QFile file(errorProtocolFile(QStringLiteral(".ept")));
  // Append mode keeps earlier protocols and creates the file when it is missing.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QByteArray bytes = fileBytes(protocol);
  // A short write counts as failure.
  return file.write(bytes) == bytes.size();
}

bool noteInErrorProtocol(const QString &module, const QString &procedure, const QString &description) {
  ErrorInfo info;
  info.module = module;
  info.procedure = procedure;
  info.description = description;
  return appendErrorProtocol(errorProtocolText(defaultProgInfo(), info));
}

bool saveErrorProtocol(const QString &path, const QString &protocol) {
  // The reason for a failure is dropped, and the caller only learns whether the write worked.
  return WriteFileAtomically(path, fileBytes(protocol), nullptr);
}

}  // namespace qv
