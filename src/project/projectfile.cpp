#include "project/projectfile.h"

#include <QtEndian>

#include "html/cp1252.h"

namespace qv {

namespace {
constexpr char kMagic[] = "QVP02.1";
constexpr int kMagicSize = 7;
constexpr int kMagicAt = 4;
constexpr int kSettingsAt = 12;
constexpr int kFilesAt = 2098;
constexpr int kWidth = ProjectSettings::kTextWidth;
constexpr int kLengthSize = 2;

// UTF-8 of at most limit bytes, stepping back over continuation bytes so that no character is
// cut in half.
QByteArray utf8Within(const QString &text, qsizetype limit) {
  QByteArray bytes = text.toUtf8();
  if (bytes.size() > limit) {
    qsizetype cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80) --cut;
    bytes.truncate(cut);
  }
  return bytes;
}

// A text field: empty (never set) is all zero bytes; anything else is padded with blanks.
QByteArray fieldBytes(const QString &text) {
  if (text.isEmpty()) return QByteArray(kWidth, '\0');
  return utf8Within(text, kWidth).leftJustified(kWidth, ' ');
}

QByteArray reservedBytes(const QByteArray &kept) {
  return kept.isEmpty() ? QByteArray(kWidth, '\0') : kept.left(kWidth).leftJustified(kWidth, '\0');
}

void putInt16(QByteArray &out, qint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

quint16 length16(const char *at) { return qFromLittleEndian<quint16>(at); }
}  // namespace

// Reads the fixed parts in place and walks the file list without copying a path.
class ProjectFileReader {
 public:
  explicit ProjectFileReader(const QByteArray &bytes) : m_bytes(bytes) {}

  std::optional<ProjectFileRead> read() const {
    if (!has(0, 4)) return std::nullopt;
    const qint64 count = qint64(qFromLittleEndian<qint32>(m_bytes.constData())) + 1;
    if (count < 0) return std::nullopt;
    ProjectFileRead content;
    qsizetype filesAt = kMagicAt;
    if (has(kMagicAt, kMagicSize) && m_bytes.mid(kMagicAt, kMagicSize) == QByteArray(kMagic, kMagicSize)) {
      if (!has(0, kFilesAt)) return std::nullopt;
      readSettings(content.settings);
      filesAt = kFilesAt;
    }
    if (!readPaths(filesAt, count, content.files)) return std::nullopt;
    return content;
  }

 private:
  bool has(qsizetype at, qsizetype size) const { return at >= 0 && size >= 0 && at + size <= m_bytes.size(); }
  qint16 int16(qsizetype at) const { return qFromLittleEndian<qint16>(m_bytes.constData() + at); }

  void readSettings(ProjectSettings &s) const {
    qsizetype at = kSettingsAt;
    s.replaceRoot = int16(at);
    at += 2;
    for (QString *field : {&s.rootDir, &s.serverAdd, &s.imageDir, &s.cssDir, &s.indexFile, &s.jsDir}) {
      *field = ProjectSettings::readText(DecodePageBytes(m_bytes.mid(at, kWidth)));
      at += kWidth;
    }
    s.lineDel = int16(at);
    at += 2;
    s.reserved1 = m_bytes.mid(at, kWidth);
    s.reserved2 = m_bytes.mid(at + kWidth, kWidth);
  }

  // False when an entry runs past the end. Every entry takes at least its length, so a count
  // the remaining bytes cannot hold is refused before anything is reserved for it.
  bool readPaths(qsizetype at, qint64 count, ProjectFilePaths &paths) const {
    if (count > (m_bytes.size() - at) / kLengthSize) return false;
    paths.m_bytes = m_bytes;
    paths.m_starts.reserve(static_cast<qsizetype>(count));
    for (qint64 i = 0; i < count; ++i) {
      if (!has(at, kLengthSize)) return false;
      const quint16 length = length16(m_bytes.constData() + at);
      if (!has(at + kLengthSize, length)) return false;
      if (length > 0) paths.m_starts.append(static_cast<qint32>(at));
      at += kLengthSize + length;
    }
    paths.m_starts.squeeze();
    return true;
  }

  const QByteArray &m_bytes;
};

QString ProjectFilePaths::at(qsizetype index) const {
  const qsizetype start = m_starts.at(index);
  return DecodePageBytes(m_bytes.mid(start + kLengthSize, length16(m_bytes.constData() + start)));
}

QStringList ProjectFilePaths::toList() const {
  QStringList list;
  list.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) list << at(i);
  return list;
}

QByteArray WriteProjectFile(const ProjectFileContent &content) {
  const ProjectSettings &s = content.settings;
  QByteArray out;
  char count[4];
  qToLittleEndian<qint32>(static_cast<qint32>(content.files.size() - 1), count);
  out.append(count, 4);
  out.append(kMagic, kMagicSize);
  out.append('\0');
  putInt16(out, s.replaceRoot);
  for (const QString *field : {&s.rootDir, &s.serverAdd, &s.imageDir, &s.cssDir, &s.indexFile, &s.jsDir})
    out += fieldBytes(*field);
  putInt16(out, s.lineDel);
  out += reservedBytes(s.reserved1);
  out += reservedBytes(s.reserved2);
  out.append(2, '\0');
  for (const QString &file : content.files) {
    // A path cannot be longer than a 16-bit length says; no folder on disk comes near it.
    const QByteArray path = utf8Within(file, 0xFFFF);
    putInt16(out, static_cast<qint16>(static_cast<quint16>(path.size())));
    out += path;
  }
  return out;
}

std::optional<ProjectFileRead> ReadProjectFile(const QByteArray &bytes) {
  return ProjectFileReader(bytes).read();
}

}  // namespace qv
