/*
 * Pins down the error protocol. errorProtocolText builds a fixed layout of 21 lines, each ending
 * in CR LF, from a program-info line, an ErrorInfo, a time and a SystemInfo, and the layout is
 * compared line by line. Other tests cover where protocols are appended or saved, which moves to
 * the profile folder when the program folder is not writable. errorProtocolPrintLines is checked
 * for wrapping at 73 columns with 20-blank continuation lines. A last fixture checks the switch
 * that turns the browser engine's sandbox off for root, and the protocol entry that notes it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "controls/protocolfolder.h"
#include "core/apppaths.h"
#include "core/clock.h"
#include "core/errprotocol.h"
#include "core/startup.h"
#include "core/version.h"

namespace {

// A rule of 70 dashes separates the blocks, and every value line is indented by 10 blanks.
const QString kRule(70, QLatin1Char('-'));
const QString kIndent(10, QLatin1Char(' '));

qv::ErrorInfo sampleError() {
  qv::ErrorInfo info;
  info.module = QStringLiteral("frmMain");
  info.procedure = QStringLiteral("mnuViewOptions_Click");
  info.description = QStringLiteral("Object variable not set");
  info.number = 91;
  info.source = QStringLiteral("Quorvel");
  info.lastError = 2;
  return info;
}

qv::SystemInfo sampleSystem() {
  return {QStringLiteral("Linux"),
          QStringLiteral("6.1"),
          70000,
          QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
          QStringLiteral("English"),
          QStringLiteral("German")};
}

// A fixed time keeps the Date/Time line predictable; the layout prints it month first, with zero
// padding.
const QDateTime kWhen(QDate(2026, 3, 7), QTime(9, 5, 4));

// Fixture whose folder receives the protocol files; the tests expect them under the name qvtest
// with the extension given.
class ProtocolFiles : public ::testing::Test {
 protected:
  qvtest::ProtocolFolder m_dir;
};

TEST(ErrorProtocol, MatchesTheLayoutLineByLine) {
  const QString text = qv::errorProtocolText(QStringLiteral("Quorvel (english)   V. 5.3.0"), sampleError(),
                                             kWhen, sampleSystem());
  // With build number 70000 only the low 16 bits remain, so 70000 minus 65536 gives the 4464 on
  // the Build line, followed by three blanks and the system name.
  const QStringList expected = {
      kRule,
      QStringLiteral("E R R O R P R O T O C O L"),
      kRule,
      QStringLiteral("PROGRAM-INFO:"),
      kIndent + QStringLiteral("Quorvel (english)   V. 5.3.0"),
      kRule,
      QStringLiteral("ERRORDESCRIPTION:"),
      kIndent + QStringLiteral("Error-Nr:\t91 (Object variable not set)"),
      kIndent + QStringLiteral("Modul:\tfrmMain"),
      kIndent + QStringLiteral("Procedure:\tmnuViewOptions_Click"),
      kIndent + QStringLiteral("Last DLL Error:\t2"),
      kIndent + QStringLiteral("Source:\tQuorvel"),
      kIndent + QStringLiteral("Date/Time:\t03-07-2026 / 09:05:04"),
      kRule,
      QStringLiteral("SYSTEMINFO:"),
      kIndent + QStringLiteral("Platform:\tLinux"),
      kIndent + QStringLiteral("Version:\t6.1"),
      // only the low 16 bits of the build number count
      kIndent + QStringLiteral("Build:\t4464   Debian GNU/Linux 12 (bookworm)"),
      kIndent + QStringLiteral("Language:\tEnglish"),
      kIndent + QStringLiteral("Syslang:\tGerman"),
      kRule,
  };
  ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
  // The final CR LF is chopped first so that the split yields no empty trailing entry.
  const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), expected.size()) << text.toStdString();
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(ErrorProtocol, ValueWithLineBreaksStaysOnItsLine) {
  qv::ErrorInfo info = sampleError();
  info.description = QStringLiteral("first\r\nsecond\nthird");
  const QString text = qv::errorProtocolText(QString(), info, kWhen, sampleSystem());
  // 21 is the number of layout lines, so the description's CR LF and lone LF added no lines. They
  // became single blanks, and no lone CR or LF is left anywhere.
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 21);
  EXPECT_TRUE(text.contains(QStringLiteral("91 (first second third)")));
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))));
}

TEST(ErrorProtocol, DefaultProgramInfoHasThreeBlanksBeforeTheVersion) {
  EXPECT_EQ(qv::defaultProgInfo(),
            QStringLiteral("Quorvel (english)   V. ") + QString::fromUtf8(qv::kVersion));
}

TEST(ErrorProtocol, TakesTheProgramClockAndTheInstalledSystem) {
  qv::ClockOverride clock(1000, kWhen);
  // The installed source is put back before comparing, so later tests see the real system.
  const qv::SystemInfoSource previous = qv::setSystemInfoSource([] { return sampleSystem(); });
  // The overload without a time and a system must take both from the program clock and the
  // installed source, so its text equals the explicit call.
  const QString text = qv::errorProtocolText(QStringLiteral("x"), sampleError());
  qv::setSystemInfoSource(previous);
  EXPECT_EQ(text, qv::errorProtocolText(QStringLiteral("x"), sampleError(), kWhen, sampleSystem()));
}

TEST(ErrorProtocol, RealSystemBlockIsFilled) {
  // Reads the machine the tests run on; only the platform name and a major.minor version form are
  // checked.
  const qv::SystemInfo system = qv::currentSystemInfo();
  EXPECT_EQ(system.platform, QStringLiteral("Linux"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(system.version).hasMatch())
      << system.version.toStdString();
}

TEST_F(ProtocolFiles, TwoReportsAppendTwoProtocolsSeparatedByOneEmptyLine) {
  const QString first = qv::errorProtocolText(QStringLiteral("a"), sampleError(), kWhen, sampleSystem());
  qv::ErrorInfo second = sampleError();
  second.procedure = QStringLiteral("Other");
  const QString next = qv::errorProtocolText(QStringLiteral("a"), second, kWhen, sampleSystem());
  // Each append writes the protocol plus CR LF. Since every protocol already ends in CR LF, this
  // leaves one empty line between the two.
  ASSERT_TRUE(qv::appendErrorProtocol(first));
  ASSERT_TRUE(qv::appendErrorProtocol(next));
  EXPECT_EQ(qv::errorProtocolFile(QStringLiteral(".ept")), m_dir.path() + QStringLiteral("/qvtest.ept"));
  EXPECT_EQ(m_dir.read(QStringLiteral("qvtest.ept")),
            (first + QStringLiteral("\r\n") + next + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ProtocolFiles, FollowTheProfileOutOfAProgramFolderTheUserCannotWrite) {
  qv::AppPaths paths = qv::appPaths();
  paths.profileDir = m_dir.path() + QStringLiteral("/profile/");
  ASSERT_TRUE(QDir().mkpath(paths.profileDir));
  // With the program folder marked unwritable, appending goes to the profile folder, and nothing
  // is written at the folder's root.
  paths.programDirWritable = false;
  qv::setAppPaths(paths);
  ASSERT_TRUE(qv::appendErrorProtocol(QStringLiteral("P")));
  EXPECT_EQ(qv::errorProtocolFile(QStringLiteral(".err")), paths.profileDir + QStringLiteral("qvtest.err"));
  EXPECT_EQ(m_dir.read(QStringLiteral("profile/qvtest.ept")), QByteArray("P\r\n"));
  EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("qvtest.ept"))));
}

TEST_F(ProtocolFiles, SaveReplacesTheFileAndUnwritableTargetsFail) {
  const QString path = m_dir.path() + QStringLiteral("/qvtest.err");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old content is longer than the new, so a leftover tail would show if the file were not
  // truncated.
  old.write("an older and much longer protocol that must vanish completely");
  old.close();
  ASSERT_TRUE(qv::saveErrorProtocol(path, QStringLiteral("P\r\n")));
  // Saving adds a CR LF of its own, so P CR LF becomes P followed by two CR LF.
  EXPECT_EQ(m_dir.read(QStringLiteral("qvtest.err")), QByteArray("P\r\n\r\n"));

  // Saving into a folder that does not exist returns false, and so does appending once the program
  // folder points at a missing folder.
  EXPECT_FALSE(qv::saveErrorProtocol(m_dir.path() + QStringLiteral("/missing/x.err"), QStringLiteral("P")));
  qv::AppPaths paths = qv::appPaths();
  paths.programDir = m_dir.path() + QStringLiteral("/missing/");
  qv::setAppPaths(paths);
  EXPECT_FALSE(qv::appendErrorProtocol(QStringLiteral("P")));
}

// One wrapping case: the protocol line to print, and the printed lines expected before the final
// blank line.
struct WrapCase {
  const char *name;
  QString line;
  QStringList printed;
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString repeat(const QString &s, int n) { return s.repeated(n); }

class PrintWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PrintWrapping, BreaksOnlyAtBlanks) {
  // The protocol's own last line ends with CR LF, and printing adds one more: one blank line.
  QStringList expected = GetParam().printed;
  expected << QStringLiteral(" ");
  EXPECT_EQ(qv::errorProtocolPrintLines(GetParam().line + QStringLiteral("\r\n")), expected);
}

// Printed lines hold at most 73 columns, with each word followed by one blank. So 72 x plus the
// blank fit exactly. Seven ten-character words fill 70 columns and an eighth would reach 80, so it
// starts a continuation line of 20 blanks. A word wider than the line stays whole. A tab does not
// break a word, so Source: with its tab and the w's move on together, leaving the 10-blank indent
// alone on the first line.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrintWrapping,
    ::testing::Values(WrapCase{"ShortLineGetsItsBlank", QStringLiteral("abc"), {QStringLiteral("abc ")}},
                      WrapCase{"EmptyLineIsOneBlank", QString(), {QStringLiteral(" ")}},
                      WrapCase{"ExactlySeventyThreeColumnsFit",
                               repeat(QStringLiteral("x"), 72),
                               {repeat(QStringLiteral("x"), 72) + " "}},
                      WrapCase{"OneColumnMoreWraps",
                               repeat(QStringLiteral("x"), 72) + QStringLiteral(" y"),
                               {repeat(QStringLiteral("x"), 72) + " ", blanks(20) + QStringLiteral("y ")}},
                      WrapCase{"ContinuationHoldsAFullWidthOfWords",
                               repeat(QStringLiteral("abcdefghi "), 15) + QStringLiteral("end"),
                               {repeat(QStringLiteral("abcdefghi "), 7),
                                blanks(20) + repeat(QStringLiteral("abcdefghi "), 7),
                                blanks(20) + QStringLiteral("abcdefghi end ")}},
                      WrapCase{"LongWordIsNeverSplit",
                               repeat(QStringLiteral("z"), 80) + QStringLiteral(" a"),
                               {repeat(QStringLiteral("z"), 80) + " ", blanks(20) + QStringLiteral("a ")}},
                      WrapCase{"TabBelongsToTheWord",
                               blanks(10) + QStringLiteral("Source:\t") + repeat(QStringLiteral("w"), 60),
                               {blanks(10), blanks(20) + QStringLiteral("Source:\t") +
                                                repeat(QStringLiteral("w"), 60) + " "}}),
    [](const ::testing::TestParamInfo<WrapCase> &info) { return std::string(info.param.name); });

TEST(PrintWrapping, WholeProtocolKeepsEveryWord) {
  qv::ErrorInfo info = sampleError();
  info.description = repeat(QStringLiteral("lengthy words "), 20).trimmed();
  const QString text = qv::errorProtocolText(QStringLiteral("Quorvel"), info, kWhen, sampleSystem());
  const QStringList printed = qv::errorProtocolPrintLines(text);
  QStringList words;
  for (const QString &line : printed) {
    // Continuation lines may be 20 blanks longer than first lines, 93 columns against 73.
    EXPECT_LE(line.size(), line.startsWith(blanks(20)) ? 93 : 73) << line.toStdString();
    words << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  // Wrapping only moves words between lines: the printed words, in order, match the protocol split
  // at blanks and line breaks.
  EXPECT_EQ(words, text.split(QRegularExpression(QStringLiteral("[ \r\n]+")), Qt::SkipEmptyParts));
  EXPECT_EQ(printed.last(), QStringLiteral(" "));
}

}  // namespace

namespace {

// The engine's variable as the test found it, put back at the end.
class SandboxVariable : public ProtocolFiles {
 protected:
  // m_was captures the value the test found when the fixture is built, before SetUp unsets it, so
  // TearDown can put it back or remove it.
  void SetUp() override { qunsetenv(kName); }
  void TearDown() override {
    if (m_was.isNull())
      qunsetenv(kName);
    else
      qputenv(kName, m_was);
  }
  static constexpr const char *kName = "QTWEBENGINE_DISABLE_SANDBOX";
  // If the variable is unset at construction, this records a null array, which TearDown reads as
  // leave it unset.
  const QByteArray m_was = qEnvironmentVariableIsSet(kName) ? qgetenv(kName) : QByteArray();
};

TEST_F(SandboxVariable, IsTurnedOffForRootOnlyAndAValueTheUserSetWins) {
  // Not root: nothing is set and the answer is false. Root: the variable becomes 1. A value
  // already present, here 0, is kept and the answer is false.
  EXPECT_FALSE(qv::PageViewSandboxOffForRoot(false));
  EXPECT_FALSE(qEnvironmentVariableIsSet(kName));
  EXPECT_TRUE(qv::PageViewSandboxOffForRoot(true));
  EXPECT_EQ(qgetenv(kName), QByteArray("1"));
  qputenv(kName, "0");
  EXPECT_FALSE(qv::PageViewSandboxOffForRoot(true));
  EXPECT_EQ(qgetenv(kName), QByteArray("0"));
}

TEST_F(SandboxVariable, IsNotedInTheProtocolOnceOverManyRuns) {
  // Called twice, as on two runs, yet the protocol notes the missing sandbox only once.
  qv::NotePageViewSandboxOff();
  qv::NotePageViewSandboxOff();
  const QString protocol = QString::fromUtf8(m_dir.read(QStringLiteral("qvtest.ept")));
  EXPECT_EQ(protocol.count(QStringLiteral("without the browser engine's sandbox")), 1)
      << protocol.toStdString();
  EXPECT_TRUE(protocol.contains(QStringLiteral("Source:\tQt WebEngine")));
}

}  // namespace
