/*
 * Tests the path helpers in core/paths. They cover text rules on separators, extensions and
 * shortened names, conversion between file paths and page links, file system queries in a private
 * temporary folder, and splitting and running command lines. The text rules come from one table
 * written with backslashes, and each row runs a second time with both separators swapped. The file
 * system tests share a fixture that owns a fresh QTemporaryDir for each test. The process tests
 * hold a seam object for their whole body, either the real Qt runner or a recording one, and
 * RunAndWait starts programs through it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/paths.h"
#include "core/processrunner.h"
#include "support/recordedprocesses.h"

namespace {

using namespace qv;

const QChar kBack = QLatin1Char('\\');
const QChar kSlash = QLatin1Char('/');

// Every literal in the tests goes through this, so expected and actual values are both QString.
QString u8(const char *text) { return QString::fromUtf8(text); }

// The same rule with the other separator: '\' and '/' change places in input and result.
QString swapSeparators(QString text) {
  // The loop changes the by-value copy in place, so the caller's string stays as it was. For
  // example "C:\web/x" becomes "C:/web\x".
  for (QChar &c : text) {
    if (c == kBack)
      c = kSlash;
    else if (c == kSlash)
      c = kBack;
  }
  return text;
}

// Each value names one helper under test. Short30 fixes the length limit at 30, so every row of
// the table has the same shape.
enum class Rule { Add, Remove, Path, Filename, Extension, Short30 };

// One switch lets a single table drive all six helpers, and the separator passes straight through
// to each of them.
QString apply(Rule rule, const QString &in, QChar sep) {
  switch (rule) {
    case Rule::Add:
      return AddBackslash(in, sep);
    case Rule::Remove:
      return RemoveBackslash(in, sep);
    case Rule::Path:
      return ExtractPath(in, sep);
    case Rule::Filename:
      return ExtractFilename(in, sep);
    case Rule::Extension:
      return FileExtension(in, sep);
    case Rule::Short30:
      return ShortFileName(in, 30, sep);
  }
  // Reached only for a value outside the enum, and it then gives an empty string.
  return {};
}

// Holds one row of the separator table. Both strings are written in backslash notation, and
// swapSeparators derives the slash form of each.
struct SepCase {
  Rule rule;
  const char *in;
  const char *expected;
};

// Written in backslash notation; each case also runs with '/' as separator.
const SepCase kSepCases[] = {
    {Rule::Add, "", "\\"},
    {Rule::Add, "C:\\web", "C:\\web\\"},
    {Rule::Add, "C:\\web\\", "C:\\web\\"},
    {Rule::Add, "C:/web", "C:/web\\"},  // the other slash is an ordinary character
    {Rule::Remove, "", ""},
    {Rule::Remove, "C:\\", "C:"},
    {Rule::Remove, "C:\\web\\\\", "C:\\web\\"},
    {Rule::Remove, "C:\\web", "C:\\web"},
    {Rule::Path, "index.htm", ""},
    {Rule::Path, "", ""},
    {Rule::Path, "C:\\web\\index.htm", "C:\\web\\"},
    {Rule::Path, "C:\\web\\", "C:\\web\\"},
    {Rule::Filename, "index.htm", "index.htm"},
    {Rule::Filename, "C:\\web\\index.htm", "index.htm"},
    {Rule::Filename, "C:\\web\\", ""},
    {Rule::Extension, "C:\\my.site\\index", ""},
    {Rule::Extension, "page.HTM", "HTM"},
    {Rule::Extension, "name.", ""},
    {Rule::Extension, ".htaccess", "htaccess"},
    {Rule::Extension, "a.b/c", "b/c"},
    {Rule::Extension, "C:\\web\\a.tar.gz", "gz"},
    {Rule::Extension, "", ""},
    {Rule::Short30, "C:\\web\\twenty\\chars\\exacts.htm", "C:\\web\\twenty\\chars\\exacts.htm"},  // 30
    {Rule::Short30, "C:\\Documents and Settings\\user\\My Documents\\web\\index.htm",
     "C:\\...\\web\\index.htm"},
    {Rule::Short30, "C:\\web\\averyveryveryverylongfilenamewithoutfolders.htm",
     "C:\\...lenamewithoutfolders.htm"},
    {Rule::Short30, "", ""},
};

// In the Short30 rows, the 30-character input is kept whole. The Documents path keeps its drive
// and last two components: "C:\" + "..." + "\web" + "\index.htm" makes 20 characters. The long
// file name keeps its tail: 6 + 24 = 30. In "a.b/c" the extension is "b/c" because under '\' the
// slash is an ordinary character.
TEST(PathTextRules, CasesHoldWithEitherSeparator) {
  for (const SepCase &c : kSepCases) {
    const QString in = u8(c.in);
    SCOPED_TRACE(c.in);
    EXPECT_EQ(apply(c.rule, in, kBack), u8(c.expected));
    // The swapped run also swaps the expected value. So the "C:/web" row checks that with '/' as
    // separator the backslash is the ordinary character: "C:\web" gives "C:\web/".
    EXPECT_EQ(apply(c.rule, swapSeparators(in), kSlash), swapSeparators(u8(c.expected)));
  }
}

// The limits run from 6, the length of the "C:\..." head, up to one below the path length. The
// result may go one character past the limit but keeps the drive head.
TEST(PathTextRules, ShortFileNameStaysWithinLimit) {
  const QString path = u8("C:\\Documents and Settings\\user\\My Documents\\web\\index.htm");
  for (int maxLen = 6; maxLen < path.size(); ++maxLen) {
    const QString shortened = ShortFileName(path, maxLen, kBack);
    SCOPED_TRACE(maxLen);
    EXPECT_LE(shortened.size(), maxLen + 1);
    EXPECT_TRUE(shortened.startsWith(u8("C:\\...")));
  }
  // Limits below the "xxx..." head still give a value instead of failing.
  EXPECT_EQ(ShortFileName(u8("abcdefgh"), 2), u8("abc..."));
}

// The URL variants split only at '/', so a backslash is an ordinary character there. RemoveSuffix
// cuts at the last dot of the whole string and ignores separators. So "C:\my.site\index" loses
// ".site\index", and dropDot decides whether the dot goes too.
TEST(PathTextRules, UrlHalvesAndSuffixIgnoreSeparatorKind) {
  EXPECT_EQ(ExtractPathURL(u8("http://host/a/b.htm")), u8("http://host/a/"));
  EXPECT_EQ(ExtractFilenameURL(u8("http://host/a/b.htm")), u8("b.htm"));
  EXPECT_EQ(ExtractPathURL(u8("a\\b.htm")), u8(""));
  EXPECT_EQ(ExtractFilenameURL(u8("a\\b.htm")), u8("a\\b.htm"));

  const struct {
    const char *name;
    bool dropDot;
    const char *expected;
  } suffixCases[] = {
      {"C:\\my.site\\index", true, "C:\\my"},  // the folder's dot counts here
      {"page.htm", false, "page."},
      {"page.htm", true, "page"},
      {"page", true, "page"},
      {"a.b.c", false, "a.b."},
      {"", true, ""},
  };
  for (const auto &c : suffixCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemoveSuffix(u8(c.name), c.dropDot), u8(c.expected));
  }
}

struct LinkCase {
  QChar sep;
  const char *target;
  const char *fromFile;
  bool filePrefix;
  const char *expected;
};

TEST(PathLinks, File2URL) {
  const LinkCase cases[] = {
      {kBack, "C:\\site\\img\\logo.gif", "C:\\site\\index.htm", true, "./img/logo.gif"},
      {kBack, "C:\\site\\a b.htm", "C:\\site\\sub\\x.htm", true, "../a%20b.htm"},
      {kBack, "D:\\pics\\p.gif", "C:\\site\\index.htm", true, "file:///D|/pics/p.gif"},
      {kBack, "D:\\pics\\p.gif", "C:\\site\\index.htm", false, "D|/pics/p.gif"},
      {kBack, "C:\\site\\page.htm", "C:\\site\\index.htm", false, "./page.htm"},
      {kBack, "C:\\site\\p.gif", "", true, "file:///C|/site/p.gif"},
      {kBack, "c:\\SITE\\img\\a.gif", "C:\\site\\index.htm", true, "./img/a.gif"},
      {kBack, "C:\\a\\x.htm", "C:\\a\\b\\c\\d.htm", true, "../../x.htm"},
      {kBack, "C:\\a\\e\\x.htm", "C:\\a\\b\\d.htm", true, "../e/x.htm"},
      {kBack, "C:\\ab\\x.htm", "C:\\a\\d.htm", true, "../ab/x.htm"},  // whole components only
      {kSlash, "/site/img/logo.gif", "/site/index.htm", true, "./img/logo.gif"},
      {kSlash, "/site/a b.htm", "/site/sub/x.htm", true, "../a%20b.htm"},
      {kSlash, "/site/page.htm", "/site/index.htm", true, "./page.htm"},
      {kSlash, "/pics/p.gif", "/site/index.htm", true, "../pics/p.gif"},  // one root, no drives
      {kSlash, "/Site/a.gif", "/site/index.htm", true, "../Site/a.gif"},  // names differ by case
      {kSlash, "/home/u/my pics/p.gif", "", true, "file:///home/u/my%20pics/p.gif"},
      {kSlash, "/home/u/p.gif", "", false, "home/u/p.gif"},
  };
  for (const LinkCase &c : cases) {
    SCOPED_TRACE(std::string(c.target) + " from " + c.fromFile);
    EXPECT_EQ(File2URL(u8(c.target), u8(c.fromFile), c.filePrefix, c.sep), u8(c.expected));
  }
}

// Every field that takes a path: typed relative stays as typed, absolute is made relative.
TEST(PathLinks, FieldAddress) {
  // lowerCaseFiles lowercases only paths that are made relative. Typed relative paths and web
  // addresses keep their case.
  const struct {
    QChar sep;
    const char *typed;
    const char *fromFile;
    bool lowerCaseFiles;
    const char *expected;
  } cases[] = {
      {kSlash, "./css/site.css", "/site/index.htm", false, "./css/site.css"},
      {kSlash, "css/site.css", "/site/index.htm", false, "css/site.css"},
      {kSlash, "css/site.css", "", false, "css/site.css"},  // an unsaved page
      {kSlash, "../img/My Pic.PNG", "/site/sub/a.htm", true, "../img/My Pic.PNG"},
      {kSlash, "  img/a.gif ", "/site/index.htm", false, "img/a.gif"},
      {kSlash, "img\\a.gif", "/site/index.htm", false, "img/a.gif"},
      {kBack, ".\\css\\site.css", "C:\\site\\index.htm", false, "./css/site.css"},
      {kBack, "/img/a.gif", "C:\\site\\index.htm", false, "/img/a.gif"},  // from the server's root
      {kSlash, "http://example.org/A.css", "/site/index.htm", true, "http://example.org/A.css"},
      {kSlash, "#top", "/site/index.htm", false, "#top"},
      {kSlash, "/site/css/Site.css", "/site/index.htm", false, "./css/Site.css"},
      {kSlash, "/site/css/Site.css", "/site/index.htm", true, "./css/site.css"},
      {kSlash, "/pics/p.gif", "/site/sub/index.htm", false, "../../pics/p.gif"},
      {kSlash, "/site/a b.gif", "", false, "file:///site/a%20b.gif"},
      {kBack, "D:\\pics\\p.gif", "C:\\site\\index.htm", false, "file:///D|/pics/p.gif"},
      {kBack, "C:\\Site\\P.gif", "C:\\site\\index.htm", true, "./p.gif"},
      {kSlash, "", "/site/index.htm", false, ""},
  };
  // Other expectations in the table: surrounding blanks are trimmed, backslashes become '/', and a
  // '/' root under the backslash separator stays as a server root. An absolute path with no page
  // name becomes a file URL, and empty input gives empty output.
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " from " + c.fromFile);
    EXPECT_EQ(FieldAddress(u8(c.typed), u8(c.fromFile), c.lowerCaseFiles, c.sep), u8(c.expected));
  }
  // The file link rule takes a relative path as written too (the script dialog's source).
  EXPECT_EQ(File2URL(u8("./css/site.css"), u8("/site/index.htm"), true), u8("./css/site.css"));
  // "/pics/p.gif" from "/site/index.htm" comes out climbing with "../", which LeavesFolder
  // reports. A file in the page's own folder comes out as "./p.gif" and does not leave it.
  EXPECT_TRUE(LeavesFolder(FieldAddress(u8("/pics/p.gif"), u8("/site/index.htm"), false)));
  EXPECT_FALSE(LeavesFolder(FieldAddress(u8("/site/p.gif"), u8("/site/index.htm"), false)));
}

// URL2File decodes %20, turns '/' into the separator and resolves each ".." against the base. It
// leaves "./" segments in place. A base without a trailing separator still gets one, a leading '/'
// joins under the base, and extra ".." beyond the root stops at the root ("/x.htm").
TEST(PathLinks, URL2File) {
  const struct {
    QChar sep;
    const char *link;
    const char *base;
    const char *expected;
  } cases[] = {
      {kBack, "../../img/a.gif", "C:\\site\\sub\\deep\\", "C:\\site\\img\\a.gif"},
      {kBack, "a%20b.htm", "", "a b.htm"},
      {kBack, "file:///D|/pics/p.gif", "C:\\site\\", "D:\\pics\\p.gif"},
      {kBack, "./img/a.gif", "C:\\site\\", "C:\\site\\.\\img\\a.gif"},
      {kBack, "/img/a.gif", "C:\\site", "C:\\site\\img\\a.gif"},
      {kBack, "img/a.gif", "", "img\\a.gif"},
      {kSlash, "../../img/a.gif", "/site/sub/deep/", "/site/img/a.gif"},
      {kSlash, "file:///home/u/a%20b.gif", "/site/", "/home/u/a b.gif"},
      {kSlash, "../../../x.htm", "/site/", "/x.htm"},
      {kSlash, "img/a.gif", "/site", "/site/img/a.gif"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(URL2File(u8(c.link), u8(c.base), c.sep), u8(c.expected));
  }
}

// Each link made for the page must resolve back to its target from the page's folder.
TEST(PathLinks, LinkWrittenIntoPageLeadsBackToTarget) {
  const QString page = u8("/site/sub/index.htm");
  const char *targets[] = {"/site/sub/a.htm", "/site/sub/img/b c.gif", "/site/x.htm", "/other/dir/y.htm"};
  for (const char *target : targets) {
    SCOPED_TRACE(target);
    const QString link = File2URL(u8(target), page, true);
    // cleanPath is needed because URL2File keeps "./" segments. A same-folder link such as
    // "./a.htm" would otherwise come back as "/site/sub/./a.htm".
    EXPECT_EQ(QDir::cleanPath(URL2File(link, ExtractPath(page))), u8(target));
    // An unsaved page links by file URL, which must name the same absolute file.
    EXPECT_EQ(URL2File(File2URL(u8(target), QString(), true), ExtractPath(page)), u8(target));
  }
}

// A private temporary folder for the tests that touch the file system.
class PathFileSystem : public ::testing::Test {
 protected:
  // A fatal assert here stops the test before any path under a missing folder is used.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // Joins with '/' whatever the host, which the slash-based expectations below rely on.
  QString path(const QString &relative) const { return m_dir.path() + kSlash + relative; }
  // Creates an empty file, closed when QFile leaves scope. A failed open ends only this helper,
  // not the calling test.
  void touch(const QString &relative) const {
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
  QTemporaryDir m_dir;
};

// FileExists is false for a folder and for empty input. FolderExists accepts a trailing slash and
// the root, and is false for a file.
TEST_F(PathFileSystem, ExistenceTests) {
  touch(u8("page one.htm"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(u8("folder")));

  EXPECT_TRUE(FileExists(path(u8("page one.htm"))));
  EXPECT_FALSE(FileExists(path(u8("folder"))));
  EXPECT_FALSE(FileExists(path(u8("missing.htm"))));
  EXPECT_FALSE(FileExists(QString()));

  EXPECT_TRUE(FolderExists(path(u8("folder"))));
  EXPECT_TRUE(FolderExists(path(u8("folder/"))));
  EXPECT_TRUE(FolderExists(u8("/")));
  EXPECT_FALSE(FolderExists(path(u8("page one.htm"))));
  EXPECT_FALSE(FolderExists(path(u8("missing/"))));
  EXPECT_FALSE(FolderExists(QString()));
}

// A wildcard pattern is decided by its first match alone. A matching folder therefore makes
// FileExists false even when a matching file follows.
TEST_F(PathFileSystem, WildcardExistenceLooksAtFirstMatch) {
  touch(u8("b.htm"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(u8("a.htm")));
  EXPECT_TRUE(FileExists(path(u8("b*"))));
  EXPECT_TRUE(FileExists(path(u8("b.?tm"))));
  EXPECT_FALSE(FileExists(path(u8("*.htm"))));  // a.htm, a folder, comes first
  EXPECT_FALSE(FileExists(path(u8("*.gif"))));
}

// Every missing parent is made in one call. An existing folder counts as success, while a file in
// the way or an empty path counts as failure.
TEST_F(PathFileSystem, CreateFolderPathMakesEveryParent) {
  const QString deep = path(u8("a/b c/d"));
  EXPECT_TRUE(CreateFolderPath(deep));
  EXPECT_TRUE(FolderExists(deep));
  EXPECT_TRUE(CreateFolderPath(deep + kSlash));  // already there
  touch(u8("file"));
  EXPECT_FALSE(CreateFolderPath(path(u8("file/sub"))));
  EXPECT_FALSE(CreateFolderPath(QString()));
}

// The expected short and long forms are the path itself when it exists and empty otherwise, so
// both work as existence tests.
TEST_F(PathFileSystem, ShortAndLongFormsAreExistenceTests) {
  touch(u8("with blank.htm"));
  const QString file = path(u8("with blank.htm"));
  EXPECT_EQ(GetShortFileName(file), file);
  EXPECT_EQ(GetShortFileName(m_dir.path()), m_dir.path());
  EXPECT_EQ(GetShortFileName(path(u8("missing.htm"))), QString());
  EXPECT_EQ(GetShortFileName(QString()), QString());
  EXPECT_EQ(GetLongFilename(file), file);
  EXPECT_EQ(GetLongFilename(path(u8("missing/with blank.htm"))), QString());
}

// Each call must create a new, empty file in the temp folder, and two calls must not return the
// same name.
TEST_F(PathFileSystem, TempFileIsNewEmptyAndNamedAfterProgram) {
  const QString temp = GetTempPath();
  EXPECT_TRUE(temp.endsWith(kSlash));
  EXPECT_TRUE(FolderExists(temp));

  const QString first = GetTempFileName();
  const QString second = GetTempFileName();
  ASSERT_FALSE(first.isEmpty());
  EXPECT_NE(first, second);
  for (const QString &name : {first, second}) {
    const QFileInfo info(name);
    EXPECT_TRUE(info.isFile()) << name.toStdString();
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(ExtractPath(name), temp);
    // The test program is "test_paths": its first three letters lead the name.
    EXPECT_TRUE(QRegularExpression(u8("^tes[0-9A-F]+\\.TMP$")).match(info.fileName()).hasMatch())
        << info.fileName().toStdString();
    // Removes each created file so the shared temp folder is not left with them.
    QFile::remove(name);
  }
}

TEST_F(PathFileSystem, RecycleFileMovesToTrash) {
  // Keep the trash of the person running the tests clean: a private data home holds it.
  QTemporaryDir dataHome(m_dir.path() + u8("/home"));
  // qgetenv gives a null array when the variable is unset. This lets the restore below tell
  // "unset" from "set but empty".
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  touch(u8("old page.htm"));
  // Both calls come before the restore, so both use the private trash.
  const bool recycled = RecycleFile(path(u8("old page.htm")));
  const bool missing = RecycleFile(path(u8("never there.htm")));
  if (saved.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", saved);

  EXPECT_TRUE(recycled);
  EXPECT_FALSE(QFileInfo::exists(path(u8("old page.htm"))));
  // The freedesktop trash layout keeps moved files under Trash/files of the data home, with their
  // names unchanged.
  EXPECT_TRUE(QFileInfo::exists(dataHome.path() + u8("/Trash/files/old page.htm")));
  EXPECT_FALSE(missing);
}

// Blanks and tabs split words, and runs of them count once. Quotes group text, and quoted parts
// join with the letters next to them ("a\"b c\"d" gives "ab cd"). "" gives an empty argument,
// doubled quotes inside quotes give one quote, an unclosed quote runs to the end, and a blank line
// gives no words.
TEST(PathCommandLine, SplitKeepsQuotedBlanks) {
  const struct {
    const char *line;
    QStringList expected;
  } cases[] = {
      {"prog a  b\tc", {u8("prog"), u8("a"), u8("b"), u8("c")}},
      {"\"/my tools/prog\" \"one two\" three", {u8("/my tools/prog"), u8("one two"), u8("three")}},
      {"a\"b c\"d", {u8("ab cd")}},
      {"prog \"\" x", {u8("prog"), u8(""), u8("x")}},
      {"\"say \"\"hi\"\"\"", {u8("say \"hi\"")}},
      {"\"open end", {u8("open end")}},
      {"   ", {}},
      {"", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandLine(u8(c.line)), c.expected);
  }
}

// Quoting and splitting must round-trip. A plain word stays bare, and blanks, tabs, quotes and the
// empty string all survive as one argument each.
TEST(PathCommandLine, QuotedArgumentsSurviveSplitting) {
  const QStringList arguments = {u8("plain"),   u8("with blank"), u8(""),
                                 u8("quo\"te"), u8("tab\there"),  u8("/a b/\"c d\"")};
  QStringList quoted;
  for (const QString &argument : arguments) quoted << QuoteArgument(argument);
  EXPECT_EQ(QuoteArgument(u8("plain")), u8("plain"));
  EXPECT_EQ(QuoteArgument(u8("a b")), u8("\"a b\""));
  EXPECT_EQ(SplitCommandLine(quoted.join(QLatin1Char(' '))), arguments);
}

// The real runner, for the tests that start programs.
using RealProcesses = qvtest::InstalledSeam<ProcessRunner, setProcessRunner, QtProcessRunner>;

TEST_F(PathFileSystem, RunAndWaitPassesBlankArgumentsWhole) {
  // Installs the real Qt runner for this test only.
  RealProcesses real;
  ASSERT_TRUE(CreateFolderPath(path(u8("my tools"))));
  const QString script = path(u8("my tools/args.sh"));
  const QString out = path(u8("args.txt"));
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script writes each argument it receives on its own line in brackets, so a blank argument
    // split in two would show as two lines.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + out.toUtf8() + "\"\n");
  }
  // RunAndWait starts the script by its own path, so it needs the owner's execute bit.
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  EXPECT_TRUE(RunAndWait(QuoteArgument(script) + u8(" ") + QuoteArgument(u8("one two")) + u8(" three")));
  // Nothing is read until the child has ended: the file is complete on return.
  QFile result(out);
  ASSERT_TRUE(result.open(QIODevice::ReadOnly));
  EXPECT_EQ(result.readAll(), QByteArray("[one two]\n[three]\n"));
}

// A missing program, an empty line and an empty quoted program name must all come back false.
TEST(PathCommandLine, RunAndWaitReportsProgramThatCannotStart) {
  RealProcesses real;
  EXPECT_FALSE(RunAndWait(u8("/nonexistent/folder/program --flag")));
  EXPECT_FALSE(RunAndWait(QString()));
  EXPECT_FALSE(RunAndWait(u8("\"\" arg")));
}

TEST(PathCommandLine, RunAndWaitGoesThroughTheInstalledRunnerOnly) {
  {
    // The recorder captures what reaches the runner: the program and arguments after splitting and
    // unquoting, and whether the caller waited.
    qvtest::RecordedProcesses processes;
    EXPECT_TRUE(RunAndWait(u8("\"/my tools/tidy\" -q \"a b.htm\"")));
    ASSERT_EQ(processes.starts().size(), 1u);
    EXPECT_EQ(processes.starts()[0].program, u8("/my tools/tidy"));
    EXPECT_EQ(processes.starts()[0].arguments, (QStringList{u8("-q"), u8("a b.htm")}));
    EXPECT_TRUE(processes.starts()[0].waited);
  }
  // With no runner installed nothing starts, however real the program.
  EXPECT_FALSE(RunAndWait(u8("true")));
}

}  // namespace
