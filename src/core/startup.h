#pragma once
#include <QString>
#include <QStringList>

#include "core/apppaths.h"

namespace qv {

// The rules start-up follows before any window exists: where each user's settings live,
// the list of temporary files to delete at exit, and what the first document is.

// The folder name of a user's profile: the login name, or "nouser" when it is longer than
// 30 characters, blank, or not usable as one folder name.
QString ProfileUserName(const QString &loginName);

// The profile folder (with trailing separator) of a login name: "profiles/<user>/" in the
// program folder when the user can write there, else in the user's configuration folder. An
// installed copy under a prefix only root can write keeps each user's files in the user's own
// folders. Without a configuration folder the program folder is the only candidate left.
QString ProfileFolder(const QString &programDir, const QString &loginName, bool programDirWritable,
                      const QString &configDir);

// The process-wide paths for a program folder (with trailing separator) and a login name,
// with the profile folder ProfileFolder gives for the program folder's real write access.
// Creates the profile folder when it is missing; when that fails, warns and falls back to
// the program folder for every profile file.
AppPaths StartupPaths(const QString &programDir, const QString &loginName);

// Temporary copies to delete when the program ends. The list starts with one empty entry.
void ResetTempFiles();
void AddTempFile(const QString &path);
QStringList TempFiles();
// Deletes every entry that names an existing file and resets the list.
void DeleteTempFiles();

// The browser engine refuses to run its sandbox for root and ends the whole process at the
// first page view, taking unsaved text with it. For root this turns the sandbox off for the run
// before the engine starts (a value the user set for the engine's own variable wins) and says
// whether it did.
bool PageViewSandboxOffForRoot(bool runsAsRoot);
// Writes into the error protocol that page views run without their sandbox, unless an earlier
// run already wrote it there.
void NotePageViewSandboxOff();

// Without a GPU device, OpenGL is a software renderer that loads a compiler at start (a third of
// a second and tens of megabytes) only to draw what the engine and Qt draw in software as well.
// Then this turns OpenGL off for the run and has page views draw in software, unless the user
// chose how Qt draws through its own variables; says whether it did.
bool DrawWithoutOpenGlWhenNoGpu(bool hasGpuDevice);
// Whether the machine has a GPU device a renderer can use.
bool HasGpuDevice();

// The browser engine is loaded only when the first page view is shown, long after the
// application object exists; it draws into OpenGL contexts shared with the windows only when
// sharing was asked for before that object was made. Call before making it.
void PrepareForLateBrowserEngine();

// What start-up opens after the main window is shown.
enum class StartAction { Nothing, OpenDialog, TemplateDialog, DefaultDocument, OpenFiles };

struct FirstDocument {
  StartAction action = StartAction::Nothing;
  QStringList files;  // for OpenFiles, in order
};

// The command line as files to open: the whole line when it names an existing file,
// else its pieces between single blanks (empty pieces included; a piece in double quotes keeps
// its blanks).
QStringList CommandLinePieces(const QString &commandLine);

// The first document: the command line when there is one, else the start option
// (Allg/Start, 0 to 4; other values open nothing) with the most recent file for option 4.
FirstDocument ChooseFirstDocument(const QString &commandLine, int startOption, const QString &mostRecent);

}  // namespace qv
