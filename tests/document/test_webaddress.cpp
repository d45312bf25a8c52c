/*
 * These are table-driven checks of the address helpers. AddressToUrl turns what a user or the
 * preview writes into a QUrl. UrlToLocation turns a QUrl back into the preview's text form.
 * IsLocalRequest decides which URLs may load while offline. None of them needs a window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/webaddress.h"

namespace {

TEST(WebAddress, AddressesBecomeUrls) {
  struct Case {
    const char *address;
    const char *url;
  };
  const Case cases[] = {
      {"", "about:blank"},
      {"about:blank", "about:blank"},
      {"/site/index.htm", "file:///site/index.htm"},
      {"  /site/index.htm ", "file:///site/index.htm"},
      {"/my%20site/a%20b.htm", "file:///my site/a b.htm"},  // blanks as the preview writes them
      {"/site/ä.htm", "file:///site/ä.htm"},
      {"file:///site/index.htm", "file:///site/index.htm"},
      {"http://127.0.0.1:8080/a.htm", "http://127.0.0.1:8080/a.htm"},
      {"https://example.org/", "https://example.org/"},
      {"www.example.org", "http://www.example.org"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qv::AddressToUrl(QString::fromUtf8(c.address)), QUrl(QString::fromUtf8(c.url))) << c.address;
}

// An existing file literally named "50%20off.htm" keeps its name. A file that does not exist has
// "%20" decoded, so "gone%20file.htm" becomes "gone file.htm".
TEST(WebAddress, FileNamedWithAPercentSignOpensAsNamed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("50%20off.htm");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(qv::AddressToUrl(path).toLocalFile(), path);
  EXPECT_EQ(qv::AddressToUrl(dir.filePath("gone%20file.htm")).toLocalFile(), dir.filePath("gone file.htm"));
}

TEST(WebAddress, LocationWritesBlanksEncoded) {
  // The preview compares the file name after the last "/" with its own blanks-as-%20 path.
  EXPECT_EQ(qv::UrlToLocation(QUrl::fromLocalFile("/my site/~qv_a b.htm")),
            "file:///my%20site/~qv_a%20b.htm");
  // Only blanks are encoded. The "ä" comes back unchanged.
  EXPECT_EQ(qv::UrlToLocation(qv::AddressToUrl("/my%20site/~qv_ä.htm")), "file:///my%20site/~qv_ä.htm");
  EXPECT_EQ(qv::UrlToLocation(QUrl("about:blank")), "about:blank");
  EXPECT_EQ(qv::UrlToLocation(QUrl("http://127.0.0.1:81/a b?q=1")), "http://127.0.0.1:81/a%20b?q=1");
}

TEST(WebAddress, OnlyLocalRequestsPassOffline) {
  struct Case {
    const char *url;
    bool local;
  };
  // file URLs with no host or with localhost are local, but those with another host are not. data,
  // about and blob URLs are local. Every network scheme is refused, and scheme case does not
  // matter.
  const Case cases[] = {
      {"file:///site/index.htm", true},
      {"file://localhost/site/index.htm", true},
      {"file://fileserver/share/index.htm", false},
      {"data:text/html,<p>x</p>", true},
      {"about:blank", true},
      {"blob:file:///3f2c5d0e-1111-2222-3333-444455556666", true},
      {"http://127.0.0.1/", false},
      {"https://example.org/a.css", false},
      {"ws://127.0.0.1:9000/", false},
      {"ftp://example.org/a.htm", false},
      {"HTTP://EXAMPLE.ORG/", false},
      {"FILE:///site/a.htm", true},
  };
  for (const Case &c : cases) EXPECT_EQ(qv::IsLocalRequest(QUrl(c.url)), c.local) << c.url;
}

}  // namespace
