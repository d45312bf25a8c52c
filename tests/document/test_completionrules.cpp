// The rules behind the tag list and the typed entities, on the bytes before a caret.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/completionrules.h"

namespace {

TEST(CompletionRules, PrevTagIsTheTextFromTheLastOpeningBracketOfTheCaretsLine) {
  const struct {
    const char *before;
    const char *tag;
  } cases[] = {
      {"", ""},
      {"<", "<"},
      {"<p>text <ta", "<ta"},
      {"a < b", "< b"},
      {"<p>\r\nab", ""},  // the "<" of the line above does not count
      {"<p>\nab", ""},
      {"<p>\rab", ""},
      {"x\r\n<t", "<t"},
      {"<a title=\"\xc3\xa4\xc3\xb6\"", "<a title=\"\u00e4\u00f6\""},
  };
  for (const auto &c : cases) EXPECT_EQ(qv::PrevTag(c.before), QString::fromUtf8(c.tag)) << c.before;
}

TEST(CompletionRules, APairGoesOnceItsOpeningTextIsTypedAndTheLookBackStopsAtTheStart) {
  const struct {
    const char *entry;
    const char *before;
    bool typed;
  } cases[] = {
      {"<!--    -->", "text <!--", true},
      {"<!--    -->", "<!--", true},  // the look-back would start before the text
      {"<!--    -->", "<!-", false},
      {"<!--    -->", "", false},
      {"<!--    -->", "x <!-- ", true},  // the opening text lies within the look-back
      {"<!--    -->", "x <!--  ", false},
      {"<B>    </B>", "<b>", true},  // in any letter case
      {"<B>    </B>", "<b", false},
      {"<BR>", "<BR>", false},  // no pair
      {"<A href=\"\">      </A>", "<a HREF=\"\">", true},
      {"<B>    </B>", "\xc3\xa4\xc3\xa4\xc3\xa4<b>", true},  // counted in characters, not bytes
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::PairOpenTyped(QString::fromUtf8(c.entry), c.before), c.typed)
        << c.entry << " | " << c.before;
}

TEST(CompletionRules, ScriptsStyleSheetsAndServerCodeAreCode) {
  const struct {
    const char *before;
    bool code;
  } cases[] = {
      {"", false},
      {"<p>Gr", false},
      {"<script>var s = '", true},
      {"<SCRIPT type=\"text/javascript\">if (a < b) s = '", true},
      {"<script src=\"a.js\" title=\"", false},  // still in the tag: an attribute is markup
      {"<script>x</script><p>", false},
      {"<script>x</SCRIPT >", false},
      {"<style>p { content: '", true},
      {"<style type=\"text/css\">p {}</style>", false},
      {"<styles>", false},  // another element that begins alike
      {"<scripting>", false},
      {"<% x = \"", true},
      {"<%= x %> ", false},
      {"<?php echo '", true},
      {"<?xml version=\"1.0\"?><p>", false},
      {"<script>if (a > b) '", true},
      {"<% a %><script>", true},
  };
  for (const auto &c : cases) EXPECT_EQ(qv::InCodeRegion(c.before), c.code) << c.before;
}

TEST(CompletionRules, TheTagListReadsTheTagBoxFileOrSaysItIsMissing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tags.txt"));
  bool found = true;
  EXPECT_EQ(qv::ReadTagList(path, &found), QStringList{QStringLiteral("File not Found")});
  EXPECT_FALSE(found);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("// comment\r\n<TR>    </TR>\r\n   \r\n\r\n<BR>\r\n  <HR>\r\n");
  file.close();
  EXPECT_EQ(qv::ReadTagList(path, &found),
            (QStringList{QStringLiteral("<TR>    </TR>"), QStringLiteral("<BR>"), QStringLiteral("  <HR>")}));
  EXPECT_TRUE(found);
}

}  // namespace
