#pragma once
#include <QByteArray>
#include <cstdint>

// Picture files made byte by byte, with just the header fields the size readers look at.
namespace picturebytes {

inline void le16(QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
inline void le32(QByteArray &b, int32_t v) {
  le16(b, v & 0xFFFF);
  le16(b, (v >> 16) & 0xFFFF);
}
inline void be16(QByteArray &b, int v) { b.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); }
inline void be32(QByteArray &b, uint32_t v) {
  be16(b, int(v >> 16));
  be16(b, int(v & 0xFFFF));
}

inline QByteArray gif(int width, int height, uint8_t packed) {
  QByteArray b("GIF89a");
  le16(b, width);
  le16(b, height);
  b.append(char(packed)).append('\0').append('\0');
  return b;
}

// A BITMAPINFOHEADER file with pixelBytes zero bytes of pixels; a negative height is a
// top-down bitmap.
inline QByteArray bmp(int32_t width, int32_t height, int bits, int pixelBytes = 0) {
  QByteArray b("BM");
  le32(b, 54 + pixelBytes);
  le32(b, 0);
  le32(b, 54);
  le32(b, 40);
  le32(b, width);
  le32(b, height);
  le16(b, 1);
  le16(b, bits);
  for (int i = 0; i < 6; ++i) le32(b, 0);
  b.append(pixelBytes, '\0');
  return b;
}

inline QByteArray png(uint32_t width, uint32_t height, int bitDepth, int colourType) {
  QByteArray b("\x89PNG\r\n\x1a\n", 8);
  be32(b, 13);
  b.append("IHDR");
  be32(b, width);
  be32(b, height);
  b.append(char(bitDepth)).append(char(colourType)).append(3, '\0');
  be32(b, 0);
  return b;
}

// Start of image, a JFIF segment, a comment segment of commentLength bytes (none when 0), then
// a start-of-frame segment with the given marker code.
inline QByteArray jpeg(int width, int height, int components, int frameCode, int commentLength,
                       QByteArray lead = {}) {
  QByteArray b = lead;
  b.append("\xFF\xD8\xFF\xE0", 4);
  be16(b, 16);
  b.append("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
  if (commentLength > 0) {
    b.append("\xFF\xFE", 2);
    be16(b, commentLength + 2);
    b.append(commentLength, 'c');
  }
  b.append(char(0xFF)).append(char(frameCode));
  be16(b, 8 + 3 * components);
  b.append(char(8));
  be16(b, height);
  be16(b, width);
  b.append(char(components));
  for (int i = 0; i < components; ++i) b.append(char(i + 1)).append(char(0x11)).append('\0');
  b.append("\xFF\xD9", 2);
  return b;
}

}  // namespace picturebytes
