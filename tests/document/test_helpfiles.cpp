// The list of help files: what a damaged list reads as, what a save writes and keeps when it
// fails, and which file is a file type's default help.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "core/fileio.h"
#include "document/helpfiles.h"

namespace {

using qv::HelpFileRecord;

// Points the program and profile folders into a temporary folder for each test, with an empty
// config folder under the program folder, so the help list functions see only files the test
// writes.
class HelpFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The paths are global, so the saved ones are put back in TearDown, which gtest runs even when
    // a test fails.
    m_saved = qv::appPaths();
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QStringLiteral("/program/");
    paths.profileDir = m_dir.path() + QStringLiteral("/profile/");
    QDir().mkpath(paths.programDir + QStringLiteral("config"));
    QDir().mkpath(paths.profileDir);
    qv::setAppPaths(paths);
  }
  void TearDown() override { qv::setAppPaths(m_saved); }

  // Writes the bytes exactly as given, so tests can lay out damaged files or files with bare LF
  // line ends.
  QString write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QByteArray read(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, which then shows up as a mismatch in the
    // comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  qv::AppPaths m_saved;
};

TEST_F(HelpFilesTest, AListWrittenReadsBackInOrderWithItsKeysInTheirOrder) {
  const QVector<HelpFileRecord> records = {
      {QStringLiteral("Tags & more"), QStringLiteral("/usr/share/doc/tags.chm"), 0, true},
      {QStringLiteral("SQL"), QStringLiteral("help/sql.html"), 11, false},
  };
  const QString path = qv::profileHelpFilesPath();
  qv::FileError error;
  ASSERT_TRUE(qv::WriteHelpFiles(path, records, &error)) << error.description.toStdString();
  // Section [main] holds the count, then each record gets its own section numbered from 1, with
  // keys in the order name, file, helpfor, usehelp. Lines end in CR LF, the flag is written as 1
  // or 0, and the & in a name is written unchanged.
  EXPECT_EQ(read(path),
            "[main]\r\ncount=2\r\n"
            "[1]\r\nname=Tags & more\r\nfile=/usr/share/doc/tags.chm\r\nhelpfor=0\r\nusehelp=1\r\n"
            "[2]\r\nname=SQL\r\nfile=help/sql.html\r\nhelpfor=11\r\nusehelp=0\r\n");
  EXPECT_EQ(qv::ReadHelpFiles(path), records);

  // More than the menu holds: the first 255 are kept.
  QVector<HelpFileRecord> many(300, records.first());
  ASSERT_TRUE(qv::WriteHelpFiles(path, many, &error));
  // The write of 300 records still succeeds; only the read stops at kMaxHelpFiles.
  EXPECT_EQ(qv::ReadHelpFiles(path).size(), qv::kMaxHelpFiles);
}

TEST_F(HelpFilesTest, ADamagedListGivesTheRecordsBeforeTheDamage) {
  const QByteArray one = "[1]\r\nname=A\r\nfile=a.html\r\nhelpfor=0\r\nusehelp=1\r\n";
  const QByteArray two = "[2]\r\nname=B\r\nfile=b.html\r\nhelpfor=3\r\nusehelp=1\r\n";
  // Record 4 lacks its helpfor and usehelp keys, and it follows a gap where section 3 should be.
  const QByteArray four = "[4]\r\nname=D\r\nfile=d.html\r\n";
  const struct {
    const char *what;
    QByteArray text;
    QStringList names;
  } cases[] = {
      {"count far beyond the list", "[main]\r\ncount=99999999999\r\n" + one + two, {"A", "B"}},
      {"count beyond 255 is held there", "[main]\r\ncount=256\r\n" + one, {"A"}},
      {"negative count", "[main]\r\ncount=-3\r\n" + one + two, {}},
      {"count that is no number", "[main]\r\ncount=lots\r\n" + one, {}},
      {"no main section", one + two, {}},
      {"a section missing in the middle", "[main]\r\ncount=4\r\n" + one + two + four, {"A", "B"}},
      {"an empty file", "", {}},
  };
  // Reading goes through sections 1 up to the count and stops at the first one missing, keeping
  // the records before it. A count that is no number, is below zero or has no main section gives
  // nothing, while a count above the limit is held at the limit rather than rejected.
  for (const auto &c : cases) {
    const QString path = write(m_dir.path() + QStringLiteral("/damaged.ini"), c.text);
    QStringList names;
    for (const HelpFileRecord &r : qv::ReadHelpFiles(path)) names << r.name;
    EXPECT_EQ(names, c.names) << c.what;
  }
  // A file that does not exist gives an empty list, not an error.
  EXPECT_TRUE(qv::ReadHelpFiles(m_dir.path() + QStringLiteral("/missing.ini")).isEmpty());
}

TEST_F(HelpFilesTest, TheFirstTickedRecordOfATypeIsItsDefaultAndOtherTypesHaveNone) {
  const QVector<HelpFileRecord> records = {
      {QStringLiteral("off"), QStringLiteral("off.html"), 0, false},
      {QStringLiteral("first"), QStringLiteral("first.html"), 0, true},
      {QStringLiteral("second"), QStringLiteral("second.html"), 0, true},
      {QStringLiteral("text"), QStringLiteral("text.html"), 12, true},
      {QStringLiteral("no type"), QStringLiteral("beyond.html"), 13, true},
      {QStringLiteral("below"), QStringLiteral("below.html"), -1, true},
  };
  // The unticked record off is passed over, and first wins over second as the first ticked record
  // of type 0.
  EXPECT_EQ(qv::FindDefHelp(records, 0), QStringLiteral("first.html"));
  EXPECT_EQ(qv::FindDefHelp(records, 12), QStringLiteral("text.html"));
  EXPECT_EQ(qv::FindDefHelp(records, 5), QString());
  // Ticked records of types 13 and -1 are never a default, unlike the one of type 12.
  EXPECT_EQ(qv::FindDefHelp(records, 13), QString());
  EXPECT_EQ(qv::FindDefHelp(records, -1), QString());

  // A type out of the list read from a file matches no document.
  const QString path = write(qv::profileHelpFilesPath(),
                             "[main]\ncount=2\n[1]\nfile=x.html\nhelpfor=40\nusehelp=1\n"
                             "[2]\nfile=y.html\nhelpfor=12\nusehelp=1\n");
  // The one-argument FindDefHelp reads the list at helpFilesPath. Record 1, of type 40, answers
  // for none of the types 0 to 12, while record 2 answers for type 12. This file has bare LF line
  // ends and no names, and the reader accepts that.
  EXPECT_EQ(qv::FindDefHelp(12), QStringLiteral("y.html"));
  for (int type = 0; type < 12; ++type) EXPECT_EQ(qv::FindDefHelp(type), QString()) << type;
  Q_UNUSED(path);
}

TEST_F(HelpFilesTest, TheProgramsListHoldsUntilTheUserHasOneOfTheirOwn) {
  write(qv::appPaths().programDir + QStringLiteral("config/helpfiles.ini"),
        "[main]\r\ncount=1\r\n[1]\r\nname=Manual\r\nfile=help/quorvel.qch\r\nhelpfor=0\r\nusehelp=1\r\n");
  // With no list in the profile folder, helpFilesPath falls back to config/helpfiles.ini in the
  // program folder.
  EXPECT_EQ(qv::helpFilesPath(), qv::appPaths().programDir + QStringLiteral("config/helpfiles.ini"));
  // ResolveHelpFile turns the relative help/quorvel.qch into a path under the program folder.
  const QString manual = qv::ResolveHelpFile(qv::FindDefHelp(0));
  EXPECT_EQ(manual, qv::appPaths().programDir + QStringLiteral("help/quorvel.qch"));
  EXPECT_EQ(qv::helpFileKind(manual), qv::HelpFileKind::Manual);
  EXPECT_EQ(qv::helpFileKind(QStringLiteral("/somewhere/old.HLP")), qv::HelpFileKind::WindowsHelp);
  // The kind goes by the whole path. The upper-case .HLP counts as Windows help, while the
  // manual's file name in another folder is only Other.
  EXPECT_EQ(qv::helpFileKind(QStringLiteral("/somewhere/quorvel.qch")), qv::HelpFileKind::Other);

  qv::FileError error;
  // Writing an empty list creates the user's own file, and that file takes over even though it
  // holds no records.
  ASSERT_TRUE(qv::WriteHelpFiles(qv::profileHelpFilesPath(), {}, &error));
  EXPECT_EQ(qv::helpFilesPath(), qv::profileHelpFilesPath());
  EXPECT_EQ(qv::FindDefHelp(0), QString());
}

TEST_F(HelpFilesTest, ASaveThatFailsOnTheWayLeavesTheOldListWhole) {
  const QString path = qv::profileHelpFilesPath();
  const QVector<HelpFileRecord> old = {{QStringLiteral("Old"), QStringLiteral("old.html"), 0, true}};
  qv::FileError error;
  ASSERT_TRUE(qv::WriteHelpFiles(path, old, &error));
  const QByteArray before = read(path);

  // The hook refuses the replace step, so the save fails before the new list can take the old
  // file's place.
  const qv::BeforeReplaceHook previous = qv::setBeforeReplaceHook([](const QString &) { return false; });
  EXPECT_FALSE(qv::WriteHelpFiles(path, {{QStringLiteral("New"), QString(), 1, false}}, &error));
  qv::setBeforeReplaceHook(previous);
  // The file is byte for byte as before and still reads back as the old record.
  EXPECT_EQ(read(path), before);
  EXPECT_EQ(qv::ReadHelpFiles(path), old);
}

}  // namespace
