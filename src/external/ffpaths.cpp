/*
 * Reads and writes the saved folder list. ParseSearchFolders walks the bytes with Reader, whose
 * reads require that has() has first confirmed enough bytes remain, and SearchFoldersBytes builds
 * the same layout back. ReadSearchFolders and WriteSearchFolders wrap both around the file. A
 * missing file reads as an empty list, and an empty list leaves no file behind.
 */
#include "external/ffpaths.h"

#include <QFile>
#include <QtEndian>

#include "core/fileio.h"

namespace qv {

namespace {
// The file holds a handful of folders; anything far larger is not ours and is not read whole.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// Two bytes of length plus two bytes of flag, the least room an entry can take.
constexpr int kEntryOverhead = 4;

class Reader {
 public:
  explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}
  // A negative count is refused, so a checked read never moves the cursor backwards.
  bool has(qsizetype count) const { return count >= 0 && m_bytes.size() - m_at >= count; }
  bool atEnd() const { return m_at == m_bytes.size(); }
  qsizetype left() const { return m_bytes.size() - m_at; }
  qint32 int32() { return take<qint32>(); }
  quint16 uint16() { return take<quint16>(); }
  qint16 int16() { return take<qint16>(); }
  QByteArray bytes(qsizetype count) {
    const QByteArray part = m_bytes.mid(m_at, count);
    m_at += count;
    return part;
  }

 private:
  template <typename T>
  T take() {
    const T value = qFromLittleEndian<T>(m_bytes.constData() + m_at);
    m_at += sizeof(T);
    return value;
  }
  const QByteArray &m_bytes;
  qsizetype m_at = 0;
};

// Damage always comes with no folders, so a caller never uses part of a bad list.
SearchFolderList damaged() { return SearchFolderList{{}, true}; }
}  // namespace

SearchFolderList ParseSearchFolders(const QByteArray &bytes) {
  Reader in(bytes);
  if (!in.has(4)) return damaged();
  // The header is the last index, so -1 means no entries and 2 means three; it is widened to 64
  // bits so the +1 cannot overflow.
  const qint64 count = qint64(in.int32()) + 1;
  // Every entry takes at least its length and its flag: a count the bytes cannot hold is a lie,
  // and nothing is reserved for it.
  if (count < 0 || count > in.left() / kEntryOverhead) return damaged();
  SearchFolderList list;
  for (qint64 i = 0; i < count; ++i) {
    if (!in.has(2)) return damaged();
    const quint16 length = in.uint16();
    // The path and its flag must both fit before either is read.
    if (!in.has(qsizetype(length) + 2)) return damaged();
    const QByteArray path = in.bytes(length);
    const bool ticked = in.int16() != 0;
    if (path.contains('\0')) return damaged();
    // An empty path is skipped rather than counted as damage.
    if (!path.isEmpty()) list.folders.append(SearchFolder{QString::fromUtf8(path), ticked});
  }
  if (!in.atEnd()) return damaged();
  return list;
}

QByteArray SearchFoldersBytes(const QVector<SearchFolder> &folders) {
  QByteArray entries;
  qint32 count = 0;
  for (const SearchFolder &folder : folders) {
    const QByteArray path = folder.path.toUtf8();
    // Skipped folders are not counted, so the header always matches the entries written.
    if (path.isEmpty() || path.size() > 0xFFFF) continue;
    char field[2];
    qToLittleEndian<quint16>(quint16(path.size()), field);
    entries.append(field, 2);
    entries.append(path);
    qToLittleEndian<qint16>(folder.ticked ? -1 : 0, field);
    entries.append(field, 2);
    ++count;
  }
  char head[4];
  qToLittleEndian<qint32>(count - 1, head);
  return QByteArray(head, 4) + entries;
}

SearchFolderList ReadSearchFolders(const QString &path) {
  QFile file(path);
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return damaged();
  return ParseSearchFolders(file.readAll());
}

bool WriteSearchFolders(const QString &path, const QVector<SearchFolder> &folders, FileError *error) {
  const QByteArray bytes = SearchFoldersBytes(folders);
  // Only the header was built, so no folder was kept; the file is removed, and a file already
  // absent counts as success.
  if (bytes.size() == 4) return !QFile::exists(path) || QFile::remove(path);
  return WriteFileAtomically(path, bytes, error);
}

}  // namespace qv
