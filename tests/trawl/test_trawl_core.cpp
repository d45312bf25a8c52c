// The configuration reader, the command-line rules, file-name wildcards and folder expansion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "configfile.h"
#include "folderexpansion.h"
#include "runsettings.h"
#include "wildcard.h"

namespace {

using Strings = std::vector<std::string>;

// Section and key names compare without case; blanks around values are trimmed, while quotes are
// removed and the spaces inside them kept. A bare CR ends a line, the first value of a repeated
// key is kept, lines without '=' and ';' comments are skipped, and keys belong to their section,
// so idle under [other] is absent from main.
TEST(ConfigFile, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed) {
  qv::ConfigFile config;
  config.parse(
      "; a comment line\r\n"
      "[Main]\r\n"
      "  FindText =  <b>bold</b>  \r\n"
      "filefilter=\"  *.htm \"\n"
      "findtext=second one is ignored\r"
      "[ files ]\n"
      "Count=2\n"
      "noequalsign\n"
      "[other]\n"
      "idle=1\n");
  EXPECT_EQ(config.value("MAIN", "findtext", "-"), "<b>bold</b>");
  EXPECT_EQ(config.value("main", "FILEFILTER", "-"), "  *.htm ");
  EXPECT_EQ(config.number("files", "count", -1), 2);
  EXPECT_EQ(config.value("main", "idle", "unset"), "unset");
  EXPECT_EQ(config.value("missing", "count", "unset"), "unset");
}

// A 5000-byte value comes back as exactly kMaxValue bytes.
TEST(ConfigFile, LongValuesAreCut) {
  qv::ConfigFile config;
  config.parse("[main]\nfindtext=" + std::string(5000, 'x') + "\n");
  EXPECT_EQ(config.value("main", "findtext", ""), std::string(qv::ConfigFile::kMaxValue, 'x'));
}

// parseNumber accepts an optional sign followed by decimal or 0x/0X hex digits and nothing else.
// Trailing text, inner blanks, a bare sign or prefix, and values outside the long long range are
// refused. 9223372036854775807 is the largest long long and is accepted, one more is refused, and
// the smallest is written as -9223372036854775807 - 1 because 9223372036854775808 does not fit as
// a literal.
TEST(ConfigFile, Numbers) {
  struct Case {
    const char *text;
    bool ok;
    long long value;
  };
  const Case cases[] = {
      {"12", true, 12},
      {"-1", true, -1},
      {"+7", true, 7},
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"-0x10", true, -16},
      {"0", true, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"12abc", false, 0},
      {"0x", false, 0},
      {"0xG", false, 0},
      {"1 2", false, 0},
      {"-", false, 0},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"9223372036854775808", false, 0},
      {"-9223372036854775808", true, -9223372036854775807LL - 1},
  };
  for (const Case &c : cases) {
    long long value = 0;
    EXPECT_EQ(qv::ConfigFile::parseNumber(c.text, value), c.ok) << c.text;
    // Only a successful parse gives a value to check.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  qv::ConfigFile config;
  config.parse("[main]\nidle=yes\n");
  EXPECT_EQ(config.number("main", "idle", 5), 5) << "a non-number gives the default";
}

// numberedValues(section, count) reads keys 1 to count in order: "01" and "4" are not taken, empty
// values are skipped, a repeated key keeps its first value, and a count of zero or below gives
// nothing. With count 3 here, the result is {"a", "c"}.
TEST(ConfigFile, NumberedValuesSkipEmptyAndStopAtCount) {
  qv::ConfigFile config;
  config.parse(
      "[files]\n3=c\n1=a\n2=\n01=not one\n4=beyond count\n1=duplicate ignored\n"
      "[dirs]\n1=x\n2=y\n");
  EXPECT_EQ(config.numberedValues("files", 3), (Strings{"a", "c"}));
  EXPECT_EQ(config.numberedValues("FILES", 0), Strings{});
  EXPECT_EQ(config.numberedValues("files", -5), Strings{});
  // A count far beyond the entries present costs no more than the entries themselves.
  EXPECT_EQ(config.numberedValues("dirs", 0x7fffffffffffffffLL), (Strings{"x", "y"}));
}

// load tells a path that is absent apart from one that exists but cannot be used: a folder, a
// device that never ends, or a file over kMaxFileSize.
TEST(ConfigFile, MissingOrUnreadableFileGivesNothing) {
  using Load = qv::ConfigFile::Load;
  const std::filesystem::path huge = std::filesystem::temp_directory_path() /
                                     ("trawl-huge-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".cfg");
  // Sparse, so it costs no disk: its size alone must keep it out of memory.
  std::ofstream(huge) << "[main]\nfindtext=x\n";
  // One byte over the limit is enough for the file to be refused.
  std::filesystem::resize_file(huge, qv::ConfigFile::kMaxFileSize + 1);
  qv::ConfigFile config;
  EXPECT_EQ(config.load("/nonexistent/ff.cfg"), Load::Missing);
  EXPECT_EQ(config.load(std::filesystem::temp_directory_path().string()), Load::Unreadable);
  EXPECT_EQ(config.load("/dev/zero"), Load::Unreadable);
  EXPECT_EQ(config.load(huge.string()), Load::Unreadable);
  std::filesystem::remove(huge);
  // The failed loads left no values behind, so the default comes back.
  EXPECT_EQ(config.value("main", "findtext", "default"), "default");
}

// Values are kept as raw bytes, and a byte order mark before the first section is dropped. When a
// value is cut at kMaxValue, a UTF-8 sequence that would be split goes whole, while bytes that
// form no valid sequence are cut at the limit exactly: max - 2 x's plus the three-byte euro keep
// only the x's.
TEST(ConfigFile, Utf8ValuesAreReadAsBytesAndCutBetweenCharacters) {
  qv::ConfigFile config;
  config.parse("\xEF\xBB\xBF[main]\r\nfindtext=Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC\r\n");
  EXPECT_EQ(config.value("main", "findtext", "-"), "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC")
      << "a byte order mark before the first section";

  const std::size_t max = qv::ConfigFile::kMaxValue;
  const std::string euro = "\xE2\x82\xAC";
  struct Case {
    const char *name;
    std::string value;
    std::string kept;
  };
  const Case cases[] = {
      {"a character that ends at the limit stays", std::string(max - 3, 'x') + euro + "y",
       std::string(max - 3, 'x') + euro},
      {"a character across the limit goes whole", std::string(max - 2, 'x') + euro,
       std::string(max - 2, 'x')},
      {"two-byte character across the limit", std::string(max - 1, 'x') + "\xC3\xBC",
       std::string(max - 1, 'x')},
      {"8-bit text is cut at the limit", std::string(max - 1, 'x') + "\xFC\xFC\xFC",
       std::string(max - 1, 'x') + "\xFC"},
  };
  // The same object is parsed again for each case, and the expected results need each parse to
  // replace the old values.
  for (const Case &c : cases) {
    config.parse("[main]\nfindtext=" + c.value + "\n");
    EXPECT_EQ(config.value("main", "findtext", ""), c.kept) << c.name;
  }
}

struct ArgumentCase {
  const char *name;
  Strings args;
  std::string findText;
  bool matchCase;
  std::string filter;
  Strings files;
  Strings folders;
  std::string configPath;
};

// Every argument is read as a switch, even one just taken as the value of the switch before it.
// Switch names ignore case, a trailing value switch takes an empty value, the last -ft, -ff and
// -cf win while -fi and -di accumulate, and unknown arguments such as c- or c++ are ignored.
TEST(RunSettings, CommandLineRules) {
  const ArgumentCase cases[] = {
      {"a value is still examined as a switch", {"-ft", "c+"}, "c+", true, "*.*", {}, {}, ""},
      {"a switch taken as value also acts", {"-ft", "-fi", "x"}, "-fi", false, "*.*", {"x"}, {}, ""},
      {"names ignore case",
       {"-FT", "a", "-Fi", "f", "C+", "-DI", "d", "-fF", "*.htm"},
       "a",
       true,
       "*.htm",
       {"f"},
       {"d"},
       ""},
      {"last value switch takes empty value", {"-ft", "a", "-fi"}, "a", false, "*.*", {""}, {}, ""},
      {"last one wins, lists accumulate",
       {"-ft", "a", "-fi", "1", "-ft", "b", "-fi", "2", "-fi", "1", "-cf", "x", "-cf", "y"},
       "b",
       false,
       "*.*",
       {"1", "2", "1"},
       {},
       "y"},
      {"unknown arguments are ignored",
       {"hello", "-x", "c-", "c++", "-ft", "z"},
       "z",
       false,
       "*.*",
       {},
       {},
       ""},
  };
  for (const ArgumentCase &c : cases) {
    qv::RunSettings s;
    s.applyArguments(c.args);
    EXPECT_EQ(s.findText, c.findText) << c.name;
    EXPECT_EQ(s.matchCase, c.matchCase) << c.name;
    EXPECT_EQ(s.fileFilter, c.filter) << c.name;
    EXPECT_EQ(s.files, c.files) << c.name;
    EXPECT_EQ(s.folders, c.folders) << c.name;
    EXPECT_EQ(s.configPath, c.configPath) << c.name;
  }
  // w+ and d+ set idle and displayLines; without c+, matchCase stays off.
  qv::RunSettings flags;
  flags.applyArguments({"W+", "d+"});
  EXPECT_TRUE(flags.idle);
  EXPECT_TRUE(flags.displayLines);
  EXPECT_FALSE(flags.matchCase);
}

// applyConfig replaces single settings whose keys are present and parse, and appends numbered
// files and folders after the command line's. Here, nonzero numbers switch settings on: idle=-1
// and displines=0x2 turn on, and matchcase=0 turns off the c+ given before.
TEST(RunSettings, ConfigurationOverridesAndAppends) {
  qv::RunSettings s;
  s.applyArguments({"-ft", "cmd", "c+", "-fi", "first", "-di", "dir0", "-ff", "*.txt"});
  qv::ConfigFile config;
  config.parse(
      "[main]\nfindtext=cfg\nmatchcase=0\nidle=-1\ndisplines=0x2\n"
      "[files]\ncount=3\n1=f1\n2=\n3=f3\n"
      "[dirs]\n1=d1\ncount=1\n");
  s.applyConfig(config);
  EXPECT_EQ(s.findText, "cfg");
  EXPECT_FALSE(s.matchCase);
  EXPECT_EQ(s.fileFilter, "*.txt") << "a key that is absent keeps the command line's value";
  EXPECT_TRUE(s.idle);
  EXPECT_TRUE(s.displayLines);
  EXPECT_EQ(s.files, (Strings{"first", "f1", "f3"}));
  EXPECT_EQ(s.folders, (Strings{"dir0", "d1"}));

  // A value that is not a number, or is empty, leaves the command-line setting in place.
  qv::RunSettings kept;
  kept.applyArguments({"c+", "w+"});
  qv::ConfigFile garbage;
  garbage.parse("[main]\nmatchcase=on\nidle=\n");
  kept.applyConfig(garbage);
  EXPECT_TRUE(kept.matchCase) << "a non-number keeps the value so far";
  EXPECT_TRUE(kept.idle);
}

// Matching is case-sensitive: * takes any run of characters, even an empty one, and ? takes
// exactly one. A trailing ".*" also matches a name without a dot, so *.* takes every name, and an
// empty pattern matches nothing.
TEST(Wildcard, Matching) {
  struct Case {
    const char *pattern;
    const char *name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "index.htm", true},
      {"*.*", "README", true},
      {"*.*", ".profile", true},
      {"*.htm", "index.htm", true},
      {"*.htm", "index.html", false},
      {"*.htm", "INDEX.HTM", false},
      {"*.htm*", "a.html", true},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*", "", true},
      {"", "a", false},
      {"a.*", "a", true},
      {"a.*", "ab", false},
      {"sub/*", "x", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qv::matchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  // Backtracking stays linear: this would take ages with naive recursion.
  EXPECT_FALSE(qv::matchWildcard("*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a')));
}

// Each test gets its own folder, named from the seed and the fixture's address, holding four files
// and a folder sub.htm that contains deep.htm; TearDown removes it all.
class FolderExpansion : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("trawl-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_dir / "sub.htm");
    for (const char *name : {"b.htm", "a.htm", "notes.txt", "README"}) std::ofstream(m_dir / name) << "x";
    std::ofstream(m_dir / "sub.htm" / "deep.htm") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string dir() const { return m_dir.string(); }

  std::filesystem::path m_dir;
};

// Matches are appended after what the list already holds and sorted by name in byte order, so
// README comes before a.htm. Each is joined to the folder with one "/", whether or not the folder
// ends in one; sub.htm is a folder, so it is skipped and its contents are not visited.
TEST_F(FolderExpansion, ListsMatchingFilesOnlyOneLevelDeep) {
  Strings files{"before"};
  qv::expandFolder(dir(), "*.*", files);
  EXPECT_EQ(files,
            (Strings{"before", dir() + "/README", dir() + "/a.htm", dir() + "/b.htm", dir() + "/notes.txt"}));

  Strings htm, htmSlash;
  qv::expandFolder(dir(), "*.htm", htm);
  qv::expandFolder(dir() + "/", "*.htm", htmSlash);
  EXPECT_EQ(htm, (Strings{dir() + "/a.htm", dir() + "/b.htm"})) << "the folder sub.htm is not a file";
  EXPECT_EQ(htmSlash, htm);
}

// A folder that does not exist, an empty path and a path naming a file each add nothing.
TEST_F(FolderExpansion, MissingOrEmptyFolderAddsNothing) {
  Strings files;
  qv::expandFolder(dir() + "/nope", "*.*", files);
  qv::expandFolder("", "*.*", files);
  qv::expandFolder(dir() + "/a.htm", "*.*", files);
  EXPECT_TRUE(files.empty());
}

}  // namespace
