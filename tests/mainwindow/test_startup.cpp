/*
 * Checks the startup helpers against real files in temporary folders. The areas are how a login
 * becomes a profile folder name, how the program and profile paths are built and the profile
 * folder made, how the temporary-file list is cleared, and how the first document is picked from a
 * command line or the start option. They also cover how setting texts become numbers, how the
 * recent-files list in the INI is kept, and how a clock override replaces the real clock. Each
 * test owns its QTemporaryDir, so no file outlives it. ScriptedPrompts hands out the planned
 * answers and records every prompt's text, icon and buttons.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "core/clock.h"
#include "core/errorreport.h"
#include "core/ini.h"
#include "core/recentfiles.h"
#include "core/settingnumber.h"
#include "core/startup.h"
#include "support/scriptedprompts.h"

namespace {

// Ends the path with a slash so expected paths can be built by plain concatenation; the
// StartupPaths results are compared in this slash-ended form.
QString dirOf(const QTemporaryDir &dir) { return dir.path() + QLatin1Char('/'); }

// Opening for writing creates an empty file, and the QFile closes it on leaving scope. An ASSERT
// failure here only returns from this void helper, so the calling test still goes on.
void touch(const QString &path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(ProfileUserName, KeepsUsableNamesAndReplacesTheRest) {
  // Thirty characters is the longest login kept: thirty gives itself back, thirty-one already
  // falls to nouser, as do empty, blank-only and path-like names.
  const QString thirty(30, QLatin1Char('u'));
  const struct {
    QString login;
    QString folder;
  } cases[] = {
      {QStringLiteral("anna"), QStringLiteral("anna")},
      {thirty, thirty},
      {thirty + QLatin1Char('u'), QStringLiteral("nouser")},
      // An unreadable name arrives as a run of blanks.
      {QString(255, QLatin1Char(' ')), QStringLiteral("nouser")},
      {QString(), QStringLiteral("nouser")},
      {QStringLiteral(".."), QStringLiteral("nouser")},
      {QStringLiteral("a/b"), QStringLiteral("nouser")},
  };
  // The login goes into the failure message so a failing row can be told apart.
  for (const auto &c : cases) EXPECT_EQ(qv::ProfileUserName(c.login), c.folder) << c.login.toStdString();
}

TEST(StartupPaths, CreatesTheProfileFolderWithItsParents) {
  QTemporaryDir dir;
  qvtest::ScriptedPrompts prompts;
  // The program folder is passed without a trailing slash and must come back with one.
  const qv::AppPaths paths = qv::StartupPaths(dir.path(), QStringLiteral("anna"));
  EXPECT_EQ(paths.programDir, dirOf(dir));
  EXPECT_EQ(paths.helpFile, dirOf(dir) + QStringLiteral("help/quorvel.qhc"));
  EXPECT_EQ(paths.profileDir, dirOf(dir) + QStringLiteral("profiles/anna/"));
  EXPECT_EQ(paths.iniFile, dirOf(dir) + QStringLiteral("profiles/anna/qvop.ini"));
  EXPECT_TRUE(QDir(paths.profileDir).exists());
  // profiles/ did not exist before, so its parent had to be made too; a successful creation raises
  // no prompt at all.
  EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST(StartupPaths, TwoUsersOfOneProgramFolderGetSeparateSettings) {
  QTemporaryDir dir;
  const qv::AppPaths anna = qv::StartupPaths(dirOf(dir), QStringLiteral("anna"));
  const qv::AppPaths ben = qv::StartupPaths(dirOf(dir), QStringLiteral("ben"));
  // Anna's write must not show in ben's file: each login gets its own profiles/<name>/qvop.ini, so
  // ben's read falls back to its default "0".
  qv::WriteINI(anna.iniFile, QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("3"));
  EXPECT_EQ(
      qv::GetINIString(ben.iniFile, QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("0")),
      QStringLiteral("0"));
}

TEST(StartupPaths, WarnsAndFallsBackToTheProgramFolderWhenTheProfileCannotBeMade) {
  QTemporaryDir dir;
  // A file where the profiles folder belongs defeats the creation even for root.
  touch(dirOf(dir) + QStringLiteral("profiles"));
  qvtest::ScriptedPrompts prompts;
  // The one warning is answered with Ok; the test then checks that exactly one prompt came up.
  prompts.plan(qv::PromptAnswer::Ok);
  const qv::AppPaths paths = qv::StartupPaths(dirOf(dir), QStringLiteral("anna"));
  ASSERT_EQ(prompts.requests().size(), 1u);
  EXPECT_EQ(prompts.texts().first(), QStringLiteral("An error occurred while creating the folder '") +
                                         dirOf(dir) + QStringLiteral("profiles/anna/'."));
  EXPECT_EQ(prompts.requests().front().icon, qv::PromptIcon::Exclamation);
  EXPECT_EQ(prompts.requests().front().buttons, qv::PromptButtons::Ok);
  // When the profile folder cannot be made, both profileDir and iniFile fall back to the program
  // folder itself.
  EXPECT_EQ(paths.profileDir, dirOf(dir));
  EXPECT_EQ(paths.iniFile, dirOf(dir) + QStringLiteral("qvop.ini"));
}

TEST(TempFiles, DeletesTheFilesThatExistAndStartsAgainWithOneEmptyEntry) {
  QTemporaryDir dir;
  const QString kept = dirOf(dir) + QStringLiteral("kept.htm");
  const QString copy = dirOf(dir) + QStringLiteral("~qv_copy.htm");
  touch(kept);
  touch(copy);
  // A reset leaves one empty string, not an empty list; kept.htm is never added, so the delete
  // must leave it alone.
  qv::ResetTempFiles();
  EXPECT_EQ(qv::TempFiles(), QStringList{QString()});
  qv::AddTempFile(copy);
  // A path that was never created is added too: DeleteTempFiles must pass over it and still clear
  // the list.
  qv::AddTempFile(dirOf(dir) + QStringLiteral("never-made.htm"));
  qv::DeleteTempFiles();
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_TRUE(QFile::exists(kept));
  // After the delete the list is back to its single empty entry, the same state as after a reset.
  EXPECT_EQ(qv::TempFiles(), QStringList{QString()});
}

class FirstDocumentTest : public ::testing::Test {
 protected:
  // Three real files, one with a blank in its name, so a line that is one existing name can be
  // told from a line that must be split.
  void SetUp() override {
    touch(path(QStringLiteral("my page.htm")));
    touch(path(QStringLiteral("x.htm")));
    touch(path(QStringLiteral("y.htm")));
  }
  QString path(const QString &name) const { return dirOf(m_dir) + name; }
  QTemporaryDir m_dir;
};

// A line naming an existing file as a whole stays one file. Otherwise the line is split at each
// blank, so two blanks give an empty piece. A quoted part keeps its blanks, a doubled quote inside
// quotes stands for one quote, and a quote inside an unquoted piece stays as written.
TEST_F(FirstDocumentTest, TheCommandLineIsOneFileOrItsPiecesBetweenBlanks) {
  const QString spaced = path(QStringLiteral("my page.htm"));
  const QString x = path(QStringLiteral("x.htm"));
  const QString y = path(QStringLiteral("y.htm"));
  const struct {
    QString line;
    QStringList files;
  } cases[] = {
      {spaced, {spaced}},
      {x + QLatin1Char(' ') + y, {x, y}},
      // One name with a blank beside another: the broken pieces go on as they are.
      {spaced + QLatin1Char(' ') + x, {path(QStringLiteral("my")), QStringLiteral("page.htm"), x}},
      {x + QStringLiteral("  ") + y, {x, QString(), y}},
      // A start with several files quotes the names that hold blanks.
      {QLatin1Char('"') + spaced + QStringLiteral("\" ") + x, {spaced, x}},
      {x + QStringLiteral(" \"") + spaced + QLatin1Char('"'), {x, spaced}},
      {QStringLiteral("\"say \"\"hi\"\".htm\" a\"b"),
       {QStringLiteral("say \"hi\".htm"), QStringLiteral("a\"b")}},
      {QStringLiteral("missing.htm"), {QStringLiteral("missing.htm")}},
  };
  for (const auto &c : cases) {
    // Start option 3 is passed to show that any command line wins over it; every row, even a name
    // that does not exist, leads to OpenFiles.
    const qv::FirstDocument first = qv::ChooseFirstDocument(c.line, 3, QString());
    EXPECT_EQ(first.action, qv::StartAction::OpenFiles) << c.line.toStdString();
    EXPECT_EQ(first.files, c.files) << c.line.toStdString();
  }
}

TEST_F(FirstDocumentTest, WithoutACommandLineTheStartOptionDecides) {
  const QString recent = path(QStringLiteral("x.htm"));
  const struct {
    int start;
    QString mostRecent;
    qv::StartAction action;
    QStringList files;
  } cases[] = {
      {0, recent, qv::StartAction::Nothing, {}},
      {1, recent, qv::StartAction::OpenDialog, {}},
      {2, recent, qv::StartAction::TemplateDialog, {}},
      {3, recent, qv::StartAction::DefaultDocument, {}},
      {4, recent, qv::StartAction::OpenFiles, {recent}},
      {4, path(QStringLiteral("gone.htm")), qv::StartAction::Nothing, {}},
      {4, QString(), qv::StartAction::Nothing, {}},
      {7, recent, qv::StartAction::Nothing, {}},
  };
  for (const auto &c : cases) {
    // Start values 0 to 3 each pick a fixed action. Value 4 reopens the most recent file, but only
    // when one is given and it still exists. A missing or empty recent file and an unknown value
    // such as 7 give Nothing.
    const qv::FirstDocument first = qv::ChooseFirstDocument(QString(), c.start, c.mostRecent);
    EXPECT_EQ(first.action, c.action) << c.start;
    EXPECT_EQ(first.files, c.files) << c.start;
  }
}

TEST(SettingLong, ReadsNumbersAndRefusesTheRest) {
  // Blanks around the number are allowed, and &H marks hexadecimal read as 32-bit signed, so
  // &H8000000F is 2147483663 - 4294967296 = -2147483633. A fraction rounds half to even: 2.5 gives
  // 2 and 3.5 gives 4.
  const struct {
    const char *text;
    long value;
  } numbers[] = {{"1700", 1700}, {" -1 ", -1}, {"0", 0}, {"&H10", 16}, {"&H8000000F", -2147483633L},
                 {"2.5", 2},     {"3.5", 4}};
  for (const auto &n : numbers) EXPECT_EQ(qv::SettingLong(QLatin1String(n.text)), n.value) << n.text;
  // Empty text, letters, trailing letters, a comma as decimal sign and a value beyond 32 bits all
  // throw QvError instead of giving a partial number.
  for (const char *bad : {"", "abc", "12abc", "1,5", "99999999999"}) {
    EXPECT_THROW(qv::SettingLong(QLatin1String(bad)), qv::QvError) << bad;
  }
  // Any nonzero number counts as true, not only -1.
  EXPECT_TRUE(qv::SettingFlag(QStringLiteral("-1")));
  EXPECT_TRUE(qv::SettingFlag(QStringLiteral("7")));
  EXPECT_FALSE(qv::SettingFlag(QStringLiteral("0")));
}

class RecentFilesTest : public ::testing::Test {
 protected:
  QString ini() const { return dirOf(m_dir) + QStringLiteral("qvop.ini"); }
  void store(int index, const QString &path) const {
    qv::WriteINI(ini(), QStringLiteral("Recent"), QString::number(index), path);
  }
  QString stored(int index) const {
    return qv::GetINIString(ini(), QStringLiteral("Recent"), QString::number(index),
                            QStringLiteral("<none>"));
  }
  static QString file(int n) { return QStringLiteral("/web/page%1.htm").arg(n); }
  void fill(int count) const {
    for (int i = 0; i < count; ++i) store(i, file(i));
  }
  QTemporaryDir m_dir;
};

TEST_F(RecentFilesTest, ANewFileOnAFullListPushesTheOldestOut) {
  fill(20);
  // The new path goes to index 0 and every entry moves down one; with the default slots 0 to 19
  // full, the entry at 19 drops off.
  const QStringList list = qv::RecentFiles(ini()).update(QStringLiteral("/web/new.htm"));
  ASSERT_EQ(list.size(), 20);
  EXPECT_EQ(stored(0), QStringLiteral("/web/new.htm"));
  EXPECT_EQ(stored(1), file(0));
  EXPECT_EQ(stored(19), file(18));
  EXPECT_FALSE(list.contains(file(19)));
}

TEST_F(RecentFilesTest, AKnownFileInAnotherCaseMovesToTheHeadOnce) {
  fill(20);
  const QString again = file(5).toUpper();
  // The match ignores case. The upper-case spelling replaces the entry at index 5 instead of
  // joining it, and entries 0 to 4 move down one. Entries after index 5 keep their places.
  const QStringList list = qv::RecentFiles(ini()).update(again);
  EXPECT_EQ(stored(0), again);
  EXPECT_EQ(stored(5), file(4));
  EXPECT_EQ(stored(6), file(6));
  EXPECT_EQ(stored(19), file(19));
  EXPECT_EQ(list.filter(QStringLiteral("page5.htm"), Qt::CaseInsensitive).size(), 1);
}

TEST_F(RecentFilesTest, AnEmptyPathClosesGapsAndEmptiesTheKeysBehind) {
  store(0, QString());
  store(1, file(1));
  store(3, file(3));
  store(7, QString());
  store(8, file(8));
  const QStringList list = qv::RecentFiles(ini()).update(QString());
  EXPECT_EQ(list, (QStringList{file(1), file(3), file(8)}));
  EXPECT_EQ(stored(0), file(1));
  EXPECT_EQ(stored(2), file(8));
  EXPECT_EQ(stored(3), QString());
  EXPECT_EQ(stored(8), QString());
  // The menu entries are the packed list followed by one empty entry.
  EXPECT_EQ(qv::RecentFiles(ini()).menuEntries(), (QStringList{file(1), file(3), file(8), QString()}));
}

TEST_F(RecentFilesTest, MaxRecentSetsTheSizeAndADamagedValueKeepsTheDefault) {
  fill(20);
  qv::WriteINI(ini(), QStringLiteral("Allg"), QStringLiteral("MaxRecent"), QStringLiteral("2"));
  // MaxRecent 2 is the last index, so the list holds three entries: the new one, then page0 and
  // page1.
  EXPECT_EQ(qv::RecentFiles(ini()).update(QStringLiteral("/n.htm")),
            (QStringList{QStringLiteral("/n.htm"), file(0), file(1)}));
  EXPECT_EQ(stored(3), file(3));  // beyond the list: left alone

  qv::WriteINI(ini(), QStringLiteral("Allg"), QStringLiteral("MaxRecent"), QStringLiteral("many"));
  // A MaxRecent that is not a number is ignored and the default last index of 19 stays.
  EXPECT_EQ(qv::RecentFiles(ini()).maxIndex(), 19);
}

TEST(Clock, AnOverrideStandsInForTheRealClockWhileItLives) {
  const qint64 real = qv::TickCount();
  EXPECT_GT(real, 0);
  {
    // While the override lives, TickCount gives its value and CurrentDateTime moves with it:
    // advancing 61000 ms shows as 61 seconds. Once it is destroyed, the real count is back and has
    // not gone backwards.
    qv::ClockOverride clock(5000);
    EXPECT_EQ(qv::TickCount(), 5000);
    const QDateTime start = qv::CurrentDateTime();
    clock.advance(61000);
    EXPECT_EQ(qv::TickCount(), 66000);
    EXPECT_EQ(start.secsTo(qv::CurrentDateTime()), 61);
  }
  EXPECT_GE(qv::TickCount(), real);
}

}  // namespace
