// The console runner with real child processes: what they write arrives whole and in order,
// how they end is told once, and ending one ends what it started.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <errno.h>

#include "core/processrunner.h"
#include "external/stdshell.h"
#include "support/recordedprocesses.h"

namespace {

using qv::StdShell;

// Everything one shell told, in order, while this lives.
struct Heard {
  // Each connection has `context` as its receiver, so destroying this `Heard` disconnects it. That
  // lets a loop make a new `Heard` per run on the same shell without the earlier ones still
  // counting. At `ProcessComplete` the output so far and `stopped()` are copied, so a test can
  // check what had arrived before the end was reported.
  explicit Heard(StdShell &shell) {
    QObject::connect(&shell, &StdShell::ConsoleOutput, &context, [this](const QString &text) {
      output += text;
      ++outputEvents;
    });
    QObject::connect(&shell, &StdShell::ConsoleError, &context,
                     [this](const QString &text) { errors += text; });
    QObject::connect(&shell, &StdShell::ProcessComplete, &context, [this, &shell](int code) {
      exitCodes << code;
      outputAtEnd = output;
      stopped = shell.stopped();
    });
    QObject::connect(&shell, &StdShell::Error, &context, [this](qint64 number, const QString &text) {
      errorNumbers << number;
      errorTexts << text;
    });
  }
  QObject context;
  // Waits up to ten seconds for the first exit code; false means no end was ever reported.
  bool waitForEnd() {
    return QTest::qWaitFor([this] { return !exitCodes.isEmpty(); }, 10000);
  }

  QString output, errors, outputAtEnd;
  int outputEvents = 0;
  QList<int> exitCodes;
  QList<qint64> errorNumbers;
  QStringList errorTexts;
  bool stopped = false;
};

// Each test runs real child processes through `QtProcessRunner`, and `TearDown` puts the previous
// runner back. `heard` is declared after `shell` so it is built after the shell it listens to and
// destroyed before it.
class StdShellTest : public ::testing::Test {
 protected:
  void SetUp() override { m_previous = qv::setProcessRunner(&m_runner); }
  void TearDown() override { qv::setProcessRunner(m_previous); }

  qv::QtProcessRunner m_runner;
  qv::ProcessRunner *m_previous = nullptr;
  StdShell shell;
  Heard heard{shell};
};

// The text is 11 bytes in UTF-8 (1, 2, 3, 4 and 1 bytes), so cuts 1 to 10 each split after one
// byte, and many of them fall inside a character. For example, cut 2 leaves only the first byte of
// é in the first write. The output must still decode to the same text.
TEST_F(StdShellTest, ACharacterCutBetweenTwoReadsArrivesWhole) {
  // Two, three and four bytes in UTF-8, cut after every one of their bytes.
  const QString text = QStringLiteral("a\u00e9\u20ac\U0001D11Eb");
  const QByteArray bytes = text.toUtf8();
  // printf's octal escapes write the bytes exactly; the pause makes the two parts two reads.
  const auto octal = [](const QByteArray &part) {
    QString escaped;
    // Each byte becomes a backslash and three octal digits, so 'a' (97) becomes \141.
    for (const char byte : part) escaped += QStringLiteral("\\%1").arg(uchar(byte), 3, 8, QLatin1Char('0'));
    return escaped;
  };
  for (int cut = 1; cut < bytes.size(); ++cut) {
    Heard run(shell);
    ASSERT_TRUE(
        shell.Execute(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("printf \"$1\"; sleep 0.06; printf \"$2\""),
                       QStringLiteral("sh"), octal(bytes.left(cut)), octal(bytes.mid(cut))}));
    ASSERT_TRUE(run.waitForEnd()) << "cut " << cut;
    EXPECT_EQ(run.output, text) << "cut after byte " << cut;
    EXPECT_TRUE(run.errorNumbers.isEmpty()) << run.errorTexts.join(QLatin1Char('\n')).toStdString();
  }
}

// `outputAtEnd` must already hold "last", which has no line end, so output still waiting is
// delivered before `ProcessComplete`. A program that ends on its own is not marked as stopped.
TEST_F(StdShellTest, TellsOutputErrorsAndTheExitCodeWithTheLastWordsBeforeTheEnd) {
  ASSERT_TRUE(
      shell.Execute(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; printf last; exit 3")}));
  EXPECT_TRUE(shell.running());
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(heard.exitCodes, QList<int>{3});
  EXPECT_EQ(heard.outputAtEnd, QStringLiteral("out\nlast"));
  EXPECT_EQ(heard.errors, QStringLiteral("err\n"));
  EXPECT_FALSE(heard.stopped);
  EXPECT_FALSE(shell.running());
  EXPECT_TRUE(heard.errorNumbers.isEmpty());
}

// A silent program must produce no `ConsoleOutput` at all, not even empty ones.
TEST_F(StdShellTest, AProgramThatWritesNothingOnlyEnds) {
  ASSERT_TRUE(shell.Execute(QStringLiteral("true"), {}));
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(heard.exitCodes, QList<int>{0});
  EXPECT_EQ(heard.outputEvents, 0);
  EXPECT_TRUE(heard.errorNumbers.isEmpty());
}

// Text written before `Execute` is given to the child as its input, and that input is then closed.
// In the second run the input was already closed when the text was written, so it reaches no one
// and the write is reported as EPIPE.
TEST_F(StdShellTest, TheChildsInputIsWhatWasWrittenBeforeTheStartAndThenClosed) {
  // cat would wait for ever on an input left open.
  shell.WriteConsole(QStringLiteral("hello "));
  shell.WriteConsole(QStringLiteral("there"));
  ASSERT_TRUE(shell.Execute(QStringLiteral("cat"), {}));
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(heard.output, QStringLiteral("hello there"));

  Heard second(shell);
  ASSERT_TRUE(shell.Execute(QStringLiteral("cat"), {}));
  shell.WriteConsole(QStringLiteral("too late"));
  ASSERT_TRUE(second.waitForEnd());
  EXPECT_EQ(second.output, QString());
  EXPECT_EQ(second.errorNumbers, QList<qint64>{EPIPE});
}

// `canonicalPath` is used on both sides because pwd may print a path through a symbolic link.
// Without a folder the child runs in `startFolder()`, and the editor's own current folder is left
// at that place as well.
TEST_F(StdShellTest, RunsInTheFolderNamedElseWhereTheEditorStarted) {
  QTemporaryDir folder;
  ASSERT_TRUE(shell.Execute(QStringLiteral("pwd"), {}, folder.path()));
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(QDir(heard.output.trimmed()).canonicalPath(), QDir(folder.path()).canonicalPath());

  Heard second(shell);
  ASSERT_TRUE(shell.Execute(QStringLiteral("pwd"), {}));
  ASSERT_TRUE(second.waitForEnd());
  EXPECT_EQ(QDir(second.output.trimmed()).canonicalPath(), QDir(qv::startFolder()).canonicalPath());
  EXPECT_EQ(QDir::currentPath(), qv::startFolder());
}

// A process that has gone, or has ended and waits only to be reaped by whoever adopted it.
bool gone(const QString &pid) {
  // The process name in the stat line is in parentheses and may itself contain ')', so the last
  // ')' is searched for. The state letter stands two characters after it, past a blank. A stat
  // file that cannot be opened counts as gone.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray fields = stat.readAll();
  const int state = fields.lastIndexOf(')') + 2;
  return state < fields.size() && (fields[state] == 'Z' || fields[state] == 'X');
}

// The shell starts sleep in the background, prints its pid and waits, so sleep is a grandchild
// that `Terminate` must also end. A stop gives exit code 0 through the out parameter, reports the
// end once and marks it as stopped.
TEST_F(StdShellTest, TerminateEndsTheProgramAndEverythingItStarted) {
  ASSERT_TRUE(shell.Execute(QStringLiteral("sh"),
                            {QStringLiteral("-c"), QStringLiteral("sleep 300 & echo $!; wait")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.output.endsWith(QLatin1Char('\n')); }, 10000));
  const QString grandchild = heard.output.trimmed();
  ASSERT_FALSE(gone(grandchild));

  int exitCode = -1;
  EXPECT_TRUE(shell.Terminate(exitCode));
  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(heard.exitCodes, QList<int>{0});
  EXPECT_TRUE(heard.stopped);
  EXPECT_TRUE(QTest::qWaitFor([&] { return gone(grandchild); }, 5000))
      << "sleep " << grandchild.toStdString();
  EXPECT_TRUE(heard.errorNumbers.isEmpty());
}

// The two failures are reported in the order they happened: first the stop with nothing running,
// then the second start. After the refusal, the first run must still be alive 100 ms later and end
// only when it is stopped.
TEST_F(StdShellTest, RefusesASecondRunAndAStopWithNothingRunning) {
  int exitCode = -1;
  EXPECT_FALSE(shell.Terminate(exitCode));
  ASSERT_TRUE(shell.Execute(QStringLiteral("sleep"), {QStringLiteral("300")}));
  EXPECT_FALSE(shell.Execute(QStringLiteral("echo"), {QStringLiteral("second")}));
  EXPECT_TRUE(shell.running());
  EXPECT_EQ(heard.errorNumbers, (QList<qint64>{0x80040002, 0x80040001}));
  EXPECT_EQ(heard.errorTexts, (QStringList{QStringLiteral("No process to terminate."),
                                           QStringLiteral("Process already running.")}));
  // The first run goes on as it was.
  QTest::qWait(100);
  EXPECT_TRUE(heard.exitCodes.isEmpty());
  EXPECT_TRUE(shell.Terminate(exitCode));
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(heard.output, QString());
}

// An absolute path that does not exist is reported as ENOENT, and a name not found on the path
// also fails to start. Neither failure reports an end, and neither leaves the shell busy.
TEST_F(StdShellTest, AFailedStartIsAnErrorAndLeavesTheShellIdle) {
  ASSERT_FALSE(shell.Execute(QStringLiteral("/no/such/program"), {QStringLiteral("x")}));
  EXPECT_FALSE(shell.running());
  EXPECT_EQ(heard.errorNumbers, QList<qint64>{ENOENT});
  EXPECT_FALSE(heard.errorTexts.value(0).isEmpty());
  EXPECT_FALSE(shell.Execute(QStringLiteral("no-such-program-of-ours"), {}));
  EXPECT_FALSE(shell.running());
  QTest::qWait(100);
  EXPECT_TRUE(heard.exitCodes.isEmpty());

  // The next run is not refused as "already running".
  ASSERT_TRUE(shell.Execute(QStringLiteral("echo"), {QStringLiteral("fine")}));
  ASSERT_TRUE(heard.waitForEnd());
  EXPECT_EQ(heard.output, QStringLiteral("fine\n"));
}

// Under the recorded runner this call returns false, but the start is still recorded with the
// command split. The quoted "a b.htm" stays one argument and ';' is not a separator. The child's
// output is read (`reading`), and `commandString` keeps the original text.
TEST(StdShellCommandLine, ProgramAndArgumentsGoApartThroughTheRunner) {
  qvtest::RecordedProcesses recorded;
  StdShell shell;
  Heard heard(shell);
  EXPECT_FALSE(shell.ExecuteCommandLine(QStringLiteral("tool -m \"a b.htm\" c;d"), QStringLiteral("/tmp")));
  ASSERT_EQ(recorded.starts().size(), 1u);
  EXPECT_EQ(recorded.starts()[0].program, QStringLiteral("tool"));
  EXPECT_EQ(recorded.starts()[0].arguments,
            (QStringList{QStringLiteral("-m"), QStringLiteral("a b.htm"), QStringLiteral("c;d")}));
  EXPECT_EQ(recorded.starts()[0].workingFolder, QStringLiteral("/tmp"));
  EXPECT_TRUE(recorded.starts()[0].reading);
  EXPECT_EQ(shell.commandString(), QStringLiteral("tool -m \"a b.htm\" c;d"));
}

}  // namespace
