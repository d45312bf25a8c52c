#include <gtest/gtest.h>

#include "printers.h"

#include <QFile>
#include <QTemporaryDir>

#include "controls/scriptederrors.h"
#include "html/links.h"
#include "support/scriptedprompts.h"

namespace {

using qv::LinkList;

QString describe(const LinkList &links) {
  QStringList parts;
  for (const qv::LinkRecord &link : links)
    parts << link.caption + QLatin1Char('|') + link.address + QLatin1Char('|') + link.type;
  return parts.join(QStringLiteral(" ; "));
}

// Answers the search-page question from a list and counts how often it was asked.
struct Answers {
  std::vector<bool> plan;
  int asked = 0;
  qv::SearchPageQuestion question() {
    return [this] { return plan.at(static_cast<std::size_t>(asked++)); };
  }
};

LinkList parse(const char *text, const char *marker) {
  LinkList links;
  Answers none;
  qv::ParseLinks(links, QString(), QString::fromUtf8(text), QString::fromUtf8(marker), none.question());
  return links;
}

TEST(ParseLinks, TakesAddressCaptionAndType) {
  const struct {
    const char *text;
    const char *marker;
    const char *expected;
  } cases[] = {
      {"<A HREF=\"page.htm\">The <B>page</B></A>", "HREF", "The page|page.htm|file"},
      // No caption left after stripping: the address stands in; the second pass follows the first.
      {"<A HREF=\"x.htm\"><IMG SRC=\"x.gif\"></A>", "", "x.htm|x.htm|file ; x.gif|x.gif|file"},
      {"<a href=\" http://Example.org/ \" target=\"_top\">Go\nthere</a>", "href",
       "Go there|http://Example.org/|www"},
      // A value is read however it is quoted, and only its own quote ends it.
      {"<a href='a.htm'>A</a> <img src=\"p.gif\">", "HREF", "A|a.htm|file"},
      {"<A HREF=a.htm>A</A><A HREF=\"b.htm\">B</A>", "HREF", "A|a.htm|file ; B|b.htm|file"},
      {"<a href = 'it\"s.htm' title=\"t\">I</a>", "HREF", "I|it\"s.htm|file"},
      {"<a href=\"it's.htm\">I</a>", "HREF", "I|it's.htm|file"},
      {"<a href=x.htm title=\"t\">X</a><a href=y.htm>Y</a>", "HREF", "X|x.htm|file ; Y|y.htm|file"},
      {"<img src=p.gif><a href=\"q.htm\">Q</a>", "SRC", "Q|p.gif|file"},
      {"<a name=top>Top</a>", "<A NAME", "Top|top|file"},
      {"<a href=>E</a><a href='b.htm'>B</a>", "HREF", "E||file ; B|b.htm|file"},
      // A quote that never closes would take the rest of the page: nothing more is read.
      {"<a href='a.htm>A</a> <a href=\"b.htm\">B</a>", "HREF", ""},
      // The marker is found in plain text and inside words too; without "=" after it the next
      // double-quoted text is its value.
      {"Click HREF here \"x\" > now</p>", "HREF", "now|x|file"},
      {"<a thref=\"t.htm\">T</a>", "HREF", "T|t.htm|file"},
      {"<A NAME=\"top\">Top</A>", "<A NAME", "Top|top|file"},
      {"<a href=\"mailto:me@example.org\">Mail</a> <a href=\"FTP://h/f\">F</a>", "HREF",
       "Mail|mailto:me@example.org|mailto ; F|FTP://h/f|ftp"},
      // No "</" after a link: no caption, so the address.
      {"<a href=\"a.htm\">A</a> <a href=\"b.htm\">B", "HREF", "A|a.htm|file ; b.htm|b.htm|file"},
      // No pair of quotes after a match ends the pass.
      {"<a href=\"a.htm\">A</a> <a href=\"b.htm>B</a>", "HREF", "A|a.htm|file"},
      {"<a href=b.htm>B</a>", "HREF", "B|b.htm|file"},
      {"", "", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(describe(parse(c.text, c.marker)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(ParseLinks, AppendsAfterWhatTheListHolds) {
  LinkList links{{QStringLiteral("old"), QStringLiteral("old.htm"), QStringLiteral("file")}};
  Answers none;
  qv::ParseLinks(links, QString(),
                 QStringLiteral("<a href=\"1.htm\">1</a><a href=\"2.htm\">2</a><img src=\"3.gif\">"),
                 QString(), none.question());
  EXPECT_EQ(describe(links),
            QStringLiteral("old|old.htm|file ; 1|1.htm|file ; 2|2.htm|file ; 3.gif|3.gif|file"));
}

TEST(ParseLinks, SearchPageQuestionIsAskedOncePerPass) {
  const QString page = QStringLiteral(
      "<a href=\"http://lycos.com/a\">A</a><a href=\"b.htm\">B</a><a href=\"http://www.LYCOS.de/c\">C</a>"
      "<img src=\"http://lycos.com/i.gif\">");
  {
    LinkList links;
    Answers yes{{true}};
    qv::ParseLinks(links, QString(), page, QStringLiteral("HREF"), yes.question());
    EXPECT_EQ(describe(links), QStringLiteral("B|b.htm|file"));
    EXPECT_EQ(yes.asked, 1);
  }
  {
    LinkList links;
    Answers no{{false}};
    qv::ParseLinks(links, QString(), page, QStringLiteral("HREF"), no.question());
    EXPECT_EQ(links.size(), 3u);
    EXPECT_EQ(no.asked, 1);
  }
  {
    // Two passes ask on their own: keep in the first, leave out in the second.
    LinkList links;
    Answers twice{{false, true}};
    qv::ParseLinks(links, QString(), page, QString(), twice.question());
    EXPECT_EQ(links.size(), 3u);
    EXPECT_EQ(twice.asked, 2);
  }
}

TEST(ParseLinks, DefaultQuestionGoesThroughThePrompt) {
  qvtest::ScriptedPrompts prompts;
  prompts.plan(qv::PromptAnswer::Yes);
  LinkList links;
  qv::paLinks(QStringLiteral("<a href=\"http://lycos.com/\">L</a>"), QStringLiteral("HREF"), links);
  EXPECT_TRUE(links.empty());
  ASSERT_EQ(prompts.requests().size(), 1u);
  EXPECT_EQ(prompts.texts().front(), QStringLiteral("Is it possible that the Document is a Lycos Query?"));
  EXPECT_EQ(prompts.requests().front().icon, qv::PromptIcon::Question);
  EXPECT_EQ(prompts.requests().front().buttons, qv::PromptButtons::YesNo);
}

TEST(ParseLinks, ReadsAFileAndReportsAnUnreadableOne) {
  QTemporaryDir dir;
  const auto page = [&](const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  LinkList links;
  // The file wins over the text; UTF-8 when the bytes are valid UTF-8, else Windows-1252.
  qv::ParseLinks(links,
                 page(QStringLiteral("utf8.htm"),
                      "<a href=\"u.htm\">\xc3\x9c"
                      "ber \xe2\x82\xac</a>"),
                 QStringLiteral("<a href=\"ignored.htm\">x</a>"), QStringLiteral("HREF"));
  qv::ParseLinks(links,
                 page(QStringLiteral("ansi.htm"),
                      "<a href=\"a.htm\">\xdc"
                      "ber \x80</a>"),
                 QString(), QStringLiteral("HREF"));
  EXPECT_EQ(describe(links), QStringLiteral("\u00dcber \u20ac|u.htm|file ; \u00dcber \u20ac|a.htm|file"));

  qvtest::ScriptedErrors errors;
  errors.plan(qv::ErrAnswer::Continue);
  qv::ParseLinks(links, dir.filePath(QStringLiteral("missing.htm")), QString(), QString());
  EXPECT_EQ(links.size(), 2u);
  ASSERT_EQ(errors.reports().size(), 1u);
  EXPECT_EQ(errors.reports()[0].module, QStringLiteral("mHTML"));
  EXPECT_EQ(errors.reports()[0].procedure, QStringLiteral("ParseLinks"));
}

TEST(URLType, ClassifiesByScheme) {
  const struct {
    const char *address;
    const char *type;
  } cases[] = {
      {"http://a.org", "www"},     {"HTTP://A.ORG", "www"},
      {"telnet:host", "telnet"},   {"Gopher:x", "gopher"},
      {"mailto:a@b.c", "mailto"},  {"MAILTO:a@b.c", "mailto"},
      {"file:///c/x.htm", "file"}, {"ftp://h/f", "ftp"},
      {"news:comp.lang", "news"},  {"https://a.org", "file"},
      {"javascript:go()", "file"}, {"#top", "file"},
      {"../up.htm", "file"},       {"", "file"},
      {"http:/one-slash", "file"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::URLType(QString::fromUtf8(c.address)), QLatin1String(c.type)) << c.address;
}

}  // namespace
