// The user tools' file and the way a tool's command line becomes a program and its arguments.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/fileio.h"
#include "external/usertools.h"

namespace {

using qv::UserTool;

// Splits the command into words first and only then puts values in, so a value holding blanks,
// quotes or $( ) is never split again. %1 takes the document file and %P or %p its folder; in the
// third case the first %P is replaced and a later %p is not, and the "%P" inside the hostile name
// is left as it is.
TEST(UserToolCommand, IsSplitFirstThenEachPlaceholderTakesItsValueAsOneArgument) {
  const QString hostile = QStringLiteral("/home/u/my pages/a;b $(rm -rf ~) 'q\" %P.htm");
  const qv::ToolPlaces doc{hostile, QStringLiteral("/home/u/my pages"), QString()};
  const struct {
    const char *what;
    QString command;
    qv::ToolPlaces places;
    // The expected call: the program, then its arguments.
    QStringList words;  // program first
  } cases[] = {
      {"single quotes keep a shell's text together, nothing runs it",
       QStringLiteral("sh -c 'echo line 3: boom; exit 3'"), doc,
       {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo line 3: boom; exit 3")}},
      {"a file with blanks and shell characters is one argument, the rest stays as typed",
       QStringLiteral("/opt/Tidy/Bin/Tidy -M %1 --Folder=%p"), doc,
       {QStringLiteral("/opt/Tidy/Bin/Tidy"), QStringLiteral("-M"), hostile,
        QStringLiteral("--Folder=/home/u/my pages")}},
      {"only the first of each placeholder, in any case; a value never feeds the next",
       QStringLiteral("conv %P %1 %1 %p"), doc,
       {QStringLiteral("conv"), QStringLiteral("/home/u/my pages"), hostile, QStringLiteral("%1"),
        QStringLiteral("%p")}},
      {"two placeholders in one word", QStringLiteral("x --in=%P/%1"), doc,
       {QStringLiteral("x"), QStringLiteral("--in=/home/u/my pages/") + hostile}},
      {"double quotes and backslashes", QStringLiteral(R"("/opt/my tool/run" "a \"b\" \$c" d\ e 'f'"g")"), doc,
       {QStringLiteral("/opt/my tool/run"), QStringLiteral("a \"b\" $c"), QStringLiteral("d e"),
        QStringLiteral("fg")}},
      {"no document: a placeholder alone goes, one inside a word leaves nothing behind",
       QStringLiteral("lint %1 -o=%P x"), qv::ToolPlaces{},
       {QStringLiteral("lint"), QStringLiteral("-o="), QStringLiteral("x")}},
      {"a quote left open runs to the end", QStringLiteral("echo 'a b"), doc,
       {QStringLiteral("echo"), QStringLiteral("a b")}},
      {"blanks only", QStringLiteral("  \t "), doc, {}},
  };
  for (const auto &c : cases) {
    const qv::ProgramCall call = qv::UserToolCall(c.command, c.places);
    // A blank command gives an empty program and no arguments, which compares as a list of one
    // empty string.
    EXPECT_EQ(QStringList{call.program} + call.arguments, c.words.isEmpty() ? QStringList{QString()} : c.words)
        << c.what;
  }
}

// Quoting and splitting must undo each other even for quotes, backslashes and an empty string,
// which has to stay one empty argument; " next" checks where the quoted word ends.
TEST(UserToolCommand, QuotedArgumentsComeBackWhole) {
  for (const QString &argument : {QStringLiteral("/plain/path"), QStringLiteral("/my dir/it's \"here\"\\x"),
                                  QStringLiteral("")}) {
    const QStringList words = qv::SplitToolCommand(qv::QuotedToolArgument(argument) + QStringLiteral(" next"));
    EXPECT_EQ(words, (QStringList{argument, QStringLiteral("next")})) << argument.toStdString();
  }
}

// ${Document}, ${Project} and ${Program} are matched in any case; the second argument is the
// program folder. A folder comes back only if it exists, so "${Document}/missing" and a missing
// document both give an empty string.
TEST(UserToolFolders, PlaceholdersAnyCaseAndOnlyAnExistingFolder) {
  QTemporaryDir dir;
  const QString base = dir.path();
  ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("Doc Folder/Out")));
  ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("Project")));
  const qv::ToolPlaces places{base + QStringLiteral("/Doc Folder/a.htm"), base + QStringLiteral("/Doc Folder"),
                              base + QStringLiteral("/Project")};
  EXPECT_EQ(qv::UserToolFolder(QStringLiteral("${document}/Out"), QString(), places),
            base + QStringLiteral("/Doc Folder/Out"));
  EXPECT_EQ(qv::UserToolFolder(QStringLiteral("${PROJECT}"), QString(), places), base + QStringLiteral("/Project"));
  EXPECT_EQ(qv::UserToolFolder(QStringLiteral("${Program}"), base, places), base);
  // No document: nothing names a folder, and the tool runs where the editor started.
  EXPECT_EQ(qv::UserToolFolder(QStringLiteral("${Document}"), QString(), qv::ToolPlaces{}), QString());
  EXPECT_EQ(qv::UserToolFolder(QStringLiteral("${Document}/missing"), QString(), places), QString());

  // A bare program name is looked up on the search path; a path is the path.
  const QString bin = base + QStringLiteral("/My Bin");
  ASSERT_TRUE(QDir().mkpath(bin));
  QFile tool(bin + QStringLiteral("/qv-test-tool"));
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  tool.write("#!/bin/sh\n");
  tool.close();
  // Owner execute permission makes the file count as a runnable program during the search-path
  // lookup.
  tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.toUtf8() + ':' + path);
  EXPECT_EQ(qv::UserToolProgramFolder(qv::UserToolCall(QStringLiteral("qv-test-tool -x %1"), places)), bin);
  // PATH is restored before the next checks, so the quoted absolute path is found without it and
  // the unknown name finds nothing.
  qputenv("PATH", path);
  EXPECT_EQ(qv::UserToolProgramFolder(qv::UserToolCall(QStringLiteral("'") + bin + QStringLiteral("/qv-test-tool'"), {})),
            bin);
  EXPECT_EQ(qv::UserToolProgramFolder(qv::UserToolCall(QStringLiteral("no-such-program-here x"), {})), QString());
}

// Output is CRLF lines: [Main] with Count, then sections [1], [2] with keys in a fixed order. A
// new tool writes Dir=${Document}, Window=1 and DosFormat=1 unless these are changed, and SaveAll
// is written as 2.
TEST(UserToolsFile, WritesTheKeysInOrderAndReadsThemBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tooldef.ini"));
  UserTool tidy;
  tidy.name = QStringLiteral("Tidy");
  tidy.command = QStringLiteral("tidy -m %1");
  tidy.window = 0;
  tidy.console = true;
  tidy.outputRule = QStringLiteral("line%l");
  tidy.save = UserTool::SaveAll;
  tidy.promptSave = true;
  UserTool gimp;
  gimp.name = QStringLiteral("Gimp");
  gimp.command = QStringLiteral("gimp");
  gimp.wait = true;
  gimp.dosFormat = false;
  gimp.backup = true;
  gimp.dir = QString();
  qv::FileError error;
  ASSERT_TRUE(qv::WriteUserTools(file, {tidy, gimp}, &error)) << error.description.toStdString();
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(),
            QByteArray("[Main]\r\nCount=2\r\n"
                       "[1]\r\nName=Tidy\r\nCommand=tidy -m %1\r\nWindow=0\r\nWait=0\r\nDosFormat=1\r\nConsole=1\r\n"
                       "CFilter=line%l\r\nDir=${Document}\r\nBackup=0\r\nPromptSave=1\r\nSave=2\r\n"
                       "[2]\r\nName=Gimp\r\nCommand=gimp\r\nWindow=1\r\nWait=1\r\nDosFormat=0\r\nConsole=0\r\n"
                       "CFilter=\r\nDir=\r\nBackup=1\r\nPromptSave=0\r\nSave=0\r\n"));
  EXPECT_EQ(qv::ReadUserTools(file), (QVector<UserTool>{tidy, gimp}));

  // Removing every tool leaves a count of 0.
  ASSERT_TRUE(qv::WriteUserTools(file, {}, &error));
  EXPECT_TRUE(qv::ReadUserTools(file).isEmpty());
  EXPECT_TRUE(qv::ReadUserTools(dir.filePath(QStringLiteral("missing.ini"))).isEmpty());
}

// Count must be a whole number from 0: "-4", "many", "2x" and empty give 0, and anything above
// 255, even past int range, gives 255. "3" gives three default tools with no sections present.
TEST(UserToolsFile, DamagedValuesReadAsTheirDefaultsAndTheCountIsHeldTo255) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tooldef.ini"));
  const auto withText = [&](const QByteArray &text) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    return qv::ReadUserTools(file);
  };
  const struct {
    QByteArray count;
    int tools;
  } counts[] = {{"3", 3}, {"-4", 0}, {"many", 0}, {"2x", 0}, {"", 0}, {"99999999999999", 255}, {"256", 255}};
  for (const auto &c : counts)
    EXPECT_EQ(withText("[Main]\r\nCount=" + c.count + "\r\n").size(), c.tools) << c.count.constData();

  // Keys missing from a section take the file's defaults, which are not a new tool's; values
  // out of range take them too; a flag is off only as "0".
  const QVector<UserTool> read = withText(
      "[main]\nCOUNT = 2\n[1]\nname= Check \nWindow=9\nSave=3\nWait=yes\nConsole=0\n[2]\nWindow=x\nSave=1\n");
  ASSERT_EQ(read.size(), 2);
  UserTool first;
  first.name = QStringLiteral("Check");
  first.dir = QString();
  first.wait = true;
  EXPECT_EQ(read[0], first);
  EXPECT_EQ(read[1].name, QString());
  EXPECT_EQ(read[1].window, 1);
  // Save=1 reads as SaveActive, while the unreadable Window=x falls back to 1.
  EXPECT_EQ(read[1].save, UserTool::SaveActive);
  EXPECT_TRUE(read[1].dosFormat);
}

}  // namespace
