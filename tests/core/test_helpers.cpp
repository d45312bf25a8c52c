/*
 * Tests the small text, colour, file and system helpers from core/helpers. Most tests are tables
 * of inputs and expected outputs. ReplaceEx is also checked against plainReplace, a slow
 * rebuild-and-rescan model of the same rule, over 40000 random cases from a fixed seed, so any
 * failure repeats exactly. ComboFile tests read list files from the test data folder while
 * ScriptedPrompts answers and records the error prompts ReadComboLines raises. FileNameCase is
 * tested by pointing appPaths at a temporary settings file and restoring the saved paths
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <unistd.h>
#include <optional>
#include <utility>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "support/scriptedprompts.h"

namespace {

using namespace qv;

// The tables are UTF-8 literals with non-ASCII characters, so they are converted with fromUtf8
// rather than as Latin-1.
QString u8(const char *text) { return QString::fromUtf8(text); }

TEST(Colours, RGB2Hex) {
  const struct {
    long value;
    // The value holds red in its lowest byte, green next and blue above: 65280 is 0xFF00, which is
    // green, and 255+128*256 gives #FF8000.
    const char *text;
  } cases[] = {
      {0, "#000000"},          {255, "#FF0000"},      {65280, "#00FF00"},
      {16711680, "#0000FF"},   {10 * 256, "#000A00"}, {255 + 128 * 256, "#FF8000"},
      {0x7F12AB05, "#05AB12"},  // bits above blue are not part of the colour
      {-1, "#FFFFFF"},          // a negative value still gives three bytes
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RGB2Hex(c.value), u8(c.text));
  }
}

// Hex2RGB skips the first character, then reads red from characters 2-3, green from 4-5, and blue
// from 6 to the end. Thus "FF8000" gives red "F8" = 248 and green "00". "#FF8" gives green "8" = 8
// and an empty blue. "#0000FF0" gives blue "FF0" = 4080.
TEST(Colours, Hex2RGBReadsPositionsNotDigits) {
  const struct {
    const char *text;
    int red, green, blue;
  } cases[] = {
      {"#ff8000", 255, 128, 0},
      {"FF8000", 248, 0, 0},  // the first character is always skipped
      {"", 0, 0, 0},
      {"#FF8", 255, 8, 0},
      {"#zz8000", 0, 128, 0},
      {"#1G2H3I", 1, 2, 3},      // each number ends at a non-digit
      {"#0000FF0", 0, 0, 4080},  // blue runs to the end of the text
      {"#", 0, 0, 0},
      {"#0000FFFFFFFFFFFFFFFFFFFF", 0, 0, 2147483647},  // saturates instead of overflowing
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const RgbTriple rgb = Hex2RGB(u8(c.text));
    EXPECT_EQ(rgb.red, c.red);
    EXPECT_EQ(rgb.green, c.green);
    EXPECT_EQ(rgb.blue, c.blue);
  }
  // Hex2Color packs red + green*256 + blue*65536, the same layout RGB2Hex reads, so the two
  // round-trip.
  EXPECT_EQ(Hex2Color(u8("#FF8000")), 255 + 128 * 256);
  EXPECT_EQ(Hex2Color(u8("#0A0B0C")), 10 + 11 * 256 + 12 * 65536);
  for (long colour : {0L, 0x123456L, 0xFFFFFFL, 0x00FF00L}) EXPECT_EQ(Hex2Color(RGB2Hex(colour)), colour);
}

struct ReplaceCase {
  const char *text;
  const char *find;
  const char *replacement;
  bool all;
  bool wholeWord;
  const char *expected;
  // Number of replacements ReadEx should report through its count pointer.
  int count;
};

TEST(ReplaceEx, Cases) {
  const ReplaceCase cases[] = {
      {"a-b a", "a", "x", true, true, "x-b x", 2},
      {"ab a", "a", "x", true, true, "ab x", 1},
      {"ab b", "b", "x", true, true, "ab x", 1},  // a rejected match does not end the search
      {"abab", "ab", "", true, false, "ab", 1},   // the match behind a removed one is skipped
      {"ab-ab", "ab", "", true, false, "-", 2},
      {"aaa", "a", "b", false, false, "baa", 1},  // first only
      {"aaa", "a", "b", true, false, "bbb", 3},
      {"AbA", "a", "x", true, false, "AbA", 0},  // case counts
      {"abc", "x", "y", true, false, "abc", 0},
      {"", "a", "b", true, false, "", 0},
      {"abc", "", "x", true, false, "abc", 0},  // nothing to look for
      {"a.b.c", ".", "..", true, false, "a..b..c", 2},
      {"<b>x</b>", "b>", "B>", true, false, "<B>x</B>", 2},
      // After a replacement the search goes on inside it: "xa" + "b" holds a new match.
      {"abb", "ab", "xa", true, false, "xxa", 2},
      {"a a", "a", "ba", true, true, "ba ba", 2},  // the inserted "b" makes the next "a" part of a word
      // A replacement that holds find would be replaced in itself for ever; it is not.
      {"ab", "b", "bb", true, false, "abb", 1},
      {"a b c", "b", "b b", true, true, "a b b c", 1},
  };
  for (const ReplaceCase &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.find + " / " + c.replacement);
    // Starting at -1 shows that ReplaceEx writes the count even when it is 0.
    int count = -1;
    EXPECT_EQ(ReplaceEx(u8(c.text), u8(c.find), u8(c.replacement), c.all, c.wholeWord, &count),
              u8(c.expected));
    EXPECT_EQ(count, c.count);
  }
  EXPECT_EQ(ReplaceEx(u8("a b"), u8(" "), u8("%20"), true, false), u8("a%20b"));  // count is optional
}

TEST(ReplaceEx, WordCharactersAreExactlyTheListedOnes) {
  // Upper-case ÄÖÜ are word characters here while lower-case äöü and ß are not. The assertion pins
  // the list at 78 characters.
  const QString word = u8("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ§$&`°#1234567890abcdefghijklmnopqrstuvwxyz^´@€µ|~");
  const QString other = u8("äöüß_ -.,;:!?'\"()[]{}<>=+*/\\\t%éÉ¤¢");
  ASSERT_EQ(word.size(), 78);
  for (const QString &set : {word, other}) {
    for (QChar c : set) {
      SCOPED_TRACE(QString(c).toStdString());
      const bool isWord = set == word;
      EXPECT_EQ(isReplaceWordChar(c), isWord);
      int count = -1;
      // A word character directly before or after "x" must block a whole-word match; any other
      // character must allow it.
      ReplaceEx(QString(c) + u8("x"), u8("x"), u8("y"), true, true, &count);
      EXPECT_EQ(count, isWord ? 0 : 1);
      ReplaceEx(u8("x") + c, u8("x"), u8("y"), true, true, &count);
      EXPECT_EQ(count, isWord ? 0 : 1);
    }
  }
}

// The replace rule as plainly stated: rebuild the text at each match and search on from one
// character after the start of the inserted replacement. Empty when it would never end.
std::optional<std::pair<QString, int>> plainReplace(QString text, const QString &find,
                                                    const QString &replacement, bool all, bool wholeWord) {
  const auto word = [&](qsizetype i) { return i >= 0 && i < text.size() && isReplaceWordChar(text.at(i)); };
  // The limit is taken from the original length. A run with more replacements than that is treated
  // as endless and excluded from comparison.
  const qsizetype limit = text.size() + 1;
  int count = 0;
  qsizetype from = 0;
  for (;;) {
    qsizetype m = text.indexOf(find, from);
    while (m >= 0 && wholeWord && (word(m - 1) || word(m + find.size()))) m = text.indexOf(find, m + 1);
    if (m < 0) break;
    text = text.left(m) + replacement + text.mid(m + find.size());
    if (++count > limit) return std::nullopt;
    // The search resumes one character after the start of the inserted replacement, so it can find
    // matches formed partly by the replacement.
    from = m + 1;
    if (!all) break;
  }
  return std::make_pair(text, count);
}

TEST(ReplaceEx, OnePassAgreesWithPlainRuleWheneverThatEnds) {
  // Few letters, word and non-word, so that matches, overlaps and boundaries are common.
  const QString alphabet = u8("abx -ä_");
  QRandomGenerator random(20240611);
  const auto pick = [&](int maxLength) {
    QString s;
    for (int n = random.bounded(maxLength + 1); n > 0; --n) s += alphabet.at(random.bounded(alphabet.size()));
    return s;
  };
  int compared = 0;
  for (int round = 0; round < 40000; ++round) {
    const QString text = pick(16);
    QString find = pick(3);
    // An empty find makes ReplaceEx do nothing, so it is replaced with "a".
    if (find.isEmpty()) find = u8("a");
    const QString replacement = pick(4);
    // Replace-all in three cases out of four, whole-word in half.
    const bool all = random.bounded(4) != 0;
    const bool wholeWord = random.bounded(2) != 0;
    const auto expected = plainReplace(text, find, replacement, all, wholeWord);
    if (!expected) continue;
    ++compared;
    int count = -1;
    const QString actual = ReplaceEx(text, find, replacement, all, wholeWord, &count);
    if (actual != expected->first || count != expected->second) {
      ADD_FAILURE() << "text '" << text.toStdString() << "' find '" << find.toStdString() << "' replacement '"
                    << replacement.toStdString() << "' all " << all << " whole " << wholeWord << ": got '"
                    << actual.toStdString() << "' " << count << ", expected '"
                    << expected->first.toStdString() << "' " << expected->second;
      // Stopping at the first mismatch keeps the report to one readable case.
      return;
    }
  }
  EXPECT_GT(compared, 30000);  // the generator must not have produced mostly endless pairs
}

// Answers the error boxes of list-file reading and fails on any it did not expect.
class ComboFile : public ::testing::Test {
 protected:
  qvtest::ScriptedPrompts m_prompts;
};

TEST_F(ComboFile, ReadsEntriesAndSkipsRemarksAndBlankLines) {
  bool found = false;
  // Entries keep their surrounding blanks. "//" marks a remark only at the very start of a line,
  // and the last line counts even without a line end.
  const QStringList entries = ReadComboLines(u8(QV_TEST_DATA_DIR "helpers/combo.txt"), &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(entries,
            QStringList({u8("de"), u8("  en-GB  "), u8("  // not a comment: it does not begin the line"),
                         u8("Größe"), u8("last line without end")}));

  found = false;
  // A file holding only remarks gives no entries but still reports found, unlike a missing file.
  EXPECT_TRUE(ReadComboLines(u8(QV_TEST_DATA_DIR "helpers/comments_only.txt"), &found).isEmpty());
  EXPECT_TRUE(found);
  EXPECT_TRUE(m_prompts.texts().isEmpty());
}

TEST_F(ComboFile, MissingFileIsAnnouncedAndToldApart) {
  const QString path = u8(QV_TEST_DATA_DIR "helpers/no such list.txt");
  // Each of the two calls raises one "not found" prompt, and each needs a planned answer.
  m_prompts.plan(PromptAnswer::Ok);
  m_prompts.plan(PromptAnswer::Ok);
  bool found = true;
  EXPECT_TRUE(ReadComboLines(path, &found).isEmpty());
  EXPECT_FALSE(found);
  // The call without the found pointer still announces the missing file.
  EXPECT_TRUE(ReadComboLines(path).isEmpty());
  ASSERT_EQ(m_prompts.requests().size(), 2u);
  EXPECT_EQ(m_prompts.texts().at(0), u8("File '") + path + u8("' not found."));
  EXPECT_EQ(m_prompts.requests().at(0).icon, PromptIcon::Critical);
  EXPECT_EQ(m_prompts.requests().at(0).buttons, PromptButtons::Ok);
}

TEST_F(ComboFile, UnreadableFileGoesToErrorReporter) {
  // A file that cannot be read goes to the error handler instead of a prompt; the superuser would
  // read it anyway.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.path() + u8("/locked.txt");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("entry\n");
  }
  // With only the owner-write permission left, opening the file for reading fails.
  QFile::setPermissions(path, QFileDevice::WriteOwner);
  std::vector<ErrorInfo> reported;
  // The handler collects reports and answers Continue; the previous handler is restored right
  // after the call.
  const ErrorHandler previous = setErrorHandler([&](const ErrorInfo &info) {
    reported.push_back(info);
    return ErrAnswer::Continue;
  });
  bool found = false;
  const QStringList entries = ReadComboLines(path, &found);
  setErrorHandler(previous);
  EXPECT_TRUE(entries.isEmpty());
  // The file exists, so found is true even though nothing could be read.
  EXPECT_TRUE(found);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.front().module, u8("mMain"));
  EXPECT_EQ(reported.front().procedure, u8("FillCombo"));
}

TEST(SmallHelpers, FindComboItem) {
  const QStringList entries = {u8("<HTML>"), u8("<head>"), u8("<H1>"), u8("<h1 class>")};
  const struct {
    const char *text;
    int index;
  } cases[] = {{"<h", 0},    {"<He", 1}, {"<H1", 2},      {"<html>", 0},
               {"<h1 c", 3}, {"x", -1},  {"<HTML>x", -1}, {"", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindComboItem(entries, u8(c.text)), c.index);
  }
  EXPECT_EQ(FindComboItem({}, u8("a")), -1);
}

TEST(SmallHelpers, TrimNull) {
  const QString nul(QChar(0));
  // The text is cut at the first NUL, then blanks are trimmed. A NUL at the start gives a null
  // string.
  EXPECT_EQ(TrimNull(u8("abc") + nul + u8("xyz")), u8("abc"));
  EXPECT_EQ(TrimNull(u8("  abc ") + nul + nul), u8("abc"));
  EXPECT_EQ(TrimNull(nul + u8("abc")), QString());
  EXPECT_EQ(TrimNull(u8("  a b  ")), u8("a b"));
  EXPECT_EQ(TrimNull(QString()), QString());
}

TEST(SmallHelpers, RoundToRoundsHalfUp) {
  const struct {
    double number;
    int digits;
    double expected;
  } cases[] = {{1.25, 1, 1.3},          {2.5, 0, 3}, {1.24, 1, 1.2}, {-1.25, 1, -1.2}, {-2.5, 0, -2},
               {1234.5678, 2, 1234.57}, {0, 3, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_DOUBLE_EQ(RoundTo(c.number, c.digits), c.expected);
  }
}

TEST(SmallHelpers, SplitTextKeepsEmptyPieces) {
  const struct {
    const char *text;
    const char *delimiter;
    int count;
    QStringList pieces;
  } cases[] = {
      {"a  b", " ", 2, {u8("a"), u8(""), u8("b")}},
      {"abc", ",", 0, {u8("abc")}},
      {"a,b,", ",", 2, {u8("a"), u8("b"), u8("")}},
      {"", ",", 0, {u8("")}},
      {"a::b:c", "::", 1, {u8("a"), u8("b:c")}},
      {"aXb", "x", 0, {u8("aXb")}},  // exact comparison
      {"abc", "", 0, {u8("abc")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at '" + c.delimiter + "'");
    // The list is pre-filled to show that SplitText replaces its contents. The return value is the
    // number of delimiters, one less than the pieces.
    QStringList pieces = {u8("left over")};
    EXPECT_EQ(SplitText(u8(c.text), pieces, u8(c.delimiter)), c.count);
    EXPECT_EQ(pieces, c.pieces);
  }
}

TEST(SmallHelpers, FileNameCaseFollowsSetting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const AppPaths saved = appPaths();
  AppPaths paths = saved;
  paths.iniFile = dir.path() + u8("/qvop.ini");
  setAppPaths(paths);
  const QString name = u8("Images/Logo.GIF");

  const struct {
    const char *value;  // nullptr: no settings file
    bool lower;
  } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"-1", true}, {"", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value ? c.value : "no file");
    // Each case starts from a removed file, so the no-file case sees none.
    QFile::remove(paths.iniFile);
    if (c.value) {
      QFile ini(paths.iniFile);
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(QByteArray("[Allg]\r\nLCFiles=") + c.value + "\r\n");
    }
    EXPECT_EQ(FileNameCase(name), c.lower ? name.toLower() : name);
  }
  setAppPaths(saved);
}

TEST(SmallHelpers, SystemQueries) {
  QProcess id;
  id.start(u8("id"), {u8("-un")});
  // When `id -un` runs, its output is the expected user name; otherwise only a non-empty name is
  // checked.
  if (id.waitForFinished() && id.exitCode() == 0) {
    EXPECT_EQ(CurrentUserName(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
  }
  EXPECT_FALSE(CurrentUserName().isEmpty());
  EXPECT_FALSE(GetSystemLanguage().isEmpty());  // "unknown" at worst
}

}  // namespace
