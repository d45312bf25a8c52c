#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The rules of a start of the program beside one that runs already: what the command line asks
// for, where the running one listens, and the message that hands it the files.

struct LaunchRequest {
  // "-n": a program of its own, which neither hands its files over nor takes those of later
  // starts.
  bool separate = false;
  // The rest of the arguments as one line, the way the frame's start reads it
  // (CommandLinePieces): an argument that holds a blank or a double quote is quoted, so it
  // stays one file, unless it is the only one.
  QString commandLine;
};

// The arguments without the program's own name.
LaunchRequest ParseLaunch(const QStringList &arguments);

// The files a command line names, as a program that runs in another folder needs them: the
// pieces CommandLinePieces gives (checked and made absolute against the current folder), empty
// pieces left out.
QStringList FilesToHandOver(const QString &commandLine);

// Where the running program listens: a socket in the user's runtime folder, named after the
// user, the program folder and the display, so two installed copies, or two sessions of one
// user on different displays, never take each other's files.
QString InstanceSocketPath(const QString &runtimeDir, const QString &programDir, unsigned userId,
                           const QString &display);

// The message a later start sends: the files to open, each an absolute path, in order.
QByteArray OpenRequestMessage(const QStringList &files);
// Whether the bytes so far hold a whole message (or more than a message may be), so the
// reader can stop waiting.
bool OpenRequestComplete(const QByteArray &bytes);
// The files of a whole message; nothing for bytes that are not one (a wrong start, a line
// that is not a file, a path that is not absolute or not UTF-8, bytes after the end).
std::optional<QStringList> ParseOpenRequest(const QByteArray &bytes);
// What the running program answers once it has taken a message.
QByteArray OpenRequestTaken();

}  // namespace qv
