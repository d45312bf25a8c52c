#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "external/programcall.h"

namespace qv {

struct FileError;

// The Tools menu holds at most this many of the user's own programs.
constexpr int kMaxUserTools = 255;

// One program of the Tools menu, as the "Configure Tools" dialog edits it. The member defaults
// are those of a tool the user adds; a file that lacks a key has defaults of its own
// (ReadUserTools).
struct UserTool {
  // How much is saved before the tool runs.
  enum Save { SaveNothing = 0, SaveActive = 1, SaveAll = 2 };

  QString name = QStringLiteral("New Tool");
  // The command line; "%1" stands for the document's file, "%P" for its folder.
  QString command;
  // The working folder; "${Document}", "${Program}" and "${Project}" stand for those folders.
  QString dir = QStringLiteral("${Document}");
  // An index into UserToolWindowModes(): how the program's window should come up, a hint only.
  int window = 1;
  // The output goes to the output pane's "Console" page.
  bool console = false;
  // Where an output line names its line number: "line%l" says after "line".
  QString outputRule;
  bool wait = false;
  // Short file names: this system has none, the names go as they are; kept for the file.
  bool dosFormat = true;
  bool backup = false;
  int save = SaveNothing;
  bool promptSave = false;

  bool operator==(const UserTool &other) const;
  bool operator!=(const UserTool &other) const { return !(*this == other); }
};

// The captions of the window modes, by index.
const QStringList &UserToolWindowModes();
// The output rules the dialog offers; the user may type others.
const QStringList &UserToolOutputRules();

// "tooldef.ini" in the user's profile folder.
QString UserToolsFile();

// The tools in menu order. A count that is not a number reads as 0 and is held to 0–255, so a
// damaged file never makes more tools than it could hold; a window mode or save choice out of
// its range reads as its default.
QVector<UserTool> ReadUserTools(const QString &file);
// The file's text: "Main"/"Count", then a section per tool named by its place from 1.
QByteArray UserToolsText(const QVector<UserTool> &tools);
// Replaces the file in one step: a failure leaves the old one whole. At most the first 255
// tools are written.
bool WriteUserTools(const QString &file, const QVector<UserTool> &tools, FileError *error);

// The words of a tool's command line, split the way the desktop's launchers split one (GLib's
// rules): blanks part words; single quotes keep everything up to the next one; double quotes
// keep everything but a backslash before $ ` " \ or a line end; a backslash outside quotes keeps
// the character after it. Nothing else is special (no variables, patterns, pipes or
// redirections), as no shell ever sees the words. A quote left open runs to the end.
QStringList SplitToolCommand(const QString &command);
// The argument written so that SplitToolCommand gives it back whole: as it is when nothing in
// it is special, else in single quotes.
QString QuotedToolArgument(const QString &argument);

// What a tool's placeholders stand for in one run.
struct ToolPlaces {
  QString file;            // "%1"
  QString documentFolder;  // "%P", "${Document}"
  QString projectFolder;   // "${Project}"
};

// The program and arguments a tool's command stands for. The command is split first, the way
// the desktop quotes, and then the first "%1" takes the file and the first "%P" the folder
// (letter case aside), so a value with blanks or quotes stays one argument and the rest of the
// command stays exactly as typed. An argument that was nothing but a placeholder goes away
// when its value is empty.
ProgramCall UserToolCall(const QString &command, const ToolPlaces &places);

// The folder of the program a call starts, a bare name looked up on the search path; empty when
// it is nowhere to be found.
QString UserToolProgramFolder(const ProgramCall &call);

// The tool's working folder with its first "${Program}", "${Document}" and "${Project}" (letter
// case aside) in place; empty when that names no existing folder.
QString UserToolFolder(const QString &dir, const QString &programFolder, const ToolPlaces &places);

}  // namespace qv
