/*
 * Tests the link checker, which takes a page's text and its saved path and returns one CheckedLink
 * per address with its kind, verdict, line, column and resolved file, and the project run that
 * checks many pages. Each test builds a throwaway site with Site, writes the pages its links point
 * to, then compares the returned links field by field in document order. A shared LinkLookup
 * carries what a run has read, so later lookups in the same run see that state. The project tests
 * also cover filtering members down to pages, progress and cancelling, problem-first sorting and
 * the common folder of a set of paths.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "project/linkcheck.h"
#include "project/projectlinkcheck.h"

namespace {

using qv::LinkClass;
using qv::LinkVerdict;

// A small site in a temporary folder.
class Site {
 public:
  // Writes a file of the given bytes, empty by default, under the temporary folder, creating any
  // missing parent folders first so names like "img/loaf.png" work, and returns its full path.
  QString write(const QString &name, const QByteArray &bytes = QByteArray()) {
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  // Only builds the path; nothing is written, so a test can name a page that does not exist on
  // disk.
  QString path(const QString &name) const { return m_dir.filePath(name); }

 private:
  // Removed with everything written into it when the Site goes out of scope, so each test starts
  // from an empty folder.
  QTemporaryDir m_dir;
};

// The page itself is never written: only its path is passed, which is enough to resolve relative
// addresses against its folder.
TEST(LinkCheck, EveryLinkIsClassedJudgedAndPlaced) {
  Site site;
  site.write(QStringLiteral("index.htm"));
  site.write(QStringLiteral("menu.htm"), "<H2 id=\"cakes\">Cakes</H2>");
  site.write(QStringLiteral("img/loaf.png"));
  const QString page = site.path(QStringLiteral("page.htm"));
  const QString text = QStringLiteral(
      "<a name=\"top\"></a><A name='single'>\n"
      "<A href=\"#TOP\">Up</A> <A href=\"#single\">Single</A> <A href=\"#nowhere\">No</A>\n"
      "<P id=\"part\"><A href=\"#part\">Part</A> <!-- <P id=\"old\"> --><A href=\"#old\">Old</A>\n"
      "<A href=\"Index.htm\"><B>Home</B> page </A> <A href=\"menu.htm#cakes\">Cakes</A>\n"
      "<A href=\"menu.htm#pies\">Pies</A> <A href=\"menu.htm#\">Menu</A> <A "
      "href=\"menu.htm?day=1\">Today</A>\n"
      "<A href=\"img\">Pictures</A> <A href=\"gone.htm\">Gone</A> <A href=\"Img/loaf.png\">Loaf</A>\n"
      "<A href=\"http://example.org/\">Out</A> <A href=\"https://example.org/\">Secure</A>\n"
      "<IMG src=\"img/loaf.png\">");
  // Links come back in the order they appear in the text, the IMG src last, which is why the
  // expected table can be compared index by index.
  const QList<qv::CheckedLink> links = qv::CheckLinks(text, page);
  const struct {
    const char *name;
    const char *url;
    LinkClass kind;
    LinkVerdict verdict;
    int line;
  } expected[] = {
      // A browser does not take "#TOP" to "top".
      {"Up", "#TOP", LinkClass::Target, LinkVerdict::TargetNotFound, 2},
      {"Single", "#single", LinkClass::Target, LinkVerdict::Ok, 2},
      {"No", "#nowhere", LinkClass::Target, LinkVerdict::TargetNotFound, 2},
      {"Part", "#part", LinkClass::Target, LinkVerdict::Ok, 3},
      {"Old", "#old", LinkClass::Target, LinkVerdict::TargetNotFound, 3},
      {"Home", "Index.htm", LinkClass::Local, LinkVerdict::CaseDiffers, 4},
      {"Cakes", "menu.htm#cakes", LinkClass::Local, LinkVerdict::Ok, 4},
      {"Pies", "menu.htm#pies", LinkClass::Local, LinkVerdict::TargetNotFound, 5},
      {"Menu", "menu.htm#", LinkClass::Local, LinkVerdict::Ok, 5},
      {"Today", "menu.htm?day=1", LinkClass::Local, LinkVerdict::Ok, 5},
      {"Pictures", "img", LinkClass::Local, LinkVerdict::Ok, 6},
      {"Gone", "gone.htm", LinkClass::Local, LinkVerdict::FileNotFound, 6},
      // A web server does not find a folder under another letter case either.
      {"Loaf", "Img/loaf.png", LinkClass::Local, LinkVerdict::CaseDiffers, 6},
      {"Out", "http://example.org/", LinkClass::External, LinkVerdict::Skipped, 7},
      {"Secure", "https://example.org/", LinkClass::External, LinkVerdict::Skipped, 7},
      {"img/loaf.png", "img/loaf.png", LinkClass::Local, LinkVerdict::Ok, 8},
  };
  // Only the sixteen addresses outside the comment are expected, and the "#old" link still counts
  // because only its target sits in the comment.
  ASSERT_EQ(links.size(), std::size(expected));
  for (int i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(expected[i].url);
    EXPECT_EQ(links[i].name, QLatin1String(expected[i].name));
    EXPECT_EQ(links[i].url, QLatin1String(expected[i].url));
    EXPECT_EQ(links[i].kind, expected[i].kind);
    EXPECT_EQ(links[i].verdict, expected[i].verdict);
    EXPECT_EQ(links[i].line, expected[i].line);
  }
  // A link into the same page resolves to the page path with the fragment kept, unlike the links
  // into other files below.
  EXPECT_EQ(links[0].wholePath, page + QStringLiteral("#TOP"));
  // Column is a zero-based offset within the line: `<A href="` is nine characters, so the address
  // begins at offset 9.
  EXPECT_EQ(links[0].column, 9);  // where "#TOP" starts, so the editor can select it
  // "menu.htm#cakes" resolves to the file alone; the fragment is dropped from wholePath.
  EXPECT_EQ(links[6].wholePath, site.path(QStringLiteral("menu.htm")));
  // The query in "menu.htm?day=1" is dropped too, so the file found is menu.htm.
  EXPECT_EQ(links[9].wholePath, site.path(QStringLiteral("menu.htm")));
  // External addresses are never resolved to a local path.
  EXPECT_TRUE(links[13].wholePath.isEmpty());
  // The scheme of an external address is reported lowercase without its colon.
  EXPECT_EQ(links[14].type, QStringLiteral("https"));
  // The text shown for a verdict is checked word for word, since the editor displays it unchanged.
  EXPECT_EQ(qv::VerdictText(LinkVerdict::CaseDiffers),
            QStringLiteral("Differences between upper and lower case seplling."));
}

// One link per case, in a saved page beside a linked page, or in a page never saved.
struct VerdictCase {
  const char *page;  // the text checked
  // When false the page is checked with an empty path, as for a page never saved.
  bool saved;
  LinkVerdict verdict;
  LinkClass kind;
};

// Each VerdictCase runs through OfOneLink, which expects exactly one link from its text.
class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, OfOneLink) {
  Site site;
  // Holds one id target on an H2 in uppercase ID and one uppercase NAME on an A after another
  // attribute, so attribute names are matched without regard to case while the values are not.
  site.write(QStringLiteral("menu.htm"), "<h2 ID=cakes>Cakes</h2>\n<A class='x' NAME='pies'>Pies</A>");
  const VerdictCase &c = GetParam();
  QString text = QString::fromUtf8(c.page);
  text.replace(QStringLiteral("$SITE"), site.path(QString()));
  const QList<qv::CheckedLink> links =
      qv::CheckLinks(text, c.saved ? site.path(QStringLiteral("page.htm")) : QString());
  ASSERT_EQ(links.size(), 1) << c.page;
  EXPECT_EQ(links[0].verdict, c.verdict)
      << c.page << " gave " << qv::VerdictText(links[0].verdict).toStdString();
  EXPECT_EQ(links[0].kind, c.kind) << c.page;
}

// Targets are found whether the name or id is double-quoted, single-quoted or bare, with spaces
// around the equals sign, and after other attributes.
INSTANTIATE_TEST_SUITE_P(
    TargetsAnyQuotingAndOrder, Verdicts,
    ::testing::Values(
        VerdictCase{"<a name=\"t\"></a><a href=\"#t\">", true, LinkVerdict::Ok, LinkClass::Target},
        VerdictCase{"<a name='t'></a><a href=\"#t\">", true, LinkVerdict::Ok, LinkClass::Target},
        VerdictCase{"<a name=t></a><a href=\"#t\">", true, LinkVerdict::Ok, LinkClass::Target},
        VerdictCase{"<A title=\"x\" NAME = \"t\" class=y></A><a href=\"#t\">", true, LinkVerdict::Ok,
                    LinkClass::Target},
        VerdictCase{"<DIV Id=t></DIV><a href=\"#t\">", true, LinkVerdict::Ok, LinkClass::Target},
        VerdictCase{"<p class='a' id='t'><a href=\"#t\">", true, LinkVerdict::Ok, LinkClass::Target},
        // Names and ids are matched letter for letter; only A elements have names.
        VerdictCase{"<p id=\"T\"><a href=\"#t\">", true, LinkVerdict::TargetNotFound, LinkClass::Target},
        VerdictCase{"<p name=\"t\"><a href=\"#t\">", true, LinkVerdict::TargetNotFound, LinkClass::Target},
        VerdictCase{"<a href=\"menu.htm#cakes\">", true, LinkVerdict::Ok, LinkClass::Local},
        VerdictCase{"<a href=\"menu.htm#pies\">", true, LinkVerdict::Ok, LinkClass::Local},
        VerdictCase{"<a href=\"menu.htm#Pies\">", true, LinkVerdict::TargetNotFound, LinkClass::Local}));

INSTANTIATE_TEST_SUITE_P(
    Schemes, Verdicts,
    ::testing::Values(
        VerdictCase{"<a href=\"https://example.org/\">", true, LinkVerdict::Skipped, LinkClass::External},
        VerdictCase{"<a href=\"HTTP://example.org/\">", true, LinkVerdict::Skipped, LinkClass::External},
        VerdictCase{"<a href=\"mailto:a@example.org\">", true, LinkVerdict::Skipped, LinkClass::External},
        VerdictCase{"<a href=\"javascript:void(0)\">", true, LinkVerdict::Skipped, LinkClass::External},
        VerdictCase{"<img src=\"data:image/png;base64,AAAA\">", true, LinkVerdict::Skipped,
                    LinkClass::External},
        VerdictCase{"<a href=\"ftp://example.org/f\">", true, LinkVerdict::Skipped, LinkClass::External},
        VerdictCase{"<script src=\"//cdn.example.org/a.js\">", true, LinkVerdict::Skipped,
                    LinkClass::External},
        VerdictCase{"<a href=\"file://$SITE/menu.htm\">", true, LinkVerdict::Ok, LinkClass::Local},
        // A colon later in a relative address is no scheme.
        VerdictCase{"<a href=\"menu.htm?at=10:30\">", true, LinkVerdict::Ok, LinkClass::Local}));

INSTANTIATE_TEST_SUITE_P(
    UnsavedPage, Verdicts,
    ::testing::Values(
        VerdictCase{"<a href=\"menu.htm\">", false, LinkVerdict::NotChecked, LinkClass::Local},
        VerdictCase{"<a href=\"/menu.htm\">", false, LinkVerdict::NotChecked, LinkClass::Local},
        VerdictCase{"<a href=\"../x/gone.htm\">", false, LinkVerdict::NotChecked, LinkClass::Local},
        VerdictCase{"<a name=t><a href=\"#t\">", false, LinkVerdict::Ok, LinkClass::Target},
        VerdictCase{"<a href=\"https://example.org/\">", false, LinkVerdict::Skipped, LinkClass::External},
        VerdictCase{"<a href=\"file://$SITE/gone.htm\">", false, LinkVerdict::FileNotFound,
                    LinkClass::Local}));

// An unquoted value ends at the next blank or '>', and a quoted value ends at its own kind of
// quote.
INSTANTIATE_TEST_SUITE_P(
    AddressesAnyQuoting, Verdicts,
    ::testing::Values(VerdictCase{"<a href='menu.htm'>", true, LinkVerdict::Ok, LinkClass::Local},
                      VerdictCase{"<a href=menu.htm>", true, LinkVerdict::Ok, LinkClass::Local},
                      // Not the next double-quoted value, which names a page that is there.
                      VerdictCase{"<a href='gone.htm' title=\"menu.htm\">", true, LinkVerdict::FileNotFound,
                                  LinkClass::Local},
                      VerdictCase{"<a href=gone.htm title=\"menu.htm\">", true, LinkVerdict::FileNotFound,
                                  LinkClass::Local}));

// "./index.htm", "sub/../index.htm" and "./" are all normalised before lookup, and the fragment in
// the first is checked against the target page's text.
TEST(LinkCheck, AnAddressIsPlacedAndLookedUpHoweverItIsWritten) {
  Site site;
  site.write(QStringLiteral("pages/index.htm"), "<a name=\"top\">");
  const QString page = site.path(QStringLiteral("pages/page.htm"));
  const QList<qv::CheckedLink> links = qv::CheckLinks(
      QStringLiteral("<a href='./index.htm#top'>\n  <a class=x href=sub/../index.htm>\n<a href=\"./\">"),
      page);
  ASSERT_EQ(links.size(), 3);
  for (const qv::CheckedLink &link : links)
    EXPECT_EQ(link.verdict, LinkVerdict::Ok) << link.url.toStdString();
  EXPECT_EQ(links[0].url, QStringLiteral("./index.htm#top"));
  EXPECT_EQ(links[0].wholePath, site.path(QStringLiteral("pages/index.htm")));
  // Offset of the address inside the single quotes, the quote itself excluded.
  EXPECT_EQ(links[0].column, 9);
  EXPECT_EQ(links[1].wholePath, site.path(QStringLiteral("pages/index.htm")));
  EXPECT_EQ(links[1].line, 2);
  EXPECT_EQ(links[1].column, 18);
  // An address naming a folder resolves to that folder with a trailing slash.
  EXPECT_EQ(links[2].wholePath, site.path(QStringLiteral("pages/")));
}

// A run reuses one LinkLookup for every page, so what it has seen of files and folders is fixed
// for the rest of the run.
TEST(LinkCheck, ARunReadsEachFolderAndPageOnceAndPrefersTheEditorsText) {
  Site site;
  const QString menu = site.write(QStringLiteral("menu.htm"), "<a name=\"old\">");
  const QString page = site.path(QStringLiteral("page.htm"));
  qv::LinkLookup lookup;
  // Text given with knowPage stands for the page instead of what is on disk, so "#typed" is found
  // although the file holds only "old".
  lookup.knowPage(menu, QStringLiteral("<a name=\"typed\">"));
  // "late.htm" is looked up first while it is still missing, which the lookup then keeps.
  EXPECT_EQ(qv::CheckLinks(QStringLiteral("<a href=\"late.htm\"><a href=\"menu.htm#typed\">"), page, lookup)
                .constLast()
                .verdict,
            LinkVerdict::Ok);
  // What the run has read stays as it was read.
  site.write(QStringLiteral("late.htm"));
  // The earlier miss is kept, so writing the file afterwards does not change this lookup's answer.
  EXPECT_EQ(lookup.judgeFile(site.path(QStringLiteral("late.htm"))), LinkVerdict::FileNotFound);
  // A fresh lookup reads the folder anew and finds the file.
  EXPECT_EQ(qv::LinkLookup().judgeFile(site.path(QStringLiteral("late.htm"))), LinkVerdict::Ok);
}

TEST(LinkCheck, APageWithoutLinksHasNone) {
  // Text with no href or src yields an empty list, saved path or not.
  EXPECT_TRUE(qv::CheckLinks(QStringLiteral("<P>nothing to follow</P>"), QString()).isEmpty());
}

TEST(ProjectLinkCheck, ChecksEveryPageOfTheProjectInOneRun) {
  Site site;
  const QString index =
      site.write(QStringLiteral("index.htm"), "<a href=\"menu.htm\">\r\n<a href=\"gone.htm\">");
  // Its disk text is never checked, because the run is given editor text for this page.
  const QString menu = site.write(QStringLiteral("sub/menu.html"), "saved text");
  const QString style = site.write(QStringLiteral("site.css"), "a { }");
  const QString lost = site.path(QStringLiteral("lost.htm"));
  // Only .htm and .html members stay, in their given order; the style sheet is dropped and a
  // missing page is kept.
  const QStringList pages = qv::LinkCheckPages({index, style, menu, lost});
  ASSERT_EQ(pages, (QStringList{index, menu, lost}));

  QList<int> progress;
  const qv::ProjectLinkReport report = qv::CheckProjectLinks(
      pages, {{menu, QStringLiteral("<p>\n<a href=\"../index.htm#top\">\n<a href=\"https://example.org\">")}},
      [&](int done, int total) {
        progress << done << total;
        return true;
      });
  // Three pages give three calls, including the missing page.
  EXPECT_EQ(progress, (QList<int>{1, 3, 2, 3, 3, 3}));
  EXPECT_FALSE(report.cancelled);
  const struct {
    QString page;
    const char *url;
    LinkVerdict verdict;
    int line;
  } expected[] = {
      {index, "menu.htm", LinkVerdict::FileNotFound, 1},
      {index, "gone.htm", LinkVerdict::FileNotFound, 2},
      {menu, "../index.htm#top", LinkVerdict::TargetNotFound, 2},
      {menu, "https://example.org", LinkVerdict::Skipped, 3},
      // A member that has gone is reported, not passed over.
      {lost, "", LinkVerdict::FileNotFound, 0},
  };
  ASSERT_EQ(report.links.size(), std::size(expected));
  for (int i = 0; i < report.links.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(report.links[i].page, expected[i].page);
    EXPECT_EQ(report.links[i].link.url, QLatin1String(expected[i].url));
    EXPECT_EQ(report.links[i].link.verdict, expected[i].verdict);
    EXPECT_EQ(report.links[i].link.line, expected[i].line);
  }

  // The problems come first, then page by page and line by line.
  QList<qv::PageLink> sorted = report.links;
  // Sorts in place, taking page order from the list given, not from the paths' alphabetical order.
  qv::SortProblemsFirst(sorted, pages);
  QStringList order;
  for (const qv::PageLink &l : sorted) order << l.link.url;
  // The four problems keep page and line order, the missing page's empty entry last among them
  // since lost.htm is last in pages, and the skipped external link follows.
  EXPECT_EQ(order, (QStringList{"menu.htm", "gone.htm", "../index.htm#top", "", "https://example.org"}));
  // The folder holding every page ends in a slash.
  EXPECT_EQ(qv::CommonFolder(pages), site.path(QString()) + QLatin1Char('/'));
}

TEST(ProjectLinkCheck, StopsWhenTheProgressSaysSo) {
  Site site;
  const QStringList pages{site.write(QStringLiteral("a.htm"), "<a href=\"x.htm\">"),
                          site.write(QStringLiteral("b.htm"), "<a href=\"y.htm\">")};
  // Refusing on the first call stops the run after one page.
  const qv::ProjectLinkReport report = qv::CheckProjectLinks(pages, {}, [](int, int) { return false; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_EQ(report.pagesChecked, 1);
  ASSERT_EQ(report.links.size(), 1);
  EXPECT_EQ(report.links[0].link.url, QStringLiteral("x.htm"));
}

TEST(ProjectLinkCheck, CommonFolderOfPaths) {
  EXPECT_EQ(qv::CommonFolder({"/srv/site/a.htm", "/srv/site/sub/b.htm"}), QStringLiteral("/srv/site/"));
  // Compared folder by folder, not letter by letter, so "/srv/site" and "/srv/sitemap" share only
  // "/srv/".
  EXPECT_EQ(qv::CommonFolder({"/srv/site/a.htm", "/srv/sitemap/b.htm"}), QStringLiteral("/srv/"));
  EXPECT_EQ(qv::CommonFolder({"/a.htm", "/srv/b.htm"}), QStringLiteral("/"));
  // An empty list gives an empty string.
  EXPECT_EQ(qv::CommonFolder({}), QString());
}

}  // namespace
