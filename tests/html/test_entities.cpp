/*
 * Checks the table that turns characters into HTML entities and back, through the shared table
 * behind qv::SC2HTM and qv::HTM2SC and through EntityTable objects filled by loadText or loadFile.
 * Tests of the shared table first create a ProgramFolder, which points the application paths at a
 * temporary folder whose config subfolder holds the given SpecChar.txt. It also drops the shared
 * table, so the next conversion loads that file. Load problems go to qvtest::ScriptedErrors, which
 * gives out the planned answers in order and records each report.
 */
#include <gtest/gtest.h>

#include "printers.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "controls/scriptederrors.h"
#include "core/apppaths.h"
#include "html/cp1252.h"
#include "html/entities.h"
#include "html/entitytable.h"

namespace {

using qv::EntityTable;
using qv::ErrAnswer;

// A program folder of its own with the given table as its entity file.
class ProgramFolder {
 public:
  // Saves the current paths for the destructor and creates config before any write. It writes
  // nothing when the table is null, which is how a missing file is set up. programDir ends in a
  // slash because the other paths are appended to it.
  explicit ProgramFolder(const QByteArray &table, const QString &fileName = QStringLiteral("SpecChar.txt")) {
    m_saved = qv::appPaths();
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    if (!table.isNull()) write(table, fileName);
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QLatin1Char('/');
    paths.profileDir = paths.programDir + QStringLiteral("profiles/");
    paths.iniFile = paths.profileDir + QStringLiteral("qvop.ini");
    qv::setAppPaths(paths);
    // The shared table is dropped only after the new paths are set, so the next conversion loads
    // this folder's file rather than keeping one from an earlier test.
    EntityTable::resetShared();
  }
  ~ProgramFolder() {
    // Dropping the table again means no later test converts with this folder's rows.
    qv::setAppPaths(m_saved);
    EntityTable::resetShared();
  }
  // Replaces the file while the folder is in use, as the tests do to mend a table or add one under
  // another name. A failed open ends only this function.
  void write(const QByteArray &table, const QString &fileName = QStringLiteral("SpecChar.txt")) {
    QFile f(m_dir.path() + QStringLiteral("/config/") + fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(table);
  }

 private:
  QTemporaryDir m_dir;
  qv::AppPaths m_saved;
};

// Renders each row as code=entity in table order, joined by commas, so one comparison checks which
// lines were kept and in what order.
QString loaded(const EntityTable &table) {
  QStringList parts;
  for (const qv::EntityRow &row : table.rows())
    parts << QString::number(row.code) + QLatin1Char('=') + row.entity;
  return parts.join(QLatin1Char(','));
}

const QString kAuml = QStringLiteral("\u00e4");

TEST(EntityConversion, ConvertsBothWaysAndDoesNotConvertTwice) {
  ProgramFolder folder("38\t&amp;\n228\t&auml;\n");
  const QString plain = QStringLiteral("a & ") + kAuml;
  const QString html = qv::SC2HTM(plain, true);
  EXPECT_EQ(html, QStringLiteral("a &amp; &auml;"));
  // The "&" inside "&amp;" is not turned into "&amp;amp;" on the second pass.
  EXPECT_EQ(qv::SC2HTM(html, true), html);
  EXPECT_EQ(qv::HTM2SC(html), plain);
  // Case matters: "&Auml;" is another letter's entity.
  EXPECT_EQ(qv::HTM2SC(QStringLiteral("&Auml;")), QStringLiteral("&Auml;"));
}

TEST(EntityConversion, DecodedCharactersAreNotReadAgain) {
  ProgramFolder folder("38\t&amp;\n228\t&auml;\n");
  // The page shows the entity itself; decoding must not turn it into the letter.
  EXPECT_EQ(qv::HTM2SC(QStringLiteral("&amp;auml; &amp;amp;")), QStringLiteral("&auml; &amp;"));
  EXPECT_EQ(qv::SC2HTM(QStringLiteral("&amp;auml;"), true), QStringLiteral("&amp;auml;"));
}

// Where two entities could match at one place, the row earlier in the file wins. With "&x" first,
// "&xy;" decodes as "A" followed by "y;", giving "Ay; A". With "&xy;" first, the whole entity
// gives "B".
TEST(EntityConversion, WhereEntitiesStartAlikeTheEarlierRowWins) {
  const struct {
    const char *table;
    const char *text;
    const char *expected;
  } cases[] = {
      {"65\t&x\n66\t&xy;\n", "&xy; &x", "Ay; A"},
      {"66\t&xy;\n65\t&x\n", "&xy; &x", "B A"},
      {"67\t#\n65\t#a\n", "#a#", "CaC"},
      {"65\t#a\n67\t#\n", "#a#", "AC"},
  };
  for (const auto &c : cases) {
    EntityTable table;
    ASSERT_TRUE(table.loadText(QString::fromUtf8(c.table), QString()));
    EXPECT_EQ(table.decode(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.table;
  }
}

TEST(EntityConversion, ExceptionCharactersStayAsTheyAre) {
  ProgramFolder folder("38\t&amp;\n60\t&lt;\n62\t&gt;\n34\t&quot;\n32\t&#32;\n228\t&auml;\n");
  const QString markup = QStringLiteral("<p class=\"x\">a b</p>");
  EXPECT_EQ(qv::SC2HTM(markup, true), markup);
  EXPECT_EQ(qv::HTM2SC(QStringLiteral("&lt;&gt;&quot;&#32;")), QStringLiteral("&lt;&gt;&quot;&#32;"));
  // Without exceptions every row applies, the space too.
  EXPECT_EQ(qv::SC2HTM(QStringLiteral("<a b>"), false), QStringLiteral("&lt;a&#32;b&gt;"));
}

TEST(EntityConversion, ExceptionSettingIsTakenWithASpaceAdded) {
  EntityTable table;
  // The setting holds only the letter, but exceptions() also holds a space. So the space row is
  // skipped like the letter's row, while the other letter still converts both ways.
  ASSERT_TRUE(table.loadText(QStringLiteral("228\t&auml;\n246\t&ouml;\n32\t&#32;\n"), kAuml));
  EXPECT_EQ(table.exceptions(), kAuml + QLatin1Char(' '));
  EXPECT_EQ(table.encode(kAuml + QStringLiteral(" \u00f6"), true), kAuml + QStringLiteral(" &ouml;"));
  EXPECT_EQ(table.decode(QStringLiteral("&auml;&ouml;&#32;")), QStringLiteral("&auml;\u00f6&#32;"));
}

// What applying the rows one after another does, the slow way.
QString encodeRowByRow(const EntityTable &table, QString text, bool applyExceptions) {
  for (const qv::EntityRow &row : table.rows()) {
    if (applyExceptions && table.exceptions().contains(row.character)) continue;
    text.replace(row.character, row.entity);
  }
  return text;
}

// In the chain case "A" becomes "Bx", then "CCx" once the B row applies, then "[D][D]x" once the C
// row applies; encode must give the same.
TEST(EntityConversion, EncodingEqualsApplyingTheRowsInFileOrder) {
  const struct {
    const char *table;
    const char *text;
  } cases[] = {
      {"38\t&amp;\n228\t&auml;\n", "x\xc3\xa4&y"},
      // The ampersand after the letter: the letter's entity has its "&" converted again.
      {"228\t&auml;\n38\t&amp;\n", "x\xc3\xa4&y"},
      // Chains: a row's entity holds characters of later rows, which convert them.
      {"65\tBx\n66\tCC\n67\t[D]\n", "ABCA B"},
      // A character with two rows: the second sees only what the first left.
      {"65\t&a;\n65\t&b;\n38\t&amp;\n", "AA&"},
      // An exception row in the middle of a chain.
      {"65\t<B\n60\t&lt;\n66\tb\n", "A<B"},
  };
  for (const auto &c : cases) {
    EntityTable table;
    // The exception characters matter only in the last case. There the "<" made by the A row stays
    // as it is when exceptions apply.
    ASSERT_TRUE(table.loadText(QString::fromUtf8(c.table), QStringLiteral("<>\"")));
    const QString text = QString::fromUtf8(c.text);
    for (const bool exceptions : {true, false})
      EXPECT_EQ(table.encode(text, exceptions), encodeRowByRow(table, text, exceptions))
          << c.table << " exceptions " << exceptions;
  }
}

TEST(EntityTableFile, SkipsCommentsAndBlanksAndReportsBadLines) {
  qvtest::ScriptedErrors errors;
  // Each of the five bad lines is answered Continue, so loading goes on and loadText still
  // succeeds. The refused lines are code 256, "x1", "228 &auml;" with a blank instead of a tab,
  // "65" with no entity, and the second row for 38.
  for (int i = 0; i < 5; ++i) errors.plan(ErrAnswer::Continue);
  EntityTable table;
  ASSERT_TRUE(table.loadText(QString::fromUtf8("\xef\xbb\xbf// letters\r\n"
                                               "\r\n"
                                               "   \t \r\n"
                                               "38\t&amp;\r\n"
                                               "256\t&big;\n"
                                               "x1\t&x;\n"
                                               "228 &auml;\n"
                                               "38\tx&amp;\n"
                                               "65\t\n"
                                               " 200 \t&Egrave; \tz\n"
                                               "128\t&euro;\n"
                                               "//65\t&A;\n"
                                               "246\t&ouml;"),
                             QStringLiteral("<>\"")));
  // The kept line " 200 \t&Egrave; \tz" shows that blanks around the code are dropped, while the
  // entity keeps everything after the tab.
  EXPECT_EQ(loaded(table), QStringLiteral("38=&amp;,200=&Egrave; \tz,128=&euro;,246=&ouml;"));
  // The code is a Windows-1252 character, so 128 is the euro sign.
  EXPECT_EQ(table.rows()[2].character, QChar(0x20AC));
  ASSERT_EQ(errors.reports().size(), 5u);
  for (const qv::ErrorInfo &report : errors.reports()) {
    EXPECT_EQ(report.module, QStringLiteral("mHTML"));
    EXPECT_EQ(report.procedure, QStringLiteral("loadText"));
  }
  EXPECT_TRUE(errors.reports()[0].description.contains(QStringLiteral("Line 5")));
}

TEST(EntityTableFile, RefusesRowsWhoseChainGrowsPastTheLimit) {
  qvtest::ScriptedErrors errors;
  errors.plan(ErrAnswer::Continue);
  // Each row doubles the expansion of "A": the eleventh would pass 1024 characters.
  QString text;
  for (int i = 0; i < 11; ++i) text += QStringLiteral("%1\t%2\n").arg(65 + i).arg(QString(2, QChar(66 + i)));
  EntityTable table;
  ASSERT_TRUE(table.loadText(text, QString()));
  // Only the refused row is dropped. The ten before it stay, and "A" still expands to the full
  // 1024 characters.
  EXPECT_EQ(table.rows().size(), 10u);
  EXPECT_EQ(table.encode(QStringLiteral("A"), true).size(), 1024);
  EXPECT_EQ(errors.reports().size(), 1u);
}

TEST(EntityTableFile, LeavingTheLoadKeepsNoHalfTable) {
  ProgramFolder folder("38\t&amp;\nbad line\n228\t&auml;\n");
  {
    qvtest::ScriptedErrors errors;
    // Leave ends the load at the bad second line, and even the good first row is not used.
    errors.plan(ErrAnswer::Leave);
    // Nothing is converted while the table is not loaded; the text comes back whole.
    EXPECT_EQ(qv::SC2HTM(QStringLiteral("&") + kAuml, true), QStringLiteral("&") + kAuml);
    EXPECT_EQ(errors.reports().size(), 1u);
  }
  // The next call tries again, and finds the file mended.
  folder.write("38\t&amp;\n228\t&auml;\n");
  EXPECT_EQ(qv::SC2HTM(QStringLiteral("&") + kAuml, true), QStringLiteral("&amp;&auml;"));
  ASSERT_NE(EntityTable::shared(), nullptr);
  // After the mended load the shared table exists and holds exactly the new file's two rows.
  EXPECT_EQ(EntityTable::shared()->rows().size(), 2u);
}

TEST(EntityTableFile, MissingFileIsReportedUntilItAppears) {
  ProgramFolder folder(QByteArray{});
  // An empty text needs no table, so nothing is reported for it.
  EXPECT_EQ(qv::SC2HTM(QString(), true), QString());
  EXPECT_EQ(qv::HTM2SC(QString()), QString());
  {
    qvtest::ScriptedErrors errors;
    // The first call reports once and continues. The second call looks for the file again,
    // reports, retries on Retry, reports again and continues. That makes three reports, and shows
    // the failure is not remembered between calls.
    errors.plan(ErrAnswer::Continue);
    errors.plan(ErrAnswer::Retry);
    errors.plan(ErrAnswer::Continue);
    EXPECT_EQ(qv::HTM2SC(QStringLiteral("&amp;")), QStringLiteral("&amp;"));
    EXPECT_EQ(qv::HTM2SC(QStringLiteral("&amp;")), QStringLiteral("&amp;"));
    ASSERT_EQ(errors.reports().size(), 3u);
    EXPECT_EQ(errors.reports()[0].module, QStringLiteral("mHTML"));
    EXPECT_EQ(errors.reports()[0].procedure, QStringLiteral("loadFile"));
  }
  // Data file names are matched without regard to case.
  folder.write("38\t&amp;\n", QStringLiteral("specchar.TXT"));
  EXPECT_EQ(qv::HTM2SC(QStringLiteral("&amp;")), QStringLiteral("&"));
}

TEST(EntityTableFile, ShippedTableLoadsAndRoundTrips) {
  qvtest::ScriptedErrors errors;
  EntityTable table;
  ASSERT_TRUE(
      table.loadFile(QStringLiteral(QV_SOURCE_DIR "data/config/SpecChar.txt"), QStringLiteral("<>\"")));
  ASSERT_GT(table.rows().size(), 100u);
  // The ampersand row comes first, so the "&" of entities made by later rows is not converted
  // again.
  EXPECT_EQ(table.rows().front().entity, QStringLiteral("&amp;"));
  QSet<QChar> seen;
  for (const qv::EntityRow &row : table.rows()) {
    EXPECT_FALSE(seen.contains(row.character)) << row.code;
    seen.insert(row.character);
  }
  QString every;
  // Every character from code 32 to 255 goes in. The encoded page must decode back to exactly the
  // same text.
  for (int code = 32; code < 256; ++code) every += qv::Windows1252Char(static_cast<unsigned char>(code));
  const QString html = table.encode(every, true);
  EXPECT_TRUE(html.contains(QStringLiteral("&euro;\u0081&sbquo;&fnof;")));
  EXPECT_TRUE(html.contains(QStringLiteral("&copy;")));
  EXPECT_TRUE(html.contains(QStringLiteral(" !\"#$%&amp;'()")));
  EXPECT_EQ(table.decode(html), every);
}

}  // namespace
