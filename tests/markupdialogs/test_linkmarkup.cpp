/*
 * Tests the pure helpers behind the link and target dialogs. They build anchor or button markup
 * from an ExternalLink and map service indices to protocol prefixes. They also read the address
 * from internet-shortcut text, make bookmark addresses relative to the document, and collect
 * targets and references from a page.
 */
#include <gtest/gtest.h>

#include "markupdialogs/linkmarkup.h"

namespace {

using qv::ExternalLink;

TEST(ExternalLinks, Markup) {
  const auto link = [](const char *address, const char *text) {
    ExternalLink l;
    l.address = QString::fromUtf8(address);
    l.text = QString::fromUtf8(text);
    return l;
  };
  ExternalLink plain = link("index.htm", "Home");
  ExternalLink everything = link("http://example.org/", "Caf\xc3\xa9");
  everything.name = QStringLiteral("n");
  everything.title = QStringLiteral("Fish & chips");
  everything.target = QStringLiteral("_blank");
  everything.status = QStringLiteral("Go");
  // In button mode the name is ignored. The text becomes the button's value and the address goes
  // into onClick.
  ExternalLink button = link("next.htm", "Next");
  button.button = true;
  button.name = QStringLiteral("ignored");
  const struct {
    const char *what;
    ExternalLink link;
    const char *open;
    const char *close;
  } cases[] = {
      {"plain", plain, "<A href=\"index.htm\">Home", "</A>"},
      {"every attribute", everything,
       "<A href=\"http://example.org/\" name=\"n\" title=\"Fish & chips\" target=\"_blank\" "
       "onMouseOver=\"window.status='Go'; return true;\" onMouseOut=\"window.status=''; return "
       "true;\">Caf\xc3\xa9",
       "</A>"},
      {"button", button,
       "<FORM><INPUT type=\"button\" value=\"Next\" onClick=\"window.location.href='next.htm'\">", "</FORM>"},
  };
  for (const auto &c : cases) {
    const qv::MarkupPair m = qv::externalLinkMarkup(c.link);
    EXPECT_EQ(m.open, QString::fromUtf8(c.open)) << c.what;
    EXPECT_EQ(m.close, QString::fromUtf8(c.close)) << c.what;
  }
  // Eight services, numbered 0 to 7; index 8 gives an empty prefix.
  EXPECT_EQ(qv::linkProtocolCaptions().size(), 8);
  EXPECT_EQ(qv::linkProtocolPrefix(0), QStringLiteral("http://"));
  EXPECT_EQ(qv::linkProtocolPrefix(3), QStringLiteral("mailto:"));
  EXPECT_EQ(qv::linkProtocolPrefix(7), QStringLiteral("wais://"));
  EXPECT_EQ(qv::linkProtocolPrefix(8), QString());
}

TEST(ExternalLinks, InternetShortcuts) {
  // The section and key names match regardless of case. A byte-order mark is skipped, spaces
  // around "=" and after the value are trimmed, and keys in other sections are ignored. A URL
  // outside the section, an unterminated header or an empty file gives an empty string.
  const struct {
    const char *file;
    const char *url;
  } cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/a?b=c\r\n", "https://example.org/a?b=c"},
      {"\xef\xbb\xbf[DEFAULT]\nBASEURL=http://wrong/\n[internetshortcut]\nIconIndex=0\nurl = http://x/ \n",
       "http://x/"},
      {"[Other]\nURL=http://no/\n", ""},
      {"URL=http://nosection/\n", ""},
      {"", ""},
      {"[InternetShortcut", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::internetShortcutUrl(QByteArray(c.file)), QString::fromUtf8(c.url)) << c.file;
}

TEST(ExternalLinks, BookmarkAddresses) {
  // An absolute address is returned unchanged, whatever the two paths are.
  EXPECT_EQ(qv::bookmarkAddress(QStringLiteral("http://a/"), QStringLiteral("/n/b.htm"),
                                QStringLiteral("/n/s/p.htm")),
            QStringLiteral("http://a/"));
  // A fragment-only address becomes the bookmark file's path relative to the document's directory
  // (/n/site to /n), followed by the fragment.
  EXPECT_EQ(qv::bookmarkAddress(QStringLiteral("#sec"), QStringLiteral("/n/bookmark.htm"),
                                QStringLiteral("/n/site/page.htm")),
            QStringLiteral("../bookmark.htm#sec"));
}

TEST(Targets, ListsAndProposals) {
  // Targets come from name attributes in any case and from id attributes, in page order.
  // References are only the hrefs that contain "#", in double or single quotes, so plain.htm is
  // left out.
  const qv::PageTargets t = qv::pageTargets(QStringLiteral(
      "<A name=\"top\"></A><a href=\"other.htm#part2\">x</a><A NAME=\"Zed\">z</A><a href=\"#top\">up</a>"
      "<a href=\"plain.htm\">p</a><H3 id=\"more\">m</H3><a name=\"alpha\"></a><a href='#more'>m</a>"));
  EXPECT_EQ(t.targets, (QStringList{QStringLiteral("top"), QStringLiteral("Zed"), QStringLiteral("more"),
                                    QStringLiteral("alpha")}));
  EXPECT_EQ(t.references, (QStringList{QStringLiteral("other.htm#part2"), QStringLiteral("#top"),
                                       QStringLiteral("#more")}));
  // The sort ignores case, so "Zed" comes after "top".
  EXPECT_EQ(qv::sortedTargets(t.targets), (QStringList{QStringLiteral("alpha"), QStringLiteral("more"),
                                                       QStringLiteral("top"), QStringLiteral("Zed")}));

  const qv::PageTargets onlyReferences = qv::pageTargets(QStringLiteral("<a href=\"#a\">a</a>"));
  EXPECT_TRUE(onlyReferences.targets.isEmpty());
  EXPECT_EQ(onlyReferences.references, QStringList{QStringLiteral("#a")});

  EXPECT_EQ(qv::referenceStartTag(QStringLiteral("top"), false), QStringLiteral("<A href=\"#top\">"));
  EXPECT_EQ(qv::referenceStartTag(QStringLiteral("top"), true), QStringLiteral("<a href=\"#top\">"));
  // targetStartTag keeps only the part after "#"; referenceStartTag adds the "#".
  EXPECT_EQ(qv::targetStartTag(QStringLiteral("other.htm#part2"), false),
            QStringLiteral("<A name=\"part2\">"));
  EXPECT_EQ(qv::targetStartTag(QStringLiteral("#top"), true), QStringLiteral("<a name=\"top\">"));
}

}  // namespace
