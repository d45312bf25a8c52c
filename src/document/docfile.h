#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "core/atomicfile.h"

namespace qv {

// Reads a file a piece of at most pieceSize bytes at a time, handing each to take, so a huge
// file never sits in memory twice; false with the reason when it cannot be read or is a folder.
bool ReadFilePieces(const QString &path, qsizetype pieceSize,
                    const std::function<void(const QByteArray &)> &take, FileError *error);

// Moves an existing file to path + ".bak", replacing an older backup. True when there was
// nothing to back up or the move worked.
bool MoveToBackup(const QString &path, FileError *error);

}  // namespace qv
