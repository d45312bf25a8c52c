/*
 * Writes and reads the recovery file format: a magic first line, "key=value" header lines, an
 * empty line, then the document text as raw bytes. RecoveryFileBytes writes the fields in a fixed
 * order, with names percent-encoded. ReadRecoveryFile checks the magic, reads the header fields in
 * any order and requires the needed ones. It also checks that the text matches the stated length
 * and is UTF-8 before it returns the entry.
 */
#include "document/recoveryfile.h"

#include <QList>

namespace qv {

namespace {

const QByteArray kMagic = QByteArrayLiteral("Quorvel recovery 1");
// Far more than any name needs; a file without its empty line that soon is not ours.
constexpr qsizetype kHeaderLimit = 64 * 1024;

// Names may hold line breaks and "=" (a path on this system may hold anything but NUL).
QByteArray encodeValue(const QString &value) { return value.toUtf8().toPercentEncoding(" /()[]-_.,~"); }

// Values not listed in the switch fall through to "utf-8", the same name as Utf8.
QByteArray encodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8Bom:
      return QByteArrayLiteral("utf-8-bom");
    case TextEncoding::Windows1252:
      return QByteArrayLiteral("windows-1252");
    case TextEncoding::Utf8:
      break;
  }
  return QByteArrayLiteral("utf-8");
}

// Inverts encodingName by trying each encoding in turn; any name the writer never produces gives
// nothing.
std::optional<TextEncoding> encodingFrom(const QByteArray &name) {
  for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Windows1252})
    if (encodingName(e) == name) return e;
  return std::nullopt;
}

// Stores the reason only when the caller passed a place for it, and yields the empty result so
// callers can return it directly.
std::optional<RecoveryEntry> damaged(QString *problem, const QString &why) {
  if (problem) *problem = why;
  return std::nullopt;
}

}  // namespace

QByteArray RecoveryFileBytes(const RecoveryEntry &entry) {
  QByteArray out;
  out.reserve(entry.text.size() + 512);
  out += kMagic + '\n';
  out += "name=" + encodeValue(entry.name) + '\n';
  out += QByteArray("untitled=") + (entry.untitled ? '1' : '0') + '\n';
  out += "extension=" + encodeValue(entry.extension) + '\n';
  out += "encoding=" + encodingName(entry.encoding) + '\n';
  // Stored in UTC with milliseconds, so reading it back gives the same instant whatever the local
  // time zone.
  out += "time=" + entry.time.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
  out += "length=" + QByteArray::number(entry.text.size()) + '\n';
  out += '\n';
  out += entry.text;
  return out;
}

std::optional<RecoveryEntry> ReadRecoveryFile(const QByteArray &bytes, QString *problem, bool headerOnly) {
  // Names and extensions are percent-encoded, so no header value holds a line break and the first
  // "\n\n" is the header's end even when the text itself has empty lines.
  const qsizetype headerEnd = bytes.indexOf("\n\n");
  if (!bytes.startsWith(kMagic + '\n') || headerEnd < 0 || headerEnd > kHeaderLimit)
    return damaged(problem, QStringLiteral("not a recovery file"));
  RecoveryEntry entry;
  bool haveName = false, haveUntitled = false, haveEncoding = false, haveTime = false;
  qint64 length = -1;
  const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
  // Starts at 1 to skip the magic line; when a key appears twice, its last value wins.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray &line = lines.at(i);
    const qsizetype eq = line.indexOf('=');
    // eq of zero is an empty key, and below zero there is no "=" at all.
    if (eq <= 0) return damaged(problem, QStringLiteral("a header line without a value"));
    const QByteArray key = line.left(eq);
    const QByteArray value = line.mid(eq + 1);
    if (key == "name") {
      entry.name = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
      haveName = true;
    } else if (key == "untitled") {
      if (value != "0" && value != "1") return damaged(problem, QStringLiteral("a bad untitled flag"));
      entry.untitled = value == "1";
      haveUntitled = true;
    } else if (key == "extension") {
      entry.extension = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    } else if (key == "encoding") {
      const std::optional<TextEncoding> encoding = encodingFrom(value);
      if (!encoding) return damaged(problem, QStringLiteral("an unknown encoding"));
      entry.encoding = *encoding;
      haveEncoding = true;
    } else if (key == "time") {
      entry.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
      if (!entry.time.isValid() || entry.time.date().year() < 1 || entry.time.date().year() > 9999)
        return damaged(problem, QStringLiteral("a bad time"));
      haveTime = true;
    } else if (key == "length") {
      bool ok = false;
      length = value.toLongLong(&ok);
      // toLongLong accepts a leading "+", which the writer never puts there, so it is refused as
      // well.
      if (!ok || length < 0 || value.startsWith('+')) return damaged(problem, QStringLiteral("a bad length"));
    }
    // A key this version does not know is left for a later one.
  }
  // extension is optional; name must be present and not empty.
  if (!haveName || !haveUntitled || !haveEncoding || !haveTime || length < 0 || entry.name.isEmpty())
    return damaged(problem, QStringLiteral("a missing header field"));
  const qsizetype textStart = headerEnd + 2;
  if (bytes.size() - textStart != length)
    return damaged(problem, QStringLiteral("the text is %1 bytes long, the header says %2")
                                .arg(bytes.size() - textStart)
                                .arg(length));
  // Checked even with headerOnly, so an entry that is listed can also be read whole.
  if (!IsValidUtf8(bytes.constData() + textStart, bytes.size() - textStart))
    return damaged(problem, QStringLiteral("the text is not UTF-8"));
  if (!headerOnly) entry.text = bytes.mid(textStart);
  return entry;
}

}  // namespace qv
