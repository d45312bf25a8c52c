#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/fileio.h"

namespace qv {

// One help file the user registered: its menu caption, its path, the file type it may be the
// default help of, and whether it is.
struct HelpFileRecord {
  QString name;
  QString file;
  int helpFor = 0;
  bool useHelp = false;

  bool operator==(const HelpFileRecord &o) const {
    return name == o.name && file == o.file && helpFor == o.helpFor && useHelp == o.useHelp;
  }
};

inline constexpr int kMaxHelpFiles = 255;

// The file types a help file can be the default help of, in the order of the dialog's list;
// a document's help type indexes it.
const QStringList &helpFileTypes();

// "helpfiles.ini" in the profile, which the dialog writes.
QString profileHelpFilesPath();
// The list in force: the profile's, or while the user has none, the one the program ships in
// its "config" folder.
QString helpFilesPath();

// The records of a list file in order. The count is held to 0–255 and the list ends at the first
// record whose section is missing, so a damaged file gives the records before the damage.
QVector<HelpFileRecord> ReadHelpFiles(const QString &path);
// Writes the whole list at once: a failure on the way leaves the old file as it was.
bool WriteHelpFiles(const QString &path, const QVector<HelpFileRecord> &records, FileError *error);

// The file of the first record that is the default help of the type; "" when none is. A type
// outside the list has no default.
QString FindDefHelp(const QVector<HelpFileRecord> &records, int type);
QString FindDefHelp(int type);

// A relative path in the list is taken from the program folder, so the shipped list can name
// the manual wherever the program is.
QString ResolveHelpFile(const QString &file);

// How a help file is shown: the program's own manual in its help window, a Windows help file
// that cannot be shown here, or anything else through the desktop.
enum class HelpFileKind { Manual, WindowsHelp, Other };
HelpFileKind helpFileKind(const QString &resolvedPath);

// The program's manual: the help collection and the compressed help file beside it.
QString manualCollectionPath();
QString manualHelpPath();

}  // namespace qv
