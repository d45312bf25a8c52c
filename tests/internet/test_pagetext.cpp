/*
 * Tests how page bytes become text. DecodePageText takes the charset from the Content-Type header
 * first, then from a meta element, then from a byte order mark or bytes that are valid UTF-8, and
 * otherwise falls back to windows-1252. It returns the text, the charset name and the encoding it
 * chose. MetaCharset looks only inside meta elements near the start of a page.
 */
#include <gtest/gtest.h>

#include "internet/pagetext.h"

namespace {

using qv::TextEncoding;

TEST(PageText, TheHeaderThenTheMetaThenTheBytesNameTheCharset) {
  const QByteArray latin = "<meta charset=\"windows-1252\"><p>Gr\xFC\xDF \x80</p>";
  const QByteArray utf8 = "<p>Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC</p>";
  struct Case {
    const char *what;
    QByteArray bytes, contentType;
    QString text, charset;
    TextEncoding encoding;
  } cases[] = {
      {"meta charset", latin, "text/html", "<meta charset=\"windows-1252\"><p>Grüß €</p>", "windows-1252",
       TextEncoding::Windows1252},
      {"header wins over meta", "<meta charset=\"windows-1252\">" + utf8, "text/html; charset=UTF-8",
       "<meta charset=\"windows-1252\"><p>Grüß €</p>", "UTF-8", TextEncoding::Utf8},
      {"http-equiv", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\">\xE9", "",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\">é", "iso-8859-1",
       TextEncoding::Windows1252},
      {"valid UTF-8 undeclared", utf8, "text/html", "<p>Grüß €</p>", "UTF-8", TextEncoding::Utf8},
      {"byte order mark", "\xEF\xBB\xBF" + utf8, "", "<p>Grüß €</p>", "UTF-8", TextEncoding::Utf8Bom},
      {"invalid UTF-8 undeclared", "<p>\xE9t\xE9</p>", "", "<p>été</p>", "windows-1252",
       TextEncoding::Windows1252},
      {"unknown charset falls through", "<p>\xE9</p>", "text/html; charset=x-unheard-of", "<p>é</p>",
       "windows-1252", TextEncoding::Windows1252},
      {"quoted header charset", utf8, "text/html;charset=\"utf-8\"", "<p>Grüß €</p>", "UTF-8",
       TextEncoding::Utf8},
  };
  // An unusable charset name such as x-unheard-of counts as none given. ISO-8859-1 is read as
  // Windows1252 but keeps its declared name, and a byte order mark is not part of the text.
  for (const Case &c : cases) {
    const qv::PageText page = qv::DecodePageText(c.bytes, c.contentType);
    EXPECT_EQ(page.text, c.text) << c.what;
    EXPECT_EQ(page.charset, c.charset) << c.what;
    EXPECT_EQ(page.encoding, c.encoding) << c.what;
  }
}

TEST(PageText, AMetaCharsetIsLookedForOnlyInsideMetaElements) {
  // charset= outside a meta element does not count.
  EXPECT_EQ(qv::MetaCharset("<p>charset=utf-8</p><meta name=x>"), QByteArray());
  // Spaces around = and single quotes are accepted, and the name comes back lowercased.
  EXPECT_EQ(qv::MetaCharset("<head><meta name=\"a\" content=\"b\">\n<meta charset = 'Shift_JIS' >"),
            QByteArray("shift_jis"));
  // Far down a long page a declaration no longer counts.
  EXPECT_EQ(qv::MetaCharset(QByteArray(8000, ' ') + "<meta charset=utf-8>"), QByteArray());
}

}  // namespace
