#include <gtest/gtest.h>

#include "markupdialogs/bodytag.h"

namespace {

using qv::BodyFields;

QString roundTrip(const QString &tag) { return qv::buildBodyTag(qv::readBodyTag(tag)); }

TEST(BodyTag, ReadsEveryField) {
  const BodyFields f =
      qv::readBodyTag(QStringLiteral("<body background=\"img/bg.gif\" bgcolor=\"#ffffff\" text=\"#000000\" "
                                     "link=\"#0000ff\" vlink=\"#800080\" "
                                     "alink=\"#ff0000\" topmargin=\"5\" leftmargin=\"10%\">"));
  EXPECT_EQ(f.background, QStringLiteral("img/bg.gif"));
  EXPECT_EQ(f.bgcolor, QStringLiteral("#FFFFFF"));
  EXPECT_EQ(f.text, QStringLiteral("#000000"));
  EXPECT_EQ(f.link, QStringLiteral("#0000FF"));
  EXPECT_EQ(f.vlink, QStringLiteral("#800080"));
  EXPECT_EQ(f.alink, QStringLiteral("#FF0000"));
  EXPECT_EQ(f.topMargin, QStringLiteral("5"));
  EXPECT_EQ(f.leftMargin, QStringLiteral("10%"));
  EXPECT_TRUE(f.others.isEmpty());
}

// Reading and writing back without a change: what the page holds survives.
TEST(BodyTag, WritesBackWhatItRead) {
  const struct {
    const char *page;
    const char *written;
  } cases[] = {
      {"<body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000ff\" vlink=\"#800080\" alink=\"#ff0000\">",
       "<BODY bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" alink=\"#FF0000\">"},
      // A colour name is kept as written (it once came back as "#WHITET").
      {"<body bgcolor=\"white\" text=\"#000000\">", "<BODY bgcolor=\"white\" text=\"#000000\">"},
      {"<BODY bgcolor=\"white\" text=\"#000000\">", "<BODY bgcolor=\"white\" text=\"#000000\">"},
      // Attributes the dialog does not edit stay, as written.
      {"<body class=\"home\" onload=\"start('x > y')\" style='margin:0' bgcolor=white>",
       "<BODY bgcolor=\"white\" class=\"home\" onload=\"start('x > y')\" style='margin:0'>"},
      // "vlink" first no longer hides "link"; "text" inside an address is not the text colour.
      {"<body vlink=\"#111111\" background=\"text/bg.gif\" link=\"#222222\">",
       "<BODY background=\"text/bg.gif\" link=\"#222222\" vlink=\"#111111\">"},
      {"<body\r\n  bgcolor=\"#abc\"\r\n  onload=\"go()\">", "<BODY bgcolor=\"#ABC\" onload=\"go()\">"},
      {"<body>", "<BODY>"},
      {"<body bgcolor=''>", "<BODY>"},
      {"<body bgcolor='say \"hi\"'>", "<BODY bgcolor='say \"hi\"'>"},
      {"<body nowrap data-x = \"1\">", "<BODY nowrap data-x = \"1\">"},
      // A quote that never closes is closed, so the new tag still ends where it should.
      {"<body class=\"a", "<BODY class=\"a\">"},
      // ...and the ">" that ended the tag is not taken into the value.
      {"<body onload=\"init()>", "<BODY onload=\"init()\">"},
      // A "<" read from a bare value would make the quoted one end the tag at "x > y".
      {"<body bgcolor=a<b onload=\"x > y\">", "<BODY bgcolor=\"a&lt;b\" onload=\"x > y\">"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(roundTrip(QString::fromUtf8(c.page)), QString::fromUtf8(c.written)) << c.page;
}

TEST(BodyTag, FindsTheStartTag) {
  const struct {
    const char *text;
    bool found;
    int start;
    int end;
  } cases[] = {
      {"<html><BODY onload=\"a>b\">x", true, 6, 25},
      {"<bodyx><body>", true, 7, 13},
      {"<head></head>", false, 0, 0},
      {"<body bgcolor=\"red", true, 0, 18},  // no end: to the end of the text
      {"<body title=it's>", true, 0, 17},    // a quote inside a bare value opens nothing
      {"<body data-x=a='b>text'>", true, 0, 18},
      // A quote left open before the line's end or the next tag: the tag ends at its first ">",
      // and the page after it is not folded into the tag.
      {"<body onload=\"init()>\r\n<P>text</P>", true, 0, 21},
      {"<body onload=\"init()>text<P>more</P>", true, 0, 21},
      {"<body onload=\"init()<P>", true, 0, 23},
  };
  for (const auto &c : cases) {
    const qv::TagSpan span = qv::findStartTag(QString::fromUtf8(c.text), QStringLiteral("body"));
    EXPECT_EQ(span.found, c.found) << c.text;
    if (!c.found) continue;
    EXPECT_EQ(span.start, c.start) << c.text;
    EXPECT_EQ(span.end, c.end) << c.text;
  }
}

// OK in the dialog puts the written tag in place of the one it read: the page after the tag
// must stay as it was, and a second OK must find the new tag whole and change nothing.
TEST(BodyTag, RewritingKeepsThePageAfterTheTag) {
  const auto ok = [](const QString &page) {
    const qv::TagSpan span = qv::findStartTag(page, QStringLiteral("body"));
    const QString tag = page.mid(span.start, span.end - span.start);
    return page.left(span.start) + roundTrip(tag) + page.mid(span.end);
  };
  const struct {
    const char *page;
    const char *after;  // the page after the tag
  } cases[] = {
      {"<body onload=\"init()>\r\n<P>text</P>", "\r\n<P>text</P>"},
      {"<body onload=\"init()<P>hello</P>", "hello</P>"},
      {"<body title='a<b>c' bgcolor=\"#fff\">\r\n<p>after</p>", "c' bgcolor=\"#fff\">\r\n<p>after</p>"},
      {"<body bgcolor=a<b onload=\"x > y\">text", "text"},
      {"<body x=w=' text=</body>black a='=red>", "black a='=red>"},
      {"<body=' onclick=\"if (a > b) go()' <i>text", "text"},
  };
  for (const auto &c : cases) {
    const QString once = ok(QString::fromUtf8(c.page));
    EXPECT_TRUE(once.endsWith(QString::fromUtf8(c.after))) << c.page << " became " << once.toStdString();
    EXPECT_EQ(ok(once), once) << c.page;
  }
}

TEST(BodyTag, ColourTexts) {
  const struct {
    const char *value;
    const char *shown;
  } cases[] = {{"#ffffff", "#FFFFFF"}, {"ffffff", "#FFFFFF"}, {" #abc ", "#ABC"},
               {"white", "white"},     {"#ggg", "#ggg"},      {"", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(qv::colourText(QString::fromUtf8(c.value)), QString::fromUtf8(c.shown));
}

}  // namespace
