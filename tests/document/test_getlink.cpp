#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/getlink.h"

namespace {

using qv::FoundLink;
using qv::LinkInLine;

// A small site: site/page.htm (the document), site/index.htm, site/pics/a b.gif,
// site/bäume.htm and the folder site/pics.
class LinkAtCaret : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    site = m_dir.path() + QStringLiteral("/site/");
    ASSERT_TRUE(QDir().mkpath(site + "pics"));
    ASSERT_TRUE(QDir().mkpath(site + "sub"));
    for (const QString &name : {QStringLiteral("page.htm"), QStringLiteral("index.htm"),
                                QStringLiteral("pics/a b.gif"), QStringLiteral("b\u00E4ume.htm")}) {
      QFile file(site + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  QTemporaryDir m_dir;
  QString site;
};

TEST_F(LinkAtCaret, FindsTheLinkTouchingTheCaret) {
  // The caret is where the '|' stands; it is taken out of the line before the lookup.
  const struct {
    const char *line;
    const char *document;  // relative to the site folder; "" for a document never saved
    const char *link;      // "$" stands for the site folder
    const char *anchor;
    const char *kind;
  } cases[] = {
      {"<img src=\"pics/a%2|0b.gif\">", "page.htm", "$pics/a b.gif", "", "file"},
      {"<img src=\"pics/a| b.gif\">", "page.htm", "", "", "file"},  // a real blank ends the link
      {" index.ht|m#part2", "page.htm", "$index.htm", "#part2", "file"},
      {"<a href=\"|index.htm\">", "page.htm", "$index.htm", "", "file"},
      {"<a href=\"index.htm|\">", "page.htm", "$index.htm", "", "file"},
      {"<a href=\"../ind|ex.htm\">", "sub/x.htm", "$index.htm", "", "file"},
      {"<a href=\"b\u00E4u|me.htm\">", "page.htm", "$b\u00E4ume.htm", "", "file"},
      {"<a href=\"mailto:me@ex|ample.org\">", "page.htm", "mailto:me@example.org", "", "mailto"},
      {"<a href=\"http://www.example.org/a.h|tm\">", "page.htm", "http://www.example.org/a.htm", "", "www"},
      {"<a href=\"#t|op\">", "page.htm", "#top", "", ""},
      {"<bo|dy bgcolor=\"#FFFFFF\">", "page.htm", "<BODY>", "", ""},
      {"<BODY|>", "page.htm", "<BODY>", "", ""},
      {"<a href=\"pi|cs\">", "page.htm", "", "", "file"},        // a folder is no file
      {"<a href=\"gone.htm#|x\">", "page.htm", "", "", "file"},  // no such file, no anchor
      {"<a href=\"ind|ex.htm\">", "", "", "", "file"},           // unsaved: nothing to resolve against
      {"a  |  b", "page.htm", "", "", ""},                       // between blanks: nothing
      {"|", "page.htm", "", "", ""},
  };
  for (const auto &c : cases) {
    QString line = QString::fromUtf8(c.line);
    const int column = static_cast<int>(line.indexOf(QLatin1Char('|')));
    line.remove(column, 1);
    SCOPED_TRACE(line.toStdString() + " at " + std::to_string(column));
    const QString document = *c.document ? site + QString::fromUtf8(c.document) : QString();
    const FoundLink found = LinkInLine(line, column, document);
    EXPECT_EQ(found.link.toStdString(),
              QString::fromUtf8(c.link).replace(QLatin1Char('$'), site).toStdString());
    EXPECT_EQ(found.anchor.toStdString(), c.anchor);
    EXPECT_EQ(found.kind.toStdString(), c.kind);
  }
}

}  // namespace
