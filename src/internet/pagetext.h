#pragma once
#include <QByteArray>
#include <QString>

#include "document/textcodec.h"

namespace qv {

// A downloaded page's bytes as text, and how they were read.
struct PageText {
  QString text;
  // The character set the bytes were read in, as the page or the server named it, or "UTF-8" /
  // "windows-1252" when neither did.
  QString charset;
  // The encoding a changed text is saved in: the page's own where the editor can write it
  // back, UTF-8 otherwise.
  TextEncoding encoding = TextEncoding::Utf8;
};

// The charset parameter of a Content-Type header ("text/html; charset=UTF-8"), lower case;
// empty without one.
QByteArray CharsetOfContentType(const QByteArray &contentType);
// The charset a page declares in a meta element near its start (charset="..." or
// http-equiv Content-Type), lower case; empty without one.
QByteArray MetaCharset(const QByteArray &page);
// Reads the bytes in the first charset that is known of: the server's header, the page's meta
// element, UTF-8 when the bytes are valid UTF-8, else Windows-1252.
PageText DecodePageText(const QByteArray &bytes, const QByteArray &contentType);

}  // namespace qv
