/*
 * Tests the string builders for frames, applets, scripts and footnotes. Each one writes upper-case
 * tag names unless asked for lower case. Multi-line markup is joined by CRLF and indented with
 * tabs. The layout number, field structs and style enum fully determine the output, so each case
 * compares whole strings or their ends.
 */
#include <gtest/gtest.h>

#include "markupdialogs/footnotes.h"
#include "markupdialogs/framemarkup.h"

namespace {

// The common tail of every frame layout: a NOFRAMES block and the outer closing FRAMESET. The
// cases below give only the part before it.
const char *const kEnding =
    "\r\n<NOFRAMES>\r\n\tDein Browser unterst&uuml;tzt keine Frames!\r\n</NOFRAMES>\r\n</FRAMESET>";

TEST(Frames, Layouts) {
  // Nested layouts indent their inner frames with two tabs and close the inner FRAMESET before the
  // common tail.
  const struct {
    int layout;
    const char *lines;
  } cases[] = {
      {1, "<FRAMESET rows=\"30%,70%\">\r\n\t<FRAME src=\"top.htm\">\r\n\t<FRAME src=\"bottom.htm\">"},
      {4, "<FRAMESET cols=\"70%,30%\">\r\n\t<FRAME src=\"top.htm\">\r\n\t<FRAME src=\"bottom.htm\">"},
      {5,
       "<FRAMESET cols=\"30%,70%\">\r\n\t<FRAME src=\"left.html\">\r\n\t<FRAMESET "
       "rows=\"30%,70%\">\r\n\t\t<FRAME "
       "src=\"top.htm\">\r\n\t\t<FRAME src=\"bottom.htm\">\r\n\t</FRAMESET>"},
      {6,
       "<FRAMESET cols=\"30%,70%\">\r\n\t<FRAMESET rows=\"30%,70%\">\r\n\t\t<FRAME "
       "src=\"top.htm\">\r\n\t\t<FRAME "
       "src=\"bottom.htm\">\r\n\t</FRAMESET>\r\n\t<FRAME src=\"right.htm\">"},
      {8,
       "<FRAMESET rows=\"30%,70%\">\r\n\t<FRAME src=\"top.htm\">\r\n\t<FRAMESET "
       "cols=\"70%,30%\">\r\n\t\t<FRAME "
       "src=\"left.htm\">\r\n\t\t<FRAME src=\"right.htm\">\r\n\t</FRAMESET>"},
      {9,
       "<FRAMESET rows=\"10%,80%,10%\">\r\n\t<FRAME src=\"top.htm\">\r\n\t<FRAME "
       "src=\"center.htm\">\r\n\t<FRAME "
       "src=\"bottom.htm\">"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::frameLayout(c.layout, false), QString::fromUtf8(c.lines) + QLatin1String(kEnding))
        << c.layout;
  // The lower flag lowers the tag names, including NOFRAMES, but leaves attribute values and the
  // fallback text unchanged.
  const QString lower = qv::frameLayout(5, true);
  EXPECT_TRUE(lower.startsWith(QStringLiteral("<frameset cols=\"30%,70%\">\r\n\t<frame src=\"left.html\">")));
  EXPECT_TRUE(
      lower.endsWith(QStringLiteral("<noframes>\r\n\tDein Browser unterst&uuml;tzt keine Frames!\r\n"
                                    "</noframes>\r\n</frameset>")));
  // Layout 1 has 2 CRLFs between its three lines and 4 in the tail, 6 in all, so there is no
  // trailing line break.
  EXPECT_EQ(qv::frameLayout(1, false).count(QStringLiteral("\r\n")), 6);
  // 0 and 10 fall on either side of the numbered layouts and yield an empty string.
  EXPECT_EQ(qv::frameLayout(0, false), QString());
  EXPECT_EQ(qv::frameLayout(10, false), QString());
}

// Width and height are always written, even when empty. The other attributes appear only when set,
// in a fixed order.
TEST(Applets, Tags) {
  qv::AppletFields clock;
  clock.code = QStringLiteral("Clock.class");
  qv::AppletFields all;
  all.code = QStringLiteral("Clock.class");
  all.codebase = QStringLiteral("Java/");
  all.name = QStringLiteral("c");
  all.alt = QStringLiteral("A clock");
  all.width = QStringLiteral("100");
  all.height = QStringLiteral("50%");
  all.vspace = QStringLiteral("2");
  all.hspace = QStringLiteral("3");
  all.align = QStringLiteral("left");
  EXPECT_EQ(qv::appletTag(clock, false),
            QStringLiteral("<APPLET code=\"Clock.class\" width=\"\" height=\"\">"));
  // The lower flag lowers the code value ("Clock.class" becomes "clock.class") and the codebase
  // value, but not the tag name or the alt text.
  EXPECT_EQ(qv::appletTag(clock, true),
            QStringLiteral("<APPLET code=\"clock.class\" width=\"\" height=\"\">"));
  EXPECT_EQ(qv::appletTag(all, true),
            QStringLiteral(
                "<APPLET code=\"clock.class\" codebase=\"java/\" name=\"c\" alt=\"A clock\" width=\"100\" "
                "height=\"50%\" vspace=\"2\" hspace=\"3\" align=\"left\">"));
  // The codebase is the directory part of the path, keeping its trailing slash. A bare file name
  // gives an empty codebase.
  EXPECT_EQ(qv::appletCodebase(QStringLiteral("./java/Clock.class")), QStringLiteral("./java/"));
  EXPECT_EQ(qv::appletCodebase(QStringLiteral("Clock.class")), QString());
}

TEST(Scripts, Markup) {
  // The fields are given positionally as language, src, type and text, as the outputs show.
  // Attributes appear only for non-empty fields. An empty text leaves an extra CRLF after the
  // comment opener, and the close is the same in every case.
  const struct {
    const char *what;
    qv::ScriptFields fields;
    bool lowerFiles;
    const char *open;
  } cases[] = {
      {"empty script",
       {"JavaScript", "", "text/javascript", ""},
       false,
       "<SCRIPT language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n\r\n"},
      {"source and text",
       {"", "./Js/Menu.js", "", "go();"},
       false,
       "<SCRIPT src=\"./Js/Menu.js\">\r\n<!--\r\ngo();"},
      {"lower-case file",
       {"", "./Js/Menu.js", "", "go();"},
       true,
       "<SCRIPT src=\"./js/menu.js\">\r\n<!--\r\ngo();"},
  };
  for (const auto &c : cases) {
    const qv::MarkupPair m = qv::scriptMarkup(c.fields, c.lowerFiles);
    EXPECT_EQ(m.open, QString::fromUtf8(c.open)) << c.what;
    EXPECT_EQ(m.close, QStringLiteral("\r\n//-->\r\n</SCRIPT>")) << c.what;
  }
}

// Reference and entry point at each other. Reference N is named fnN and links to fnrefN, and entry
// N is named fnrefN and links to fnN. The entry then adds a space and the note text.
TEST(Footnotes, ReferencesAndEntries) {
  using qv::FootnoteStyle;
  const qv::FootnoteMarkers sup = qv::footnoteMarkers(FootnoteStyle::Superscript, false);
  EXPECT_EQ(qv::footnoteReference(sup, QStringLiteral("3")),
            QStringLiteral("<SUP><A name=\"fn3\"><A href=\"#fnref3\">3</A></A></SUP>"));
  EXPECT_EQ(qv::footnoteEntry(sup, QStringLiteral("3"), QStringLiteral("See page 4.")),
            QStringLiteral("<SUP><A name=\"fnref3\"><A href=\"#fn3\">3</A></A></SUP> See page 4."));
  // The bracket style wraps the anchors in "[ " and " ]" in place of a SUP or SUB element.
  EXPECT_EQ(qv::footnoteReference(qv::footnoteMarkers(FootnoteStyle::Brackets, false), QStringLiteral("12")),
            QStringLiteral("[ <A name=\"fn12\"><A href=\"#fnref12\">12</A></A> ]"));
  EXPECT_EQ(qv::footnoteReference(qv::footnoteMarkers(FootnoteStyle::Subscript, true), QStringLiteral("1")),
            QStringLiteral("<sub><a name=\"fn1\"><a href=\"#fnref1\">1</a></a></sub>"));
  EXPECT_EQ(qv::footnoteReference(qv::footnoteMarkers(FootnoteStyle::Brackets, true), QStringLiteral("2")),
            QStringLiteral("[ <a name=\"fn2\"><a href=\"#fnref2\">2</a></a> ]"));
}

}  // namespace
