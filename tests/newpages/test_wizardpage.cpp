/*
 * Tests buildWizardPage, which turns a WizardPage value into the text of a new HTML page. The
 * table test compares whole pages for three inputs: every optional field empty, lower-case tags,
 * and every field filled. lines() joins the expected lines with CRLF. Single lines are then
 * checked for each robots combination and for a page with no file name. The second test shows how
 * paths are written: ones typed as relative stay as typed, and ones under the file's folder are
 * made relative to it and follow lowerCaseFiles.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "newpages/wizardpage.h"

namespace {

using qv::WizardPage;

// The parts are joined with CRLF and nothing is added after the last one, so each expected page
// ends at "</HTML>" with no line break.
QString lines(std::initializer_list<const char *> parts) {
  QStringList out;
  for (const char *p : parts) out << QString::fromUtf8(p);
  return out.join(QStringLiteral("\r\n"));
}

TEST(WizardPageBuild, Table) {
  WizardPage empty;
  empty.title = QStringLiteral("Enter here the title from the site");
  // With 1, 2 and 3, the generator meta reads "Quorvel V.1.2.3 [de]", as every expected page below
  // shows.
  empty.generator = qv::wizardGenerator(1, 2, 3);

  // A copy of empty, so the title and generator carry over and only the case and the author
  // differ.
  WizardPage lower = empty;
  lower.lowerCase = true;
  lower.author = QStringLiteral("Ann");

  WizardPage all;
  all.fileName = QStringLiteral("/site/index.htm");
  all.docType = QStringLiteral("<!DOCTYPE html>");
  all.title = QStringLiteral("Harbour Lane");
  all.styleSheet = QStringLiteral("/site/css/site.css");
  all.backgroundPicture = QStringLiteral("/site/img/bg.gif");
  all.colours[0] = QStringLiteral("#FFFFFF");
  all.colours[1] = QStringLiteral("000000");  // written as typed
  // Index 4 comes out as the body's alink attribute. Indexes 2 and 3 stay empty and are left out
  // of the body tag.
  all.colours[4] = QStringLiteral("#FF0000");
  // The expected page keeps the ampersand as typed, so the description is written without
  // escaping.
  all.description = QStringLiteral("Bread & cakes");
  all.type = QStringLiteral("text/html; charset=utf-8");
  all.keywords = QStringLiteral("bread,cakes");
  all.creation = QStringLiteral("Mon, 14 Dec 2026 10:00:00 GMT");
  all.expires = QStringLiteral("Tue, 15 Dec 2027 10:00:00 GMT");
  all.revisit = QStringLiteral("30 days");
  all.copyright = QStringLiteral("Ann - 2026");
  all.email = QStringLiteral("ann@example.org");
  all.language = QStringLiteral("en");
  all.noIndex = true;
  all.noFollow = true;
  all.author = QStringLiteral("Ann");
  all.generator = qv::wizardGenerator(1, 2, 3);

  WizardPage followOnly = empty;
  followOnly.noFollow = true;
  WizardPage indexOnly = empty;
  indexOnly.noIndex = true;

  WizardPage unsaved = empty;  // no file name: file:/// links
  unsaved.styleSheet = QStringLiteral("/site/css/site.css");

  // In the empty case the first line is blank where a doctype would go, and the author meta is
  // written even with an empty name. The body holds three blank lines.
  const struct {
    const char *what;
    WizardPage page;
    QString text;
  } cases[] = {
      {"every optional field empty", empty,
       lines({"", "<HTML>", "<HEAD>", "\t<TITLE>Enter here the title from the site</TITLE>",
              "\t<META name=\"author\" content=\"\">",
              "\t<META name=\"generator\" content=\"Quorvel V.1.2.3 [de]\">", "</HEAD>", "<BODY>", "", "", "",
              "</BODY>", "</HTML>"})},
      {"lower case", lower,
       lines({"", "<html>", "<head>", "\t<title>Enter here the title from the site</title>",
              "\t<meta name=\"author\" content=\"Ann\">",
              "\t<meta name=\"generator\" content=\"Quorvel V.1.2.3 [de]\">", "</head>", "<body>", "", "", "",
              "</body>", "</html>"})},
      {"all filled, style sheet in a sub-folder", all,
       lines({"<!DOCTYPE html>",
              "<HTML>",
              "<HEAD>",
              "\t<TITLE>Harbour Lane</TITLE>",
              "\t<META http-equiv=\"content-language\" content=\"en\">",
              "\t<META http-equiv=\"copyright\" content=\"Ann - 2026\">",
              "\t<META http-equiv=\"reply-to\" content=\"ann@example.org\">",
              "\t<META http-equiv=\"creation-date\" content=\"Mon, 14 Dec 2026 10:00:00 GMT\">",
              "\t<META http-equiv=\"expires\" content=\"Tue, 15 Dec 2027 10:00:00 GMT\">",
              "\t<META http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">",
              "\t<META name=\"author\" content=\"Ann\">",
              "\t<META name=\"generator\" content=\"Quorvel V.1.2.3 [de]\">",
              "\t<META name=\"keywords\" content=\"bread,cakes\">",
              "\t<META name=\"description\" content=\"Bread & cakes\">",
              "\t<META name=\"robots\" content=\"noindex,nofollow\">",
              "\t<META name=\"revisit-after\" content=\"30 days\">",
              "\t<LINK rel=\"stylesheet\" href=\"./css/site.css\" type=\"text/css\">",
              "</HEAD>",
              "<BODY background=\"./img/bg.gif\" bgcolor=\"#FFFFFF\" text=\"000000\" alink=\"#FF0000\">",
              "",
              "",
              "",
              "</BODY>",
              "</HTML>"})},
  };
  // Every case runs even after one fails, and each failure message names the case.
  for (const auto &c : cases) EXPECT_EQ(qv::buildWizardPage(c.page), c.text) << c.what;
  // One line differs in these.
  EXPECT_TRUE(qv::buildWizardPage(followOnly)
                  .contains(QStringLiteral("\t<META name=\"robots\" content=\"nofollow\">\r\n")));
  EXPECT_TRUE(qv::buildWizardPage(indexOnly).contains(
      QStringLiteral("\t<META name=\"robots\" content=\"noindex\">\r\n")));
  // With neither noindex nor nofollow set, no robots meta is written at all.
  EXPECT_FALSE(qv::buildWizardPage(empty).contains(QStringLiteral("robots")));
  EXPECT_TRUE(qv::buildWizardPage(unsaved).contains(QStringLiteral("href=\"file:///site/css/site.css\"")))
      << qv::buildWizardPage(unsaved).toStdString();
}

TEST(WizardPageBuild, TypedPathsStayAsTypedAndChosenOnesFollowTheFileNameCase) {
  WizardPage page;
  page.fileName = QStringLiteral("/site/index.htm");
  // The path starts with "./", so it counts as typed and keeps its capitals although
  // lowerCaseFiles is set.
  page.styleSheet = QStringLiteral("./css/Site.css");
  // The typed backslash becomes a slash, and no "./" is put in front.
  page.backgroundPicture = QStringLiteral("img\\Back.gif");
  page.lowerCaseFiles = true;
  QString text = qv::buildWizardPage(page);
  EXPECT_TRUE(text.contains(QStringLiteral("href=\"./css/Site.css\""))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<BODY background=\"img/Back.gif\">"))) << text.toStdString();
  // These paths lie under the file's folder "/site", so they become "./css/site.css" and
  // "./img/back.gif". Folder and file names are both lower-cased because lowerCaseFiles is set.
  page.styleSheet = QStringLiteral("/site/CSS/Site.css");
  page.backgroundPicture = QStringLiteral("/site/img/Back.gif");
  text = qv::buildWizardPage(page);
  EXPECT_TRUE(text.contains(QStringLiteral("href=\"./css/site.css\""))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<BODY background=\"./img/back.gif\">"))) << text.toStdString();
}

}  // namespace
