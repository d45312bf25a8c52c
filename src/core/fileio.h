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

// Overwrites the file at path (through a symbolic link, at its target) in place, for a folder
// where no temporary file can be made. Room for the new bytes is taken before the old ones are
// touched, so a full disk stops the write while the old file is whole; a crash halfway can
// still leave a mix, which is why WriteFileAtomically comes first.
bool WriteFileInPlace(const QString &path, const QByteArray &data, FileError *error);

// Runs after the new bytes are on disk and before they replace the old file; returning false
// abandons the save there, as a crash would. Tests install one; returns the previous hook.
using BeforeReplaceHook = std::function<bool(const QString &target)>;
BeforeReplaceHook setBeforeReplaceHook(BeforeReplaceHook hook);

// The points of WriteFileAtomically where a crash leaves something different on disk.
enum class SaveStep {
  Start,          // nothing made yet
  TempFileMade,   // an empty temporary file beside the target
  PartWritten,    // half of the bytes in the temporary file
  AllWritten,     // every byte handed to the system
  Synced,         // every byte on the disk, the target not yet replaced
  Replaced,       // the temporary file renamed over the target
};
// Told each step with the file being replaced; returning false before Replaced abandons the
// save there. Lets a test stop (or kill) a saving process at each step; returns the previous.
using SaveStepHook = std::function<bool(SaveStep step, const QString &target)>;
SaveStepHook setSaveStepHook(SaveStepHook hook);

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
