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

// A text field: empty (never set) is all zero bytes; anything else is padded with blanks.
QByteArray fieldBytes(const QString &text) {
  if (text.isEmpty()) return QByteArray(kWidth, '\0');
  QByteArray bytes = text.toUtf8();
  if (bytes.size() > kWidth) {
    qsizetype cut = kWidth;
    // Step back over UTF-8 continuation bytes so no character is cut in half.
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80) --cut;
    bytes.truncate(cut);
  }
  return bytes.leftJustified(kWidth, ' ');
}

QByteArray reservedBytes(const QByteArray &kept) {
  return kept.isEmpty() ? QByteArray(kWidth, '\0') : kept.left(kWidth).leftJustified(kWidth, '\0');
}

void putInt16(QByteArray &out, qint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

class Reader {
 public:
  explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}
  bool has(qsizetype at, qsizetype size) const { return at >= 0 && size >= 0 && at + size <= m_bytes.size(); }
  qint16 int16(qsizetype at) const { return qFromLittleEndian<qint16>(m_bytes.constData() + at); }
  qint32 int32(qsizetype at) const { return qFromLittleEndian<qint32>(m_bytes.constData() + at); }
  QByteArray raw(qsizetype at, qsizetype size) const { return m_bytes.mid(at, size); }
  QString text(qsizetype at, qsizetype size) const { return DecodePageBytes(raw(at, size)); }

 private:
  const QByteArray &m_bytes;
};

// The file list starting at `at`; false when an entry runs past the end.
bool readFiles(const Reader &in, qsizetype at, qint64 count, QStringList &files) {
  for (qint64 i = 0; i < count; ++i) {
    if (!in.has(at, 2)) return false;
    const quint16 length = static_cast<quint16>(in.int16(at));
    at += 2;
    if (!in.has(at, length)) return false;
    files << in.text(at, length);
    at += length;
  }
  return true;
}
}  // namespace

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
    const QByteArray path = file.toUtf8().left(0xFFFF);
    putInt16(out, static_cast<qint16>(static_cast<quint16>(path.size())));
    out += path;
  }
  return out;
}

std::optional<ProjectFileContent> ReadProjectFile(const QByteArray &bytes) {
  const Reader in(bytes);
  if (!in.has(0, 4)) return std::nullopt;
  const qint64 count = qint64(in.int32(0)) + 1;
  if (count < 0) return std::nullopt;
  ProjectFileContent content;
  qsizetype filesAt = kMagicAt;
  if (in.has(kMagicAt, kMagicSize) && in.raw(kMagicAt, kMagicSize) == QByteArray(kMagic, kMagicSize)) {
    if (!in.has(0, kFilesAt)) return std::nullopt;
    ProjectSettings &s = content.settings;
    qsizetype at = kSettingsAt;
    s.replaceRoot = in.int16(at);
    at += 2;
    for (QString *field : {&s.rootDir, &s.serverAdd, &s.imageDir, &s.cssDir, &s.indexFile, &s.jsDir}) {
      *field = ProjectSettings::readText(in.text(at, kWidth));
      at += kWidth;
    }
    s.lineDel = in.int16(at);
    at += 2;
    s.reserved1 = in.raw(at, kWidth);
    s.reserved2 = in.raw(at + kWidth, kWidth);
    filesAt = kFilesAt;
  }
  if (!readFiles(in, filesAt, count, content.files)) return std::nullopt;
  return content;
}

}  // namespace qv
