// Journeys of the link checkers: what they find, read back through their report, and a broken
// link shown in its page and mended there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "journeys.h"
#include "localwebserver.h"

namespace {

// The link checker's report goes to the clipboard, and from there to the end of the page,
// where it can be read once the page is saved.
class LinkJourneys : public qve2e::Journeys {
 protected:
  QByteArray reportPastedInto(const QString &page) {
    j.clickButton({QStringLiteral("Copy Report")});
    j.key(QStringLiteral("Escape"));
    j.waitForFrame();
    j.key(QStringLiteral("ctrl+End"));
    j.key(QStringLiteral("ctrl+v"));
    j.key(QStringLiteral("ctrl+s"));
    j.waitForFileContaining(page, "Name\tURL\tWhole Path\tType\tComment");
    return j.read(page);
  }
};

TEST_F(LinkJourneys, TheLinkCheckerTellsBrokenCaseTargetAndOutsideLinksApart) {
  j.page(QStringLiteral("Menu.htm"), "menu");
  const QString page = j.page(QStringLiteral("links.htm"),
                              "<H2 class=\"head\" id='top'>Links</H2>\r\n"
                              "<A href=\"gone.htm\">Gone</A>\r\n"
                              "<A href=\"menu.htm\">Menu</A>\r\n"
                              "<A href=\"#top\">Up</A>\r\n"
                              "<A href=\"https://example.org/\">Out</A>\r\n");
  j.start({page});
  j.menu({QStringLiteral("Extras"), QStringLiteral("Check Links...")});
  j.waitForWindow(QStringLiteral("Check Links - [4 Links found]"));
  const QByteArray saved = reportPastedInto(page);
  for (const QByteArray &row :
       {"Gone\tgone.htm\t" + j.pathOf(QStringLiteral("gone.htm")).toUtf8() + "\tfile\tFile not found.",
        "Menu\tmenu.htm\t" + j.pathOf(QStringLiteral("menu.htm")).toUtf8() +
            "\tfile\tDifferences between upper and lower case seplling.",
        "Up\t#top\t" + page.toUtf8() + "#top\tfile\tOK.",
        QByteArray("Out\thttps://example.org/\t\thttps\tSkip external Links")})
    EXPECT_TRUE(saved.contains(row)) << row.constData() << "\nnot in\n" << saved.constData();
}

TEST_F(LinkJourneys, TheLinkCheckerAsksWebAddressesOnceTicked) {
  qve2e::LocalWebServer server;
  ASSERT_NE(server.port(), 0) << "python3 -m http.server did not start";
  const QString page =
      j.page(QStringLiteral("links.htm"), "<A href='" + server.url("page.htm") +
                                              "'>There</A>\r\n"
                                              "<A href=" +
                                              server.url("missing.htm") + ">Missing</A>\r\n");
  j.start({page});
  j.menu({QStringLiteral("Extras"), QStringLiteral("Check Links...")});
  j.waitForWindow(QStringLiteral("Check Links - [2 Links found]"));
  // Ticked by its mnemonic, the listed rows are asked at once.
  j.key(QStringLiteral("alt+e"));
  j.waitForText(QStringLiteral("2 external links checked."));
  const QByteArray saved = reportPastedInto(page);
  for (const QByteArray &row : {"There\t" + server.url("page.htm") + "\t\twww\tOK.",
                                "Missing\t" + server.url("missing.htm") + "\t\twww\tNot found (404)."})
    EXPECT_TRUE(saved.contains(row)) << row.constData() << "\nnot in\n" << saved.constData();
}

TEST_F(LinkJourneys, TheProjectLinkCheckShowsABrokenLinkInItsPageWhereItIsMended) {
  // The sample site, with one link of its start page broken on purpose.
  const QDir sample(QStringLiteral(QV_EXAMPLES_DIR));
  QDirIterator files(sample.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString from = files.next();
    const QString name = sample.relativeFilePath(from);
    QDir().mkpath(QFileInfo(j.pathOf(name)).path());
    QFile source(from);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << from.toStdString();
    QByteArray bytes = source.readAll();
    if (name == QLatin1String("index.htm")) bytes.replace("href=\"./menu.htm\"", "href=\"./menus.htm\"");
    j.page(name, bytes);
  }
  const QString index = j.pathOf(QStringLiteral("index.htm"));
  // Every page opened joins the project.
  j.start({index, j.pathOf(QStringLiteral("menu.htm")), j.pathOf(QStringLiteral("visit.htm"))});
  j.menu({QStringLiteral("Extras"), QStringLiteral("Check Links in Project...")});
  // The sample's own missing page and the one broken here.
  j.waitForWindow(QStringLiteral("Check Links in Project - [10 Links found, 2 broken]"));
  j.clickCell(QStringLiteral("./menus.htm"));
  // The start page shows with the broken address chosen: typing replaces it.
  j.waitForFrame();
  j.type(QStringLiteral("./menu.htm"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFileContaining(index, "<LI><A href=\"./menu.htm\">Our bread and cakes</A></LI>");
  // Checked again, one broken link is left; closed, the window gives the keyboard back to the page.
  j.menu({QStringLiteral("Extras"), QStringLiteral("Check Links in Project...")});
  j.waitForWindow(QStringLiteral("Check Links in Project - [10 Links found, 1 broken]"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
  j.type(QStringLiteral("#"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFileContaining(index, "<LI><A href=\"./menu.htm#\">Our bread and cakes</A></LI>");
}

}  // namespace
