#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "project/linkcheck.h"

namespace {

using qv::LinkClass;
using qv::LinkVerdict;

TEST(LinkCheck, EveryLinkIsClassedAndJudged) {
  QTemporaryDir site;
  QDir(site.path()).mkpath(QStringLiteral("img"));
  for (const char *name : {"index.htm", "menu.htm", "img/loaf.png"}) {
    QFile file(site.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (QLatin1String(name) == QLatin1String("menu.htm")) file.write("<H2 id=\"cakes\">Cakes</H2>");
  }
  const QString page = site.filePath(QStringLiteral("page.htm"));
  const QString text = QStringLiteral(
      "<a name=\"top\"></a><A name='single'>\n"
      "<A href=\"#TOP\">Up</A> <A href=\"#single\">Single</A> <A href=\"#nowhere\">No</A>\n"
      "<P id=\"part\"><A href=\"#part\">Part</A> <!-- <P id=\"old\"> --><A href=\"#old\">Old</A>\n"
      "<A href=\"Index.htm\"><B>Home</B> page </A> <A href=\"menu.htm#cakes\">Cakes</A>\n"
      "<A href=\"menu.htm#pies\">Pies</A> <A href=\"menu.htm#\">Menu</A>\n"
      "<A href=\"img\">Pictures</A> <A href=\"gone.htm\">Gone</A>\n"
      "<A href=\"http://example.org/\">Out</A> <A href=\"https://example.org/\">Secure</A>\n"
      "<IMG src=\"img/loaf.png\">");
  const QList<qv::CheckedLink> links = qv::CheckLinks(text, page);
  const struct {
    const char *name;
    const char *url;
    LinkClass kind;
    LinkVerdict verdict;
  } expected[] = {
      // A browser does not take "#TOP" to "top".
      {"Up", "#TOP", LinkClass::Target, LinkVerdict::TargetNotFound},
      {"Single", "#single", LinkClass::Target, LinkVerdict::Ok},
      {"No", "#nowhere", LinkClass::Target, LinkVerdict::TargetNotFound},
      {"Part", "#part", LinkClass::Target, LinkVerdict::Ok},
      {"Old", "#old", LinkClass::Target, LinkVerdict::TargetNotFound},
      {"Home", "Index.htm", LinkClass::Local, LinkVerdict::CaseDiffers},
      {"Cakes", "menu.htm#cakes", LinkClass::Local, LinkVerdict::Ok},
      {"Pies", "menu.htm#pies", LinkClass::Local, LinkVerdict::TargetNotFound},
      {"Menu", "menu.htm#", LinkClass::Local, LinkVerdict::Ok},
      {"Pictures", "img", LinkClass::Local, LinkVerdict::Ok},
      {"Gone", "gone.htm", LinkClass::Local, LinkVerdict::FileNotFound},
      {"Out", "http://example.org/", LinkClass::External, LinkVerdict::Skipped},
      {"Secure", "https://example.org/", LinkClass::Local, LinkVerdict::FileNotFound},
      {"img/loaf.png", "img/loaf.png", LinkClass::Local, LinkVerdict::Ok},
  };
  ASSERT_EQ(links.size(), std::size(expected));
  for (int i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(expected[i].url);
    EXPECT_EQ(links[i].name, QLatin1String(expected[i].name));
    EXPECT_EQ(links[i].url, QLatin1String(expected[i].url));
    EXPECT_EQ(links[i].kind, expected[i].kind);
    EXPECT_EQ(links[i].verdict, expected[i].verdict);
  }
  EXPECT_EQ(links[0].wholePath, page + QStringLiteral("#TOP"));
  EXPECT_EQ(links[6].wholePath, site.filePath(QStringLiteral("menu.htm")));
  EXPECT_TRUE(links[11].wholePath.isEmpty());
  EXPECT_EQ(qv::VerdictText(LinkVerdict::CaseDiffers),
            QStringLiteral("Differences between upper and lower case seplling."));
}

TEST(LinkCheck, APageWithoutLinksHasNone) {
  EXPECT_TRUE(qv::CheckLinks(QStringLiteral("<P>nothing to follow</P>"), QString()).isEmpty());
}

}  // namespace
