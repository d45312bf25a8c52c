/*
 * Checks the preview rules as plain functions, without a window: where a preview file goes, which
 * files belong to it, which address loads it, when the preview reloads instead of navigating, and
 * how the server settings are read from an ini file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/ini.h"
#include "document/previewrules.h"

namespace {

using qv::PreviewAddress;
using qv::PreviewAddressFor;
using qv::PreviewReloads;
using qv::PreviewServer;

TEST(PreviewPath, BesideTheDocumentOrAFreshTemporaryFile) {
  EXPECT_EQ(qv::PreviewPathFor("/site/index.htm"), "/site/~qv_index.htm");
  EXPECT_EQ(qv::PreviewPathFor("/my site/a b.html"), "/my site/~qv_a b.html");
  // With no document path, the supplied temporary file name has its ".TMP" replaced by ".htm".
  EXPECT_EQ(qv::PreviewPathFor("", [] { return QStringLiteral("/tmp/quo1A2B.TMP"); }), "/tmp/quo1A2B.htm");
  EXPECT_EQ(qv::PreviewPathFor("", [] { return QString(); }), "") << "no temporary file, no preview path";
}

TEST(PreviewPath, TheSystemsEmptyFileGoesWithIt) {
  // Both spellings of the companion are listed, so cleanup removes it whatever its case.
  const QStringList files = qv::PreviewFiles("/tmp/quo1A2B.htm");
  EXPECT_TRUE(files.contains("/tmp/quo1A2B.htm"));
  EXPECT_TRUE(files.contains("/tmp/quo1A2B.TMP")) << "the temporary folder spells it in upper case";
  EXPECT_TRUE(files.contains("/tmp/quo1A2B.tmp"));
  EXPECT_TRUE(qv::PreviewFiles("").isEmpty());
}

TEST(PreviewAddress, LocalFileOrServerAddress) {
  const PreviewServer off;
  const PreviewServer server{true, "http://127.0.0.1:8000/", "/srv/site"};
  // Whether the slash is missing on the address or extra on the root, the result has exactly one
  // slash between them.
  const PreviewServer noSlash{true, "http://127.0.0.1:8000", "/srv/site/"};
  const struct {
    const char *path;
    const PreviewServer *server;
    const char *address;
    bool isServer;
  } cases[] = {
      {"/my site/~qv_a b.htm", &off, "/my%20site/~qv_a%20b.htm", false},
      {"/srv/site/~qv_index.htm", &server, "http://127.0.0.1:8000/~qv_index.htm", true},
      {"/srv/site/sub dir/~qv_a.htm", &server, "http://127.0.0.1:8000/sub%20dir/~qv_a.htm", true},
      {"/srv/site/~qv_index.htm", &noSlash, "http://127.0.0.1:8000/~qv_index.htm", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    const PreviewAddress address = PreviewAddressFor(c.path, *c.server);
    EXPECT_EQ(address.address, c.address);
    EXPECT_EQ(address.server, c.isServer);
  }
}

TEST(PreviewAddress, ReloadsOnlyWhatIsAlreadyShown) {
  const struct {
    PreviewAddress address;
    const char *current;
    bool reloads;
  } cases[] = {
      {{"/my%20site/~qv_a.htm", false}, "file:///my%20site/~qv_a.htm", true},
      // Saved under the same name in another folder: the old folder's copy is gone.
      {{"/new/~qv_a.htm", false}, "file:///old/~qv_a.htm", false},
      {{"/site/~qv_a.htm", false}, "http://127.0.0.1/~qv_a.htm", false},
      {{"/site/~qv_a.htm", false}, "about:blank", false},
      {{"http://127.0.0.1:8000/~qv_a.htm", true}, "http://127.0.0.1:8000/~qv_a.htm", true},
      {{"http://127.0.0.1:8000/~qv_a.htm", true}, "file:///site/~qv_a.htm", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.address.address.toStdString() + " showing " + c.current);
    EXPECT_EQ(PreviewReloads(c.address, c.current), c.reloads);
  }
}

TEST(PreviewServerSettings, OffUnlessAskedFor) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("qvop.ini");
  // A missing ini file gives a server that is off, with the default address.
  PreviewServer server = qv::PreviewServerFromSettings(ini);
  EXPECT_FALSE(server.on);
  EXPECT_EQ(server.address, "http://localhost/");
  // Both "-1" here and "1" in the preview test turn the server on.
  qv::WriteINI(ini, "Server", "Replace", "-1");
  qv::WriteINI(ini, "Server", "Root", "/srv/site");
  server = qv::PreviewServerFromSettings(ini);
  EXPECT_TRUE(server.on);
  EXPECT_EQ(server.root, "/srv/site");
}

}  // namespace
