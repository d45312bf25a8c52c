#include "internet/pagetext.h"

#include <QStringDecoder>

#include "html/cp1252.h"

namespace qv {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
// Browsers look for a meta charset in the first kilobyte; pages with a long head comment put it
// further down, so a little more is searched.
constexpr qsizetype kMetaScan = 4096;

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

// The name after "charset" at from (the word itself already found), or empty.
QByteArray nameAfterCharset(const QByteArray &lower, qsizetype from, qsizetype end) {
  qsizetype at = from;
  while (at < end && (lower[at] == ' ' || lower[at] == '\t')) ++at;
  if (at >= end || lower[at] != '=') return {};
  ++at;
  while (at < end && (lower[at] == ' ' || lower[at] == '\t' || lower[at] == '"' || lower[at] == '\'')) ++at;
  const qsizetype start = at;
  while (at < end && isNameChar(lower[at])) ++at;
  return lower.mid(start, at - start);
}

// Windows-1252 is what browsers read for these names, and the one table the editor writes back.
bool isWindows1252(const QByteArray &name) {
  static const QByteArray kNames[] = {"windows-1252", "cp1252", "x-cp1252",   "iso-8859-1",
                                      "iso8859-1",    "latin1", "latin-1",    "l1",
                                      "us-ascii",     "ascii",  "iso_8859-1", "ansi_x3.4-1968"};
  for (const QByteArray &known : kNames)
    if (name == known) return true;
  return false;
}

bool isUtf8(const QByteArray &name) { return name == "utf-8" || name == "utf8"; }

// The text of bytes in the named charset; false when the charset is unknown here.
bool decodeAs(const QByteArray &name, const QByteArray &bytes, PageText *page) {
  if (name.isEmpty()) return false;
  if (isUtf8(name)) {
    const bool bom = bytes.startsWith(kBom);
    page->text = QString::fromUtf8(bom ? bytes.mid(3) : bytes);
    page->charset = QStringLiteral("UTF-8");
    page->encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    return true;
  }
  if (isWindows1252(name)) {
    page->text = DecodeWindows1252(bytes);
    page->charset = QString::fromLatin1(name);
    page->encoding = TextEncoding::Windows1252;
    return true;
  }
  QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
  if (!decoder.isValid()) return false;
  page->text = decoder.decode(bytes);
  page->charset = QString::fromLatin1(name);
  page->encoding = TextEncoding::Utf8;
  return true;
}

}  // namespace

QByteArray CharsetOfContentType(const QByteArray &contentType) {
  const QByteArray lower = contentType.toLower();
  const qsizetype at = lower.indexOf("charset");
  if (at < 0) return {};
  return nameAfterCharset(lower, at + 7, lower.size());
}

QByteArray MetaCharset(const QByteArray &page) {
  const QByteArray lower = page.left(kMetaScan).toLower();
  qsizetype at = 0;
  while ((at = lower.indexOf("<meta", at)) >= 0) {
    const qsizetype close = lower.indexOf('>', at);
    const qsizetype end = close < 0 ? lower.size() : close;
    for (qsizetype word = lower.indexOf("charset", at); word >= 0 && word < end;
         word = lower.indexOf("charset", word + 7)) {
      const QByteArray name = nameAfterCharset(lower, word + 7, end);
      if (!name.isEmpty()) return name;
    }
    at = end;
  }
  return {};
}

PageText DecodePageText(const QByteArray &bytes, const QByteArray &contentType) {
  PageText page;
  if (decodeAs(CharsetOfContentType(contentType), bytes, &page)) return page;
  if (decodeAs(MetaCharset(bytes), bytes, &page)) return page;
  decodeAs(IsValidUtf8(bytes.constData(), bytes.size()) ? QByteArray("utf-8") : QByteArray("windows-1252"),
           bytes, &page);
  return page;
}

}  // namespace qv
