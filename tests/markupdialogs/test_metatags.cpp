/*
 * Checks the functions behind the meta tag dialog on their own. These are the formatting of one
 * META element and of a block of them, the generator text, and the value proposed for each known
 * tag name.
 */
#include <gtest/gtest.h>

#include "markupdialogs/metatags.h"

namespace {

using qv::MetaKind;

TEST(MetaTags, Elements) {
  EXPECT_EQ(qv::metaElement(MetaKind::HttpEquiv, QStringLiteral("expires"), QStringLiteral("now"), false),
            QStringLiteral("<META http-equiv=\"expires\" content=\"now\">"));
  EXPECT_EQ(qv::metaElement(MetaKind::Name, QStringLiteral("robots"), QStringLiteral("all"), false),
            QStringLiteral("<META name=\"robots\" content=\"all\">"));
  // The last argument asks for lower case, which changes only the tag name, since the attribute
  // names are lower-case either way.
  EXPECT_EQ(qv::metaElement(MetaKind::Name, QString(), QString(), true),
            QStringLiteral("<meta name=\"\" content=\"\">"));
  // Each element goes on its own line, with a line break before the first and after the last.
  EXPECT_EQ(qv::metaBlock({QStringLiteral("<META a>"), QStringLiteral("<META b>")}),
            QStringLiteral("\r\n<META a>\r\n<META b>\r\n"));
  EXPECT_EQ(qv::metaGenerator(1, 2, 3), QStringLiteral("Quorvel V.1.2.3 [en]"));
}

TEST(MetaTags, Proposals) {
  const qv::MetaPersonal me{QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QString()};
  const QString gen = QStringLiteral("Quorvel V.1.0.0 [en]");
  const struct {
    const char *name;
    bool list;
    const char *value;
    const char *file;
    int entries;
  } cases[] = {
      {"Expires", false, "now", "", 0},
      {"content-style-type", false, "text/css", "", 0},
      {"content-script-type", false, "text/javascript", "", 0},
      {"generator", false, "Quorvel V.1.0.0 [en]", "", 0},
      {"reply-to", false, "ann@example.org", "", 0},
      {"revisit-after", false, "30 days", "", 0},
      {"author", false, "Ann", "", 0},
      {"copyright", false, "2026 - Ann", "", 0},
      {"pragma", false, "no-cache", "", 0},
      {"cache-control", false, "no-cache", "", 0},
      {"rating", false, "general", "", 0},
      {"refresh", false, "5; URL=http://", "", 0},
      {"robots", true, "all", "", 8},
      {"distribution", true, "global", "", 4},
      {"recource-type", true, "document", "", 4},
      {"resource-type", true, "document", "", 4},
      {"content-language", true, "en", "lang.txt", 0},
      {"content-type", true, "", "doctype.txt", 0},
      {"keywords", false, "", "", 0},
  };
  // Names match whatever their case, as Expires shows. List proposals carry either built-in
  // entries, counted here, or a file to read entries from, and keywords gets no proposal.
  for (const auto &c : cases) {
    const qv::MetaProposal p = qv::metaProposal(QString::fromUtf8(c.name), me, gen, 2026);
    EXPECT_EQ(p.list, c.list) << c.name;
    EXPECT_EQ(p.value, QString::fromUtf8(c.value)) << c.name;
    EXPECT_EQ(p.listFile, QString::fromUtf8(c.file)) << c.name;
    EXPECT_EQ(p.entries.size(), c.entries) << c.name;
  }
  const qv::MetaPersonal site{QString(), QString(), QStringLiteral("https://example.org/")};
  EXPECT_EQ(qv::metaProposal(QStringLiteral("refresh"), site, gen, 2026).value,
            QStringLiteral("5; URL=https://example.org/"));
}

}  // namespace
