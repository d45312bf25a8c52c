#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>

namespace qv {

// Reads a picture's type, size and colour depth from the first 64 KB of a GIF, JPEG, PNG or
// BMP file without decoding the picture.
class cPicDim {
 public:
  enum Type { Unknown = 0, Gif = 1, Jpeg = 2, Png = 3, Bmp = 4 };
  static constexpr std::size_t kHeaderSize = 65536;

  // Reads the file's header and sets the properties. A file that cannot be read goes to the
  // error reporter under "cPicDim" / "ReadImageInfo"; then false, with every property 0.
  bool ReadImageInfo(const QString &file);
  // The same rules on bytes already in memory: the first size bytes of a file (only the first
  // kHeaderSize count; whatever lies beyond size reads as 0).
  void ReadHeader(const uint8_t *data, std::size_t size);

  int32_t Width() const { return m_width; }
  int32_t Height() const { return m_height; }
  // Bits per pixel; 0 when unknown or when the header's figure does not fit a byte.
  uint8_t Depth() const { return m_depth; }
  int ImageType() const { return m_type; }
  QString TypeString() const;

 private:
  static int Mult(uint8_t low, uint8_t high) { return high * 256 + low; }
  void readPng();
  void readJpeg();
  void setDepth(int bits) { m_depth = bits >= 0 && bits <= 255 ? static_cast<uint8_t>(bits) : 0; }

  // Every byte goes through this, so no offset can reach outside the bytes that were read.
  uint8_t b(std::size_t n) const { return n < m_size ? m_data[n] : 0; }
  int be16(std::size_t n) const { return Mult(b(n + 1), b(n)); }
  int le16(std::size_t n) const { return Mult(b(n), b(n + 1)); }

  const uint8_t *m_data = nullptr;
  std::size_t m_size = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;
  uint8_t m_depth = 0;
  int m_type = Unknown;
};

}  // namespace qv
