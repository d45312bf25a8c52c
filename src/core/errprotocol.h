#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/errorreport.h"

namespace qv {

// The operating system block of an error protocol.
struct SystemInfo {
  QString platform;     // e.g. "Linux"
  QString version;      // major.minor of the kernel
  long build = 0;       // the kernel's patch level
  QString servicePack;  // the distribution's name
  QString language;     // the user's locale language
  QString sysLanguage;  // the system's language
};

// Where a protocol takes its system block from; tests fix it. Installs the source and
// returns the one it replaces; an empty source means the real system.
using SystemInfoSource = std::function<SystemInfo()>;
SystemInfoSource setSystemInfoSource(SystemInfoSource source);

SystemInfo currentSystemInfo();

// "Quorvel (english)   V. " and the version: what a report shows when nobody set a line.
QString defaultProgInfo();

// The five titles of a failure's description and their values, in protocol order.
QStringList errorTitles();
QStringList errorValues(const ErrorInfo &info);

// The protocol of one failure; every line ends with CR LF.
QString errorProtocolText(const QString &progInfo, const ErrorInfo &info, const QDateTime &when,
                          const SystemInfo &system);

// The same at the program clock's time, with the installed system block.
QString errorProtocolText(const QString &progInfo, const ErrorInfo &info);

// The printer lines of a protocol: lines longer than 73 columns continue on lines that begin
// with 20 blanks, breaking only at blanks; an empty line prints as one blank.
QStringList errorProtocolPrintLines(const QString &protocol);

// The executable's base name the protocol files are named after; tests set their own.
QString executableBaseName();
void setExecutableBaseName(const QString &name);

// Program folder + executable base name + extension (".ept", ".err").
QString errorProtocolFile(const QString &extension);

// Appends a protocol and an empty line to the ".ept" file; false when it cannot be written.
bool appendErrorProtocol(const QString &protocol);

// Appends a note of something the program got past on its own (a damaged file it skipped) as a
// protocol of its own, with the default program line; false when it cannot be written.
bool noteInErrorProtocol(const QString &module, const QString &procedure, const QString &description);

// Replaces the file at path with the protocol; false when it cannot be written.
bool saveErrorProtocol(const QString &path, const QString &protocol);

}  // namespace qv
