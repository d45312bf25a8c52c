#include <gtest/gtest.h>

#include "html/pagetargets.h"

namespace {

TEST(PageTargets, NamesOfAnchorsAndIdsOfAnyElement) {
  const struct {
    const char *page;
    QStringList names;
  } cases[] = {
      {R"(<A name="top"></A>)", {"top"}},
      {R"(<a NAME='single'>)", {"single"}},
      {R"(<a name=bare>x</a>)", {"bare"}},
      {R"(<h2 id="intro">Intro</h2>)", {"intro"}},
      {R"(<DIV ID=box class="c">)", {"box"}},
      {"<p Id = \"spaced\"\r\n>", {"spaced"}},
      {R"(<img src="a.gif" id='pic'/>)", {"pic"}},
      {R"(<a name="x" id="x">both</a>)", {"x"}},
      {R"(<a name="old" id="new">)", {"old", "new"}},
      // Only an A element's name is a target; a form field's or a META element's is not.
      {R"(<input name="q"><META name="robots" content="all">)", {}},
      // Text that only looks like an attribute: in another value, in the running text.
      {R"(<a href="#x" title='id="y"'>id="z"</a>)", {}},
      {R"(<!-- <p id="old"> --><p id="kept">)", {"kept"}},
      {R"(<script>var s = '<p id="made">';</script><p id="after">)", {"after"}},
      {R"(<STYLE><a name="css"></STYLE>)", {}},
      {R"(<p id="">)", {}},
      {R"(<p id="open)", {"open"}},
      {"a < b and <3", {}},
  };
  for (const auto &c : cases) EXPECT_EQ(qv::targetNames(QString::fromUtf8(c.page)), c.names) << c.page;
}

TEST(PageTargets, AFragmentMatchesItsTargetLetterForLetter) {
  const QString page = QStringLiteral("<p id=\"Intro\"><a name=\"top\">");
  EXPECT_TRUE(qv::hasTarget(page, QStringLiteral("Intro")));
  EXPECT_TRUE(qv::hasTarget(page, QStringLiteral("top")));
  EXPECT_FALSE(qv::hasTarget(page, QStringLiteral("intro")));
  EXPECT_FALSE(qv::hasTarget(page, QStringLiteral("TOP")));
  EXPECT_FALSE(qv::hasTarget(page, QString()));
}

}  // namespace
