/*
 * Converts between a file's bytes and the UTF-8 text the editor holds. Detection checks the whole
 * file as UTF-8 and falls back to Windows-1252 when the check fails. Reading removes a byte order
 * mark, or turns each byte into its code point through Windows1252Char. Writing puts the mark
 * back, or maps each UTF-16 unit back to one byte through a reverse table built on first use.
 * Utf8CompletePrefix is the only validator; IsValidUtf8 only asks that it reach the end without an
 * error.
 */
#include "document/textcodec.h"

#include <cstdint>
#include <cstring>

#include <QString>
#include <array>

#include "html/cp1252.h"

namespace qv {

namespace {
// Used as a NUL-ended string, so only its three bytes count. FileBytesToEditor removes exactly
// three to match.
const char kBom[] = "\xEF\xBB\xBF";

// Byte for a code point below U+2200 (every Windows-1252 character lies below it); 0 for none.
const std::array<unsigned char, 0x2200> &reverseTable() {
  static const std::array<unsigned char, 0x2200> table = [] {
    // Zero-filled, so 0 means no byte. Byte 0 is skipped and also reads 0, which is why
    // EditorBytesToFile treats U+0000 on its own.
    std::array<unsigned char, 0x2200> t{};
    for (int b = 1; b < 256; ++b) t[Windows1252Char(static_cast<unsigned char>(b)).unicode()] = b;
    return t;
  }();
  return table;
}

// One UTF-16 unit becomes one to three bytes, with no surrogate pairs. Example: U+00E9 gives C3
// A9.
void appendUtf8(QByteArray &out, char16_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

qsizetype Utf8CompletePrefix(const char *data, qsizetype size, bool *invalid) {
  *invalid = false;
  const auto *begin = reinterpret_cast<const unsigned char *>(data);
  const auto *p = begin;
  const auto *end = p + size;
  while (p < end) {
    // Most of a page is ASCII: eight bytes at a time while none has its high bit set.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    // memcpy reads the eight bytes without needing alignment. A word with a high bit set stops the
    // loop at that word's start, and the byte path below takes over. The next pass of the outer
    // loop resumes eight at a time.
    for (std::uint64_t word; end - p >= 8; p += 8) {
      std::memcpy(&word, p, 8);
      if (word & kHighBits) break;
    }
    if (p == end) break;
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    unsigned min = 0;
    unsigned cp = 0;
    // 0x80 to 0xBF, a lone continuation byte, and 0xF8 and above fall to the error. C0 and C1 pass
    // here but fail the overlong check.
    if ((c & 0xE0) == 0xC0) {
      more = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3, min = 0x10000, cp = c & 0x07;
    } else {
      *invalid = true;
      return p - begin;
    }
    const qsizetype available = end - p - 1;
    // Continuation bytes that are present are checked even when the character is cut off, so a bad
    // byte at the end still counts as an error.
    for (int i = 1; i <= more && i <= available; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        *invalid = true;
        return p - begin;
      }
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Example: data ending in E2 82 has available 1, which is less than more 2. The result stops
    // two bytes short and *invalid stays false.
    if (available < more) return p - begin;  // the rest comes with the next piece
    // Overlong forms, UTF-16 surrogates and values past the last code point are not text.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      *invalid = true;
      return p - begin;
    }
    p += more + 1;
  }
  return p - begin;
}

bool IsValidUtf8(const char *data, qsizetype size) {
  bool invalid = false;
  // A cut-off character at the end makes the prefix shorter than size, so the whole buffer must be
  // complete characters.
  return Utf8CompletePrefix(data, size, &invalid) == size && !invalid;
}

void AppendWindows1252AsUtf8(QByteArray &out, const char *data, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i)
    appendUtf8(out, Windows1252Char(static_cast<unsigned char>(data[i])).unicode());
}

TextEncoding DetectEncoding(const QByteArray &fileBytes) {
  // An empty file is valid UTF-8 without a mark, so it is read as Utf8.
  if (!IsValidUtf8(fileBytes.constData(), fileBytes.size())) return TextEncoding::Windows1252;
  return fileBytes.startsWith(kBom) ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
}

QByteArray FileBytesToEditor(QByteArray fileBytes, TextEncoding *encoding) {
  const TextEncoding found = DetectEncoding(fileBytes);
  if (encoding) *encoding = found;
  if (found == TextEncoding::Utf8) return fileBytes;
  if (found == TextEncoding::Utf8Bom) return fileBytes.remove(0, 3);
  QByteArray out;
  // Non-ASCII bytes grow to two or three bytes each; an extra eighth is reserved for them.
  out.reserve(fileBytes.size() + fileBytes.size() / 8);
  AppendWindows1252AsUtf8(out, fileBytes.constData(), fileBytes.size());
  return out;
}

bool EditorBytesToFile(const QByteArray &editorBytes, TextEncoding encoding, QByteArray *out) {
  if (encoding == TextEncoding::Utf8) {
    *out = editorBytes;
    return true;
  }
  if (encoding == TextEncoding::Utf8Bom) {
    *out = QByteArray(kBom) + editorBytes;
    return true;
  }
  const QString text = QString::fromUtf8(editorBytes);
  const auto &table = reverseTable();
  // One output byte per UTF-16 unit. A character past the BMP arrives as surrogates, which lie
  // above the table and so fail.
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char *dst = bytes.data();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0) {
      *dst++ = 0;
      continue;
    }
    // Returns before *out is assigned, so a failed conversion leaves it as it was.
    if (u >= table.size() || table[u] == 0) return false;
    *dst++ = static_cast<char>(table[u]);
  }
  *out = std::move(bytes);
  return true;
}

}  // namespace qv
