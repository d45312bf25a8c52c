/*
 * Reads and writes the user's help-file list, a sectioned text file with a [main] section holding
 * the count and one numbered section per record. It also answers which file is the default help of
 * a document type. Reading goes through a small parser that keeps the first section and key of
 * each name, and writing builds the whole text before handing it to an atomic write. Relative
 * paths resolve against the program folder, and the manual is recognised by comparing absolute
 * paths with the collection and help file derived from the application paths.
 */
#include "document/helpfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/apppaths.h"

namespace qv {

namespace {

// Sections of a sectioned file by lower-case name, keys by lower-case name; as everywhere in
// these files only the first section of a name and the first line of a key count.
using Section = QHash<QString, QString>;

QHash<QString, Section> readSections(const QString &path) {
  QHash<QString, Section> sections;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return sections;
  QByteArray data = file.readAll();
  // A leading UTF-8 byte order mark would otherwise become part of the first section's name.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  Section *current = nullptr;
  for (const QByteArray &rawLine : data.split('\n')) {
    const QString line = QString::fromUtf8(rawLine).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      if (close < 0) continue;
      const QString name = line.mid(1, close - 1).trimmed().toLower();
      // A repeated section sets current to null, so its keys are skipped up to the next header.
      current = sections.contains(name) ? nullptr : &sections[name];
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines before any section, comments starting with ";" and lines without "=" are dropped.
    if (!current || line.startsWith(QLatin1Char(';')) || eq < 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    if (!current->contains(key)) current->insert(key, line.mid(eq + 1).trimmed());
  }
  return sections;
}

int clampedNumber(const QString &text, int low, int high, bool *ok) {
  bool valid = false;
  // Parsing as 64-bit lets a huge number clamp to high rather than fail; text that is no number
  // gives low with ok false.
  const qlonglong n = text.trimmed().toLongLong(&valid);
  if (ok) *ok = valid;
  if (!valid) return low;
  return int(qBound(qlonglong(low), n, qlonglong(high)));
}

}  // namespace

const QStringList &helpFileTypes() {
  static const QStringList types = {
      QStringLiteral("HTML Files (*.htm;*.html;*.shtml)"),
      QStringLiteral("Active Server Pages (*.asp)"),
      QStringLiteral("XML Files (*.xml;*.xsl)"),
      QStringLiteral("Cascading Style Sheets (*.css)"),
      QStringLiteral("Java Files (*.java)"),
      QStringLiteral("Java Scripts (*.js)"),
      QStringLiteral("Perl Files (*.pl;*.cgi;*.cf)"),
      QStringLiteral("VB (*.bas;*.frm;*.cls;*.ctl;*.dsr;*.pag;*.dob)"),
      QStringLiteral("VBScripts (*.vbs)"),
      QStringLiteral("C/C++ (*.c;*.cpp;*.cxx;*.h;*.hpp;*.hxx)"),
      QStringLiteral("Pascal Files (*.pas;*.pp)"),
      QStringLiteral("SQL (*.sql)"),
      QStringLiteral("Textfiles (*.txt)"),
  };
  return types;
}

QString profileHelpFilesPath() { return appPaths().profileDir + QStringLiteral("helpfiles.ini"); }

QString helpFilesPath() {
  const QString own = profileHelpFilesPath();
  if (QFileInfo::exists(own)) return own;
  return appPaths().programDir + QStringLiteral("config/helpfiles.ini");
}

QVector<HelpFileRecord> ReadHelpFiles(const QString &path) {
  const QHash<QString, Section> sections = readSections(path);
  const int count = clampedNumber(sections.value(QStringLiteral("main")).value(QStringLiteral("count")), 0,
                                  kMaxHelpFiles, nullptr);
  QVector<HelpFileRecord> records;
  for (int i = 1; i <= count; ++i) {
    const auto found = sections.constFind(QString::number(i));
    if (found == sections.cend()) break;
    HelpFileRecord record;
    record.name = found->value(QStringLiteral("name"));
    record.file = found->value(QStringLiteral("file"));
    // A type that is no type is kept out of range, so the record is no one's default; the
    // dialog shows it as the first type.
    bool ok = false;
    // With 13 types, a helpfor of 50 clamps to 13 and -7 to -1, and neither matches a type in
    // FindDefHelp. A missing key reads as "0".
    const int type = clampedNumber(found->value(QStringLiteral("helpfor"), QStringLiteral("0")), -1,
                                   int(helpFileTypes().size()), &ok);
    record.helpFor = ok ? type : 0;
    record.useHelp = clampedNumber(found->value(QStringLiteral("usehelp")), 0, 1, nullptr) != 0;
    records << record;
  }
  return records;
}

bool WriteHelpFiles(const QString &path, const QVector<HelpFileRecord> &records, FileError *error) {
  // Records past 255 are left out, the same cap ReadHelpFiles puts on the count.
  const int count = int(qMin<qsizetype>(records.size(), kMaxHelpFiles));
  // A line break in a value would start a line of its own when read back.
  const auto value = [](const QString &text) {
    QString v = text;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v.toUtf8();
  };
  // Lines end in CR LF; readSections splits on LF and trims the CR away.
  QByteArray text = "[main]\r\ncount=" + QByteArray::number(count) + "\r\n";
  for (int i = 0; i < count; ++i) {
    const HelpFileRecord &r = records.at(i);
    text += "[" + QByteArray::number(i + 1) + "]\r\n";
    text += "name=" + value(r.name) + "\r\n";
    text += "file=" + value(r.file) + "\r\n";
    text += "helpfor=" + QByteArray::number(r.helpFor) + "\r\n";
    text += QByteArray("usehelp=") + (r.useHelp ? "1" : "0") + "\r\n";
  }
  return WriteFileAtomically(path, text, error);
}

QString FindDefHelp(const QVector<HelpFileRecord> &records, int type) {
  // Checked again here because a helpFor read from a file can sit just outside the list.
  if (type < 0 || type >= helpFileTypes().size()) return QString();
  for (const HelpFileRecord &r : records)
    if (r.useHelp && r.helpFor == type) return r.file;
  return QString();
}

QString FindDefHelp(int type) { return FindDefHelp(ReadHelpFiles(helpFilesPath()), type); }

QString ResolveHelpFile(const QString &file) {
  // Empty stays empty; joined to the program folder it would otherwise name the folder itself.
  if (file.isEmpty() || QDir::isAbsolutePath(file)) return file;
  return QDir::cleanPath(appPaths().programDir + file);
}

QString manualCollectionPath() {
  return appPaths().helpFile.isEmpty() ? appPaths().programDir + QStringLiteral("help/quorvel.qhc")
                                       : appPaths().helpFile;
}

QString manualHelpPath() {
  const QFileInfo collection(manualCollectionPath());
  // Same folder and complete base name with the suffix swapped, so help/quorvel.qhc gives
  // help/quorvel.qch.
  return collection.path() + QLatin1Char('/') + collection.completeBaseName() + QStringLiteral(".qch");
}

HelpFileKind helpFileKind(const QString &resolvedPath) {
  const QString suffix = QFileInfo(resolvedPath).suffix().toLower();
  // A .hlp is known by suffix alone; the manual is matched by absolute path against both the
  // collection and the .qch.
  if (suffix == QLatin1String("hlp")) return HelpFileKind::WindowsHelp;
  const QString canonical = QFileInfo(resolvedPath).absoluteFilePath();
  for (const QString &manual : {manualCollectionPath(), manualHelpPath()})
    if (canonical == QFileInfo(manual).absoluteFilePath()) return HelpFileKind::Manual;
  return HelpFileKind::Other;
}

}  // namespace qv
