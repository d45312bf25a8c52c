#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace qv {

// Why a file operation failed, in the two parts the error boxes show.
struct FileError {
  int number = 0;
  QString description;
};

// The file a path finally names, following symbolic links, so that rewriting it keeps the
// links as links.
QString ResolveLinks(const QString &path);

// Replaces the file at path (through a symbolic link, at its target) with data in one step:
// the bytes go to a temporary file beside it that is renamed over the old one only when every
// byte reached the disk, so a failed save leaves the old file whole. The old file's
// permissions are kept. Where no temporary file can be made (a folder we may not write to)
// nothing is written and noTempFile, when given, is set.
bool WriteFileAtomically(const QString &path, const QByteArray &data, FileError *error,
                         bool *noTempFile = nullptr);

// Runs after the new bytes are on disk and before they replace the old file; returning false
// abandons the save there, as a crash would. Tests install one; returns the previous hook.
using BeforeReplaceHook = std::function<bool(const QString &target)>;
BeforeReplaceHook setBeforeReplaceHook(BeforeReplaceHook hook);

// Reads a file a piece of at most pieceSize bytes at a time, handing each to take, so a huge
// file never sits in memory twice; false with the reason when it cannot be read or is a folder.
bool ReadFilePieces(const QString &path, qsizetype pieceSize,
                    const std::function<void(const QByteArray &)> &take, FileError *error);

// Moves a file to another name. The file reaches its new name whole before the old name goes,
// through WriteFileAtomically, so a failure on the way leaves it where it was. Where the new
// name already reaches the same file (a hard link, a symbolic link to it, or the same entry
// spelled otherwise) nothing is written over itself: the old name goes, or a link gives way to
// the file itself.
bool MoveFileTo(const QString &from, const QString &to, FileError *error);

// Moves an existing file to path + ".bak", replacing an older backup. True when there was
// nothing to back up or the move worked.
bool MoveToBackup(const QString &path, FileError *error);

}  // namespace qv
