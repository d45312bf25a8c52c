// Runs the real trawl binary on small fixtures and compares its whole output and exit code.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One run of the binary; exitCode stays -1 for a crash, or for a run killed for taking too long.
struct Result {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
  Lines lines;  // stdout split at CR LF; a lone LF stays inside its line
};

// Splits only at CR LF pairs, so a bare CR or LF stays visible in its line. Text after the last CR
// LF becomes a final line tagged "<no CR LF>", so an unterminated last line never equals an
// expected one: "a\r\nb" gives {"a", "b<no CR LF>"}, "a\r\n" gives {"a"}, and empty output gives
// no lines.
Lines splitCrLf(const QByteArray &out) {
  Lines lines;
  std::string text = out.toStdString();
  std::size_t pos = 0;
  for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    lines.push_back(text.substr(pos, end - pos));
  if (pos < text.size()) lines.push_back(text.substr(pos) + "<no CR LF>");
  return lines;
}

// stdout and stderr are read as separate channels, and only after the process exits. A run that
// does not finish in time is killed, fails the test and returns the default Result.
Result runTrawl(const QStringList &args, int timeoutMs = 60000) {
  QProcess process;
  process.start(QStringLiteral(TRAWL_BINARY), args);
  Result r;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Waits for the kill to take effect, so the QProcess is not destroyed while its child is still
    // running.
    process.waitForFinished();
    ADD_FAILURE() << "trawl did not finish";
    return r;
  }
  // A crash reports -1 instead of whatever exitCode() holds after an abnormal exit.
  r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  r.out = process.readAllStandardOutput();
  r.err = process.readAllStandardError();
  r.lines = splitCrLf(r.out);
  return r;
}

// The usage text expected after the banner, compared exactly, line by line.
const Lines kUsage = {
    "usage:     trawl -fi filename1 -fi filename2 -ft findtext [switches]",
    "",
    "    use the switch -ft for the text to find.",
    "    before each filename use the switch -fi.",
    "    if you want to search whole directories use -di.",
    "    for the filefilter use -ff.",
    "    if you want to use a configuration file use -cf.",
    "    for casesensitive searche use c+.",
    "    use w+ to make some ideltime.",
    "    use d+, if you wish to display the line.",
};

// The settings block printed before any hits: a blank line, the find text and filter in quotes,
// three on/off lines, then another blank line. The defaults match a run given only -ft and -fi, so
// settings("x") expects filter "*.*" with every switch off.
Lines settings(const std::string &find, bool matchCase = false, bool display = false,
               const std::string &filter = "*.*", bool idle = false) {
  return {"",
          "Findtext is \"" + find + "\".",
          "Filefilter is \"" + filter + "\".",
          matchCase ? "Search is Casesensitive." : "Search is not Casesensitive.",
          idle ? "Idletime is on." : "Idletime is off.",
          display ? "Display Line is on." : "Display Line is off.",
          ""};
}

// The closing block: a blank line, the match and file counts, then the count of files searched.
// The time is expected as 0 seconds, so these fixtures must stay quick to search.
Lines totals(int matches, int files, int searched) {
  return {"", "Found " + std::to_string(matches) + " total matches in " + std::to_string(files) + " files.",
          "Ready, searched " + std::to_string(searched) + " files in 0 seconds."};
}

// Lets expected output read as settings(...) + hit lines + totals(...); a is taken by value and
// extended.
Lines operator+(Lines a, const Lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Checks the banner and returns what follows it.
Lines afterBanner(const Result &r) {
  // Anything on stderr fails the case, but the comparison of stdout still goes on.
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  // The banner takes five lines; with fewer, an empty list is returned, so the caller's comparison
  // fails as well.
  if (r.lines.size() < 5) {
    ADD_FAILURE() << "no banner in " << r.out.toStdString();
    return {};
  }
  // rfind(prefix, 0) == 0 tests only for a prefix, so whatever follows it is free to vary.
  EXPECT_EQ(r.lines[0].rfind("Trawler version 1.2.4, ", 0), 0u) << r.lines[0];
  EXPECT_EQ(r.lines[1].rfind("email: ", 0), 0u) << r.lines[1];
  EXPECT_EQ(r.lines[2].rfind("web: ", 0), 0u) << r.lines[2];
  EXPECT_EQ(r.lines[3].rfind("web: ", 0), 0u) << r.lines[3];
  EXPECT_EQ(r.lines[4], "");
  return Lines(r.lines.begin() + 5, r.lines.end());
}

class TrawlCli : public ::testing::Test {
 protected:
  // Without the folder, every path in the cases would be wrong, so the test stops here.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  std::string dir() const { return m_dir.path().toStdString(); }
  // Writes exactly the given bytes, embedded NULs included, and first creates any sub-folders
  // named in name; a failed open ends only this helper, through ASSERT_TRUE.
  void write(const std::string &name, const std::string &bytes) {
    const QString path = m_dir.filePath(QString::fromStdString(name));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // "%D" in a text stands for the fixture folder.
  std::string expand(std::string text) const {
    // Replaces each "%D", so "%D/a.txt" becomes the temporary folder's path followed by "/a.txt".
    for (std::size_t at; (at = text.find("%D")) != std::string::npos;) text.replace(at, 2, dir());
    return text;
  }
  QStringList expandArgs(const Lines &args) const {
    QStringList list;
    for (const std::string &a : args) list << QString::fromStdString(expand(a));
    return list;
  }

  // Removed with its contents when the fixture is destroyed, so each test starts from an empty
  // folder.
  QTemporaryDir m_dir;
};

// Every case must print the usage text and exit with 1; the second case shows that a "?" anywhere
// wins over an otherwise complete search.
TEST_F(TrawlCli, UsageText) {
  struct Case {
    const char *name;
    Lines args;
  };
  const Case cases[] = {
      {"no arguments", {}},
      {"a question mark wins over valid arguments", {"-ft", "x", "-fi", "%D/a.txt", "?"}},
      {"a question mark as first argument", {"?", "-ft", "x"}},
  };
  // a.txt exists so that the second case would be a valid search without its question mark.
  write("a.txt", "x\r\n");
  for (const Case &c : cases) {
    const Result r = runTrawl(expandArgs(c.args));
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_EQ(afterBanner(r), kUsage) << c.name;
  }
}

struct CliCase {
  const char *name;
  Lines args;
  int exitCode;
  Lines expected;  // everything after the banner; "%D" is the fixture folder
};

// Each case runs the binary once and compares the whole output after the banner. Positions print
// as (line, column), both counted from 1: "Hello World" gives (1, 7) for WORLD.
TEST_F(TrawlCli, SearchRuns) {
  write("hello.txt", "Hello World\r\n");
  write("three.txt", "x ab AB ab\r\nnothing\r\n");
  write("mixed.txt", "Say HELLO there\r\n");
  write("lf.txt", "one\ntwo hit\nthree hit\n");
  // Its lines are "x", "hit", " Hit", "hit", "" and "a hit"; the last has no line end and is still
  // searched, which gives (6, 3).
  write("mixed-ends.txt", "x\nhit\r\n Hit\rhit\n\na hit");
  // The length is passed so the NUL is kept. The lines are "a", "key b", NUL followed by "key",
  // then "key" and a Ctrl-Z, so the hits are (2, 1), (3, 2) and (4, 1), and the "key" after the
  // Ctrl-Z is not counted.
  write("ends.txt", std::string("a\rkey b\r\n\0key\r\nkey\x1a\r\nkey\r\n", 25));
  write("dash.txt", "a -fi b\r\n");
  write("a.txt", "needle here\r\n");
  write("b.txt", "\r\n\r\nNeedle\r\n");
  write("empty.txt", "");
  write("site/a.htm", "x\r\n");
  write("site/b.txt", "x\r\n");
  write("site/sub/c.htm", "x\r\n");
  // Entry 2 is empty and skipped, so only a.txt and b.txt are searched; the "%D" inside is
  // expanded further down, with the other configuration files.
  write("files.cfg", "[main]\r\nfindtext=needle\r\n[files]\r\ncount=3\r\n1=%D/a.txt\r\n2=\r\n3=%D/b.txt\r\n");
  // Upper-case section and mixed-case keys, with count after its entries. With match case on,
  // a.txt from the command line is searched without a hit, the dirs entry naming the file b.txt
  // adds nothing, and the folder entry adds b.txt under filter b.*, which makes two files
  // searched. idle=0 turns off the w+ given on the command line.
  write("override.cfg",
        "[MAIN]\nFindText=Needle\nmatchcase=-1\ndisplines=1\nidle=0\n[dirs]\n1=%D/b.txt\n2=%D\ncount=2\n");
  // The length is given because the bytes hold NULs; read as a configuration, they must change
  // nothing.
  write("binary.cfg",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0[\xff\xfe]\x08\x06\0\0\0\x1f\xf3", 32));

  // The cases run in order against the same folder; "%D" in their arguments and expected lines is
  // expanded just before each run.
  const CliCase cases[] = {
      {"folded search finds capitals; the settings show the text unchanged",
       {"-ft", "WORLD", "-fi", "%D/hello.txt"},
       0,
       settings("WORLD") + Lines{"%D/hello.txt: (1, 7)"} + totals(1, 1, 1)},
      {"match case misses",
       {"-ft", "WORLD", "c+", "-fi", "%D/hello.txt"},
       0,
       settings("WORLD", true) + totals(0, 0, 1)},
      {"one hit line however many occurrences",
       {"-ft", "ab", "-fi", "%D/three.txt"},
       0,
       settings("ab") + Lines{"%D/three.txt: (1, 3)"} + totals(1, 1, 1)},
      {"display shows the line in its own case",
       {"-ft", "hello", "d+", "-fi", "%D/mixed.txt"},
       0,
       settings("hello", false, true) + Lines{"%D/mixed.txt: (1, 5): Say HELLO there"} + totals(1, 1, 1)},
      {"LF alone ends a line like CR and CR LF; the shown text holds no line end",
       {"-ft", "hit", "D+", "-fi", "%D/lf.txt", "-fi", "%D/mixed-ends.txt"},
       0,
       settings("hit", false, true) +
           Lines{"%D/lf.txt: (2, 5): two hit", "%D/lf.txt: (3, 7): three hit",
                 "%D/mixed-ends.txt: (2, 1): hit", "%D/mixed-ends.txt: (3, 2):  Hit",
                 "%D/mixed-ends.txt: (4, 1): hit", "%D/mixed-ends.txt: (6, 3): a hit"} +
           totals(6, 2, 2)},
      {"CR and CR LF end lines, NUL is ordinary, Ctrl-Z ends the text",
       {"-ft", "key", "-fi", "%D/ends.txt"},
       0,
       settings("key") + Lines{"%D/ends.txt: (2, 1)", "%D/ends.txt: (3, 2)", "%D/ends.txt: (4, 1)"} +
           totals(3, 1, 1)},
      {"a value switch is examined again",
       {"-ft", "-fi", "%D/dash.txt"},
       0,
       settings("-fi") + Lines{"%D/dash.txt: (1, 3)"} + totals(1, 1, 1)},
      {"configuration entries, an empty one skipped",
       {"-cf", "%D/files.cfg"},
       0,
       settings("needle") + Lines{"%D/a.txt: (1, 1)", "%D/b.txt: (3, 1)"} + totals(2, 2, 2)},
      {"configuration overrides the command line; its folders follow",
       {"-ft", "cmd", "w+", "-fi", "%D/a.txt", "-ff", "b.*", "-cf", "%D/override.cfg"},
       0,
       settings("Needle", true, true, "b.*") + Lines{"%D/b.txt: (3, 1): Needle"} + totals(1, 1, 2)},
      {"folders with and without a trailing separator; filter; no sub-folders",
       {"-ft", "X", "-ff", "*.htm", "-di", "%D/site", "-di", "%D/site/"},
       0,
       settings("X", false, false, "*.htm") + Lines{"%D/site/a.htm: (1, 1)", "%D/site/a.htm: (1, 1)"} +
           totals(2, 2, 2)},
      {"missing files and folders named as files are reported and counted",
       {"-ft", "needle", "-fi", "%D/a.txt", "-fi", "%D/missing.txt", "-fi", "%D/site", "-fi", "%D/b.txt"},
       0,
       settings("needle") +
           Lines{"%D/a.txt: (1, 1)", "File \"%D/missing.txt\" not fount.", "File \"%D/site\" not fount.",
                 "%D/b.txt: (3, 1)"} +
           totals(2, 2, 4)},
      {"a device is not read",
       {"-ft", "x", "-fi", "/dev/null"},
       0,
       settings("x") + Lines{"Can't open file /dev/null."} + totals(0, 0, 1)},
      {"a pipe is not read",
       {"-ft", "x", "-fi", "%D/pipe"},
       0,
       settings("x") + Lines{"Can't open file %D/pipe."} + totals(0, 0, 1)},
      {"a configuration that is there but cannot be read is named, and the defaults follow",
       {"-ft", "needle", "-fi", "%D/a.txt", "-cf", "%D/pipe"},
       0,
       Lines{"Can't open file %D/pipe."} + settings("needle") + Lines{"%D/a.txt: (1, 1)"} + totals(1, 1, 1)},
      {"a UTF-8 letter keeps its case while A-Z around it fold",
       {"-fi", "%D/utf8.txt", "-cf", "%D/utf8.cfg"},
       0,
       settings("\xC3\x9C" "BER") + Lines{"%D/utf8.txt: (2, 1)"} + totals(1, 1, 1)},
      {"UTF-8 configuration with a byte order mark",
       {"-cf", "%D/utf8-bom.cfg"},
       0,
       settings("f\xC3\xBCr \xE2\x82\xAC") + Lines{"%D/utf8.txt: (3, 1)"} + totals(1, 1, 1)},
      {"non-ASCII letters are found in their exact case only",
       {"-ft", "\xC3\xBC", "-fi", "%D/utf8.txt", "d+"},
       0,
       settings("\xC3\xBC", false, true) + Lines{"%D/utf8.txt: (3, 2): f\xC3\xBCr \xE2\x82\xAC 5"} +
           totals(1, 1, 1)},
      {"empty file and an empty file name",
       {"-ft", "x", "-fi", "%D/empty.txt", "-fi"},
       0,
       settings("x") + Lines{"File \"\" not fount."} + totals(0, 0, 2)},
      {"idle mode",
       {"w+", "-ft", "x", "-fi", "%D/empty.txt"},
       0,
       settings("x", false, false, "*.*", true) + totals(0, 0, 1)},
      {"missing and binary configuration files give the defaults",
       {"-ft", "needle", "-fi", "%D/a.txt", "-cf", "%D/none.cfg", "-cf", "%D/binary.cfg"},
       0,
       settings("needle") + Lines{"%D/a.txt: (1, 1)"} + totals(1, 1, 1)},
      {"no find text", {"-fi", "%D/a.txt"}, 2, {"No findtext spezified."}},
      {"no files", {"-ft", "x"}, 2, {"No files specified."}},
      {"a folder that does not exist adds no files",
       {"-ft", "x", "-di", "%D/nope"},
       2,
       {"No files specified."}},
      {"an empty find text from the configuration",
       {"-ft", "x", "-fi", "%D/a.txt", "-cf", "%D/empty.cfg"},
       2,
       {"No findtext spezified."}},
  };
  write("empty.cfg", "[main]\nfindtext=\n");
  write("utf8.txt", "Stra\xC3\x9F\x65\n\xC3\x9C\x62\x65r\nf\xC3\xBCr \xE2\x82\xAC 5\n");
  write("utf8.cfg", "[main]\nfindtext=\xC3\x9C" "BER\n");
  write("utf8-bom.cfg",
        "\xEF\xBB\xBF[main]\r\nfindtext=f\xC3\xBCr \xE2\x82\xAC\r\n[files]\r\ncount=1\r\n1=%D/utf8.txt\r\n");
  // A named pipe in the fixture folder; the cases expect it reported as not openable, both as a
  // file to search and as a configuration.
  ASSERT_EQ(::mkfifo((dir() + "/pipe").c_str(), 0600), 0);
  // The configuration files name fixture paths too.
  for (const char *cfg : {"files.cfg", "override.cfg", "utf8-bom.cfg"}) {
    // The file is read whole and closed before write reopens the same path for writing.
    QFile file(m_dir.filePath(cfg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = expand(file.readAll().toStdString());
    file.close();
    write(cfg, text);
  }
  // Each case gets a fresh process, and since these checks are EXPECTs, a failing case still lets
  // the rest run.
  for (const CliCase &c : cases) {
    const Result r = runTrawl(expandArgs(c.args));
    Lines expected;
    for (const std::string &line : c.expected) expected.push_back(expand(line));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(afterBanner(r), expected) << c.name;
  }
}

// One line of 100 MiB (104857600 bytes) with NEEDLE near its end, then a short second line. The
// hit must be shown with the whole line after its prefix, so a reader that cuts long lines fails
// here.
TEST_F(TrawlCli, HundredMegabyteLineIsReadWhole) {
  const std::size_t size = 100u << 20;
  std::string line(size, 'a');
  // Index size - 10, counted from 0, is column size - 9, counted from 1, which is what the prefix
  // below expects.
  line.replace(size - 10, 6, "NEEDLE");
  write("long.txt", line + "\r\nneedle\r\n");
  const Result r = runTrawl({"-ft", "needle", "d+", "-fi", QString::fromStdString(dir() + "/long.txt")});
  ASSERT_EQ(r.exitCode, 0);
  const Lines body = afterBanner(r);
  // The expected layout is the settings block, two hit lines and the totals; settings("") and
  // totals(0, 0, 0) are used only for their line counts.
  ASSERT_EQ(body.size(), settings("").size() + 2 + totals(0, 0, 0).size());
  const std::string prefix = dir() + "/long.txt: (1, " + std::to_string(size - 9) + "): ";
  const std::string &hit = body[settings("").size()];
  EXPECT_EQ(hit.substr(0, prefix.size()), prefix);
  // Checked by size and compare instead of EXPECT_EQ on the strings, so a failure does not print
  // 100 MiB.
  EXPECT_TRUE(hit.size() == prefix.size() + size && hit.compare(prefix.size(), std::string::npos, line) == 0)
      << "the displayed line is not the whole line";
  EXPECT_EQ(body[settings("").size() + 1], dir() + "/long.txt: (2, 1): needle");
}

// Twenty files with one hit each, searched in idle mode: the first hit must reach stdout while the
// process still runs, and files removed in the meantime must be reported instead of searched.
TEST_F(TrawlCli, OutputArrivesWhileRunningAndVanishedFilesAreReported) {
  // Idle mode pauses before each file, which gives time to watch the output and to pull files away.
  const int count = 20;
  QStringList args{"w+", "-ft", "needle"};
  for (int i = 0; i < count; ++i) {
    write("f" + std::to_string(i) + ".txt", "needle\r\n");
    args << "-fi" << m_dir.filePath(QStringLiteral("f%1.txt").arg(i));
  }
  QProcess process;
  process.start(QStringLiteral(TRAWL_BINARY), args);
  QByteArray out;
  // The CR LF is included, so a partly written line does not count as the first hit.
  const QByteArray firstHit = m_dir.filePath("f0.txt").toUtf8() + ": (1, 1)\r\n";
  // Output is gathered as it arrives. The wait also ends when the process exits, so a run that
  // holds all output until the end is caught by the state check below instead of by the timeout.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        out += process.readAllStandardOutput();
        return out.contains(firstHit) || process.state() == QProcess::NotRunning;
      },
      30000));
  EXPECT_EQ(process.state(), QProcess::Running) << "the first hit was held back until the end";
  // Removes the last ten files; some may already have been searched, so the loop below accepts
  // either outcome for each file.
  for (int i = count / 2; i < count; ++i) QFile::remove(m_dir.filePath(QStringLiteral("f%1.txt").arg(i)));
  ASSERT_TRUE(process.waitForFinished(30000));
  out += process.readAllStandardOutput();
  EXPECT_EQ(process.exitCode(), 0);
  const std::string text = out.toStdString();
  // All 20 files count as searched, whether they were found or not.
  EXPECT_NE(text.find("Ready, searched 20 files in "), std::string::npos);
  EXPECT_NE(text.find("File \"" + dir() + "/f19.txt\" not fount."), std::string::npos);
  for (int i = 0; i < count; ++i) {
    const std::string name = dir() + "/f" + std::to_string(i) + ".txt";
    const bool hit = text.find(name + ": (1, 1)\r\n") != std::string::npos;
    const bool missing = text.find("File \"" + name + "\" not fount.") != std::string::npos;
    // Exactly one of the two outcomes for each file: neither both nor none.
    EXPECT_TRUE(hit != missing) << name;
  }
}

}  // namespace
