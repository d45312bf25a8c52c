/*
 * Tests how a configured command line becomes a program and an argument list, how such a call is
 * started through the process runner, and how browsers and a file search tool are picked from a
 * search path string. `programCall` splits the command once, puts the placeholder value in place
 * of the first `%1` and adds the appended values as whole arguments. `startProgram` passes the
 * result to whatever runner is installed; here `RecordedProcesses` records each start and can
 * refuse chosen programs. `fakeBin` builds folders of dummy scripts so that `FindBrowsers` and
 * `FindFileSearch` can be given a colon-separated path made only of those folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "external/programcall.h"
#include "external/programsearch.h"
#include "support/recordedprocesses.h"

namespace {

using qv::ProgramCall;
using qv::programCall;

// One expected split: `placeholder` is the value for `%1`, `appended` are values added as separate
// arguments, and `program` and `arguments` are the expected result.
struct CallCase {
  const char *what;
  QString command;
  QString placeholder;
  QStringList appended;
  QString program;
  QStringList arguments;
};

// Every value stays one argument however many shell characters it holds, and only the command text
// is split. Only the first `%1` is replaced; the second stays literal. An empty value removes a
// `%1` that stood alone as an argument, while an empty appended value stays as an empty argument.
// In the desktop quoting case, single quotes and backslashes are plain characters, and `"""`
// inside a quoted part gives one literal quote. A command of blanks only gives an empty program.
TEST(ProgramCall, ConfiguredCommandIsSplitOnceAndEachValueStaysOneArgument) {
  const QString hostile = QStringLiteral("/tmp/my pages/a;b $(rm -rf ~) `x` 'q\" & |.htm");
  const CallCase cases[] = {
      {"a quoted program path with a blank",
       QStringLiteral("\"/opt/my browser/run\" --new-tab"),
       {},
       {QStringLiteral("file:///a%20b.htm")},
       QStringLiteral("/opt/my browser/run"),
       {QStringLiteral("--new-tab"), QStringLiteral("file:///a%20b.htm")}},
      {"a value full of shell characters",
       QStringLiteral("ftpclient -u me %1"),
       hostile,
       {},
       QStringLiteral("ftpclient"),
       {QStringLiteral("-u"), QStringLiteral("me"), hostile}},
      {"a placeholder inside an argument",
       QStringLiteral("gimp --file=%1"),
       QStringLiteral("/x y/p.png"),
       {},
       QStringLiteral("gimp"),
       {QStringLiteral("--file=/x y/p.png")}},
      {"only the first placeholder",
       QStringLiteral("tool %1 %1"),
       QStringLiteral("v"),
       {},
       QStringLiteral("tool"),
       {QStringLiteral("v"), QStringLiteral("%1")}},
      {"a placeholder with nothing for it goes",
       QStringLiteral("ftpclient %1"),
       {},
       {},
       QStringLiteral("ftpclient"),
       {}},
      {"a value is never split again",
       QStringLiteral("browser"),
       {},
       {hostile, QStringLiteral("")},
       QStringLiteral("browser"),
       {hostile, QString()}},
      {"quoting of the desktop: double quotes only, a literal quote tripled",
       QStringLiteral("prog 'single quoted' \"a \"\"\"b\"\"\" c\" d\\ e"), {}, {}, QStringLiteral("prog"),
       {QStringLiteral("'single"), QStringLiteral("quoted'"), QStringLiteral("a \"b\" c"), QStringLiteral("d\\"),
        QStringLiteral("e")}},
      {"nothing configured", QStringLiteral("   "), QStringLiteral("v"), {}, QString(), {}},
  };
  for (const CallCase &c : cases) {
    const ProgramCall call = programCall(c.command, c.placeholder, c.appended);
    EXPECT_EQ(call.program, c.program) << c.what;
    EXPECT_EQ(call.arguments, c.arguments) << c.what;
  }
}

// `quotedForCommand` must produce text that `programCall` splits back into exactly the same path,
// including quotes, blanks, `$(...)` and a tab.
TEST(ProgramCall, AQuotedPathComesBackWholeFromTheSplit) {
  for (const QString &path : {QStringLiteral("/usr/bin/plain"), QStringLiteral("/tmp/my pages/a \"b\" 'c' $(x);&.htm"),
                              QStringLiteral("/tmp/tab\there")}) {
    const ProgramCall call = programCall(qv::quotedForCommand(path) + QStringLiteral(" --flag"));
    EXPECT_EQ(call.program, path);
    EXPECT_EQ(call.arguments, QStringList{QStringLiteral("--flag")});
  }
}

// Starting through the runner returns false when the runner refuses the program and when the
// program is empty. Only two starts are recorded: the refused one still reaches the runner, but an
// empty call never does.
TEST(ProgramCall, StartsThroughTheRunnerAndReportsAProgramThatWillNotStart) {
  qvtest::RecordedProcesses processes;
  processes.refuse(QStringLiteral("missing"));
  EXPECT_TRUE(qv::startProgram(programCall(QStringLiteral("viewer --x"), {}, {QStringLiteral("a b")})));
  EXPECT_FALSE(qv::startProgram(programCall(QStringLiteral("missing"))));
  EXPECT_FALSE(qv::startProgram(programCall(QString())));
  ASSERT_EQ(processes.starts().size(), 2u);
  EXPECT_EQ(processes.starts()[0].program, QStringLiteral("viewer"));
  EXPECT_EQ(processes.starts()[0].arguments, (QStringList{QStringLiteral("--x"), QStringLiteral("a b")}));
}

// A folder on a made-up search path holding these programs.
QString fakeBin(QTemporaryDir &dir, const QString &folder, const QStringList &programs,
                bool executable = true) {
  // Each file is a minimal shell script owned by the user. With `executable` false the owner
  // execute bit is left off, so a search must skip it.
  const QString path = dir.filePath(folder);
  QDir().mkpath(path);
  for (const QString &name : programs) {
    QFile file(path + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(executable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return path;
}

// The result follows a fixed order of browsers, not the order of the path: Firefox comes before
// Chromium, which sits in the first folder. Chromium in the first folder wins over the one in the
// second, and `ls` and the non-executable konqueror are left out. The firefox-esr link in the
// first folder adds no second Firefox entry, and the entry names the firefox in the second folder.
TEST(ProgramSearch, BrowsersAreFoundOnTheSearchPathEachOnce) {
  QTemporaryDir dir;
  const QString first =
      fakeBin(dir, QStringLiteral("bin1"), {QStringLiteral("chromium"), QStringLiteral("falkon")});
  const QString second =
      fakeBin(dir, QStringLiteral("bin2"),
              {QStringLiteral("firefox"), QStringLiteral("chromium"), QStringLiteral("ls")});
  // Not executable: not a browser one can start.
  const QString third = fakeBin(dir, QStringLiteral("bin3"), {QStringLiteral("konqueror")}, false);
  // Two names of one browser.
  QFile::link(second + QStringLiteral("/firefox"), first + QStringLiteral("/firefox-esr"));

  const auto found = qv::FindBrowsers(first + QLatin1Char(':') + second + QLatin1Char(':') + third);
  QStringList names;
  for (const qv::FoundProgram &browser : found) names << browser.name + QLatin1Char('=') + browser.command;
  EXPECT_EQ(names, (QStringList{QStringLiteral("Firefox=") + second + QStringLiteral("/firefox"),
                                QStringLiteral("Chromium=") + first + QStringLiteral("/chromium"),
                                QStringLiteral("Falkon=") + first + QStringLiteral("/falkon")}));
  EXPECT_TRUE(qv::FindBrowsers(dir.filePath(QStringLiteral("nowhere"))).isEmpty());
}

// catfish is chosen although its folder comes later on the path. Without it, nautilus is preferred
// over thunar, and with neither the command is empty.
TEST(ProgramSearch, FileSearchPrefersASearchToolToAFileManager) {
  QTemporaryDir dir;
  const QString managers =
      fakeBin(dir, QStringLiteral("a"), {QStringLiteral("thunar"), QStringLiteral("nautilus")});
  const QString search = fakeBin(dir, QStringLiteral("b"), {QStringLiteral("catfish")});
  EXPECT_EQ(qv::FindFileSearch(managers + QLatin1Char(':') + search).command,
            search + QStringLiteral("/catfish"));
  EXPECT_EQ(qv::FindFileSearch(managers).command, managers + QStringLiteral("/nautilus"));
  EXPECT_TRUE(qv::FindFileSearch(dir.filePath(QStringLiteral("none"))).command.isEmpty());
}

}  // namespace
