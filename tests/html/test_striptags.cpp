#include <gtest/gtest.h>

#include "printers.h"

#include "html/striptags.h"

namespace {

struct Case {
  const char *input;
  const char *expected;
};

TEST(StripHTML, RemovesEveryTagAndKeepsTheRest) {
  const Case cases[] = {
      {"<B>bold</B> and <I>it</I>", "bold and it"},
      {"a<br><br>b", "ab"},
      {"x > y", "x > y"},
      {"", ""},
      {"no tags\r\n at all", "no tags\r\n at all"},
      {"<!-- a > b -->", " b -->"},
      {"&lt;b&gt; stays", "&lt;b&gt; stays"},
      {"<p>line one\r\n<b>two</b></p>\r\n", "line one\r\ntwo\r\n"},
      // A "<" with no ">" after it takes one character along.
      {"a <b c", "a  c"},
      {"a <b <c d", "a   d"},
      {"x<<y", "xy"},
      {"<b>ok</b> and <x", "ok and "},
      // ...and at the very end only itself.
      {"tail<", "tail"},
      {"<", ""},
      {"<a href=\"x\">one</a><", "one"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qv::StripHTML(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(StripHTML, NeverSplitsACharacterOutsideTheBasicPlane) {
  // The character after an unclosed "<" is removed whole, not half a surrogate pair.
  EXPECT_EQ(qv::StripHTML(QStringLiteral("a<\U0001F600b")), QStringLiteral("ab"));
  EXPECT_EQ(qv::StripHTML(QStringLiteral("<i>\U0001F600</i>")), QStringLiteral("\U0001F600"));
}

TEST(CleanUpCaption, CutsTheFirstTagAndFlattensLineBreaks) {
  const Case cases[] = {
      {"Home <IMG SRC=x.gif>  page", "Home page"},
      {"Go to\r\nstart", "Go to  start"},
      {"no tag\nhere", "no tag here"},
      {"only < here\r", "only < here "},
      {"only > here", "only > here"},
      // Only the first tag goes; later ones are left to the caller.
      {"<b> bold </b> rest", "bold </b> rest"},
      // A ">" before the first "<" closes nothing.
      {"A > B <i>x</i>", "A > B x</i>"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qv::CleanUpCaption(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

}  // namespace
