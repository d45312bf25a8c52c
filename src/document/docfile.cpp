/*
 * Reads a file in pieces and moves a file aside to its backup, both reporting a failure as a
 * number and a text in FileError. Each clears errno right before the call whose failure it
 * reports, so the second fail overload can prefer the system's cause over the device's code.
 */
#include "document/docfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace qv {

namespace {
bool fail(FileError *error, int number, const QString &description) {
  if (error) *error = {number, description};
  return false;
}

bool fail(FileError *error, const QFileDevice &file) {
  // errno names the cause the user can act on (a full disk, a missing right) more exactly than
  // the device's own code.
  const int number = errno != 0 ? errno : static_cast<int>(file.error());
  return fail(error, number, file.errorString());
}
}  // namespace

bool ReadFilePieces(const QString &path, qsizetype pieceSize,
                    const std::function<void(const QByteArray &)> &take, FileError *error) {
  if (QFileInfo(path).isDir()) return fail(error, EISDIR, QString::fromLocal8Bit(std::strerror(EISDIR)));
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) return fail(error, file);
  QByteArray piece;
  for (;;) {
    // The piece is grown back to full size each round, because the round before shrank it to the
    // bytes it got.
    piece.resize(pieceSize);
    const qint64 got = file.read(piece.data(), pieceSize);
    if (got < 0) return fail(error, file);
    // A read of zero bytes is the end of the file, so an empty file never calls take.
    if (got == 0) return true;
    piece.resize(got);
    take(piece);
  }
}

bool MoveToBackup(const QString &path, FileError *error) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return true;
  const QString backup = path + QStringLiteral(".bak");
  errno = 0;
  if (QFileInfo::exists(backup) && !QFile::remove(backup))
    return fail(error, errno, QStringLiteral("Can't delete '%1'.").arg(backup));
  QFile file(path);
  errno = 0;
  if (!file.rename(backup)) return fail(error, file);
  return true;
}

}  // namespace qv
