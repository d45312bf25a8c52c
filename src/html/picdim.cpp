#include "html/picdim.h"

#include <QFile>
#include <algorithm>
#include <memory>

#include "core/errorreport.h"

namespace qv {

namespace {
// The last offset at which a JPEG marker is looked for, so that every field read after it still
// lies in the header.
constexpr std::size_t kLastMarker = 65524;
}  // namespace

QString cPicDim::TypeString() const {
  switch (m_type) {
    case Gif:
      return QStringLiteral("GIF");
    case Jpeg:
      return QStringLiteral("JPEG");
    case Png:
      return QStringLiteral("PNG");
    case Bmp:
      return QStringLiteral("BMP");
    default:
      return QStringLiteral("Unknown");
  }
}

bool cPicDim::ReadImageInfo(const QString &file) {
  m_width = m_height = 0;
  m_depth = 0;
  m_type = Unknown;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kHeaderSize]);
  qint64 got = -1;
  Procedure proc(QStringLiteral("cPicDim"), QStringLiteral("ReadImageInfo"));
  const bool read = proc.step([&] {
    QFile f(file);
    // Unbuffered: the header buffer is the only copy of the bytes.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
      throw QvError(QStringLiteral("The File '%1' can't be read: %2").arg(file, f.errorString()));
    qint64 total = 0;
    while (total < static_cast<qint64>(kHeaderSize)) {
      const qint64 n = f.read(reinterpret_cast<char *>(buffer.get()) + total, kHeaderSize - total);
      if (n < 0) throw QvError(QStringLiteral("The File '%1' can't be read: %2").arg(file, f.errorString()));
      if (n == 0) break;
      total += n;
    }
    got = total;
  });
  if (!read) return false;
  ReadHeader(buffer.get(), static_cast<std::size_t>(got));
  return true;
}

void cPicDim::ReadHeader(const uint8_t *data, std::size_t size) {
  m_data = data;
  m_size = std::min(size, kHeaderSize);
  m_width = m_height = 0;
  m_depth = 0;
  m_type = Unknown;
  if (b(0) == 137 && b(1) == 80 && b(2) == 78) {
    readPng();
  } else if (b(0) == 71 && b(1) == 73 && b(2) == 70) {
    m_type = Gif;
    m_width = le16(6);
    m_height = le16(8);
    setDepth((b(10) & 7) + 1);
  } else if (b(0) == 66 && b(1) == 77) {
    // Only the low 16 bits of the 32-bit fields: a top-down bitmap's negative height reads large.
    m_type = Bmp;
    m_width = le16(18);
    m_height = le16(22);
    setDepth(b(28));
  }
  if (m_type == Unknown) readJpeg();
  m_data = nullptr;
  m_size = 0;
}

void cPicDim::readPng() {
  const int bits = b(24);
  switch (b(25)) {
    case 0:
      setDepth(bits);
      break;
    case 2:
      setDepth(bits * 3);
      break;
    case 3:
      setDepth(8);
      break;
    case 4:
      setDepth(bits * 2);
      break;
    case 6:
      setDepth(bits * 4);
      break;
    default:
      return;
  }
  m_type = Png;
  m_width = be16(18);
  m_height = be16(22);
}

void cPicDim::readJpeg() {
  // Past the bytes read everything is 0, where no marker can start: the scans stop there.
  const std::size_t last = std::min(kLastMarker + 1, m_size);
  std::size_t start = 0;
  while (start < last && !(b(start) == 255 && b(start + 1) == 216 && b(start + 2) == 255)) ++start;
  if (start >= last) return;
  std::size_t v = start + 2;
  while (v < last) {
    std::size_t w = v;
    while (w < last && !(b(w) == 255 && b(w + 1) != 255)) ++w;
    if (w >= last) return;
    const int code = b(w + 1);
    if (code >= 192 && code <= 207 && code != 196 && code != 200 && code != 204) {
      m_type = Jpeg;
      m_height = be16(w + 5);
      m_width = be16(w + 7);
      setDepth(b(w + 9) * 8);
      return;
    }
    // The segment length counts its own two bytes, so this lands one byte before the next
    // marker, which the search above steps over.
    v = w + 1 + static_cast<std::size_t>(be16(w + 2));
  }
}

}  // namespace qv
