#include "core/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {
BeforeReplaceHook &beforeReplace() {
  static BeforeReplaceHook hook;
  return hook;
}

SaveStepHook &saveStepHook() {
  static SaveStepHook hook;
  return hook;
}

bool reached(SaveStep step, const QString &target) { return !saveStepHook() || saveStepHook()(step, target); }

bool fail(FileError *error, int number, const QString &description) {
  if (error) *error = {number, description};
  return false;
}

bool fail(FileError *error, const QFileDevice &file) {
  // errno names the cause the user can act on (a full disk, a read-only disk, a missing right)
  // more exactly than the device's own code and text ("Existing file ... is not writable").
  const int number = errno;
  if (number == 0) return fail(error, static_cast<int>(file.error()), file.errorString());
  return fail(error, number, QString::fromLocal8Bit(std::strerror(number)));
}

bool failWithErrno(FileError *error) {
  const int number = errno;
  return fail(error, number, QString::fromLocal8Bit(std::strerror(number)));
}
}  // namespace

QString ResolveLinks(const QString &path) {
  QString target = QFileInfo(path).absoluteFilePath();
  for (int hops = 0; hops < 40; ++hops) {
    const QFileInfo info(target);
    if (!info.isSymLink()) break;
    target = info.symLinkTarget();
  }
  return target;
}

bool WriteFileAtomically(const QString &path, const QByteArray &data, FileError *error, bool *noTempFile) {
  if (noTempFile) *noTempFile = false;
  const QString target = ResolveLinks(path);
  const QFileInfo old(target);
  if (old.isDir()) return fail(error, EISDIR, QString::fromLocal8Bit(std::strerror(EISDIR)));
  const auto interrupted = [&] { return fail(error, ECANCELED, QStringLiteral("The save was interrupted.")); };
  if (!reached(SaveStep::Start, target)) return interrupted();
  // A second hard link of the target keeps the old text: the new bytes reach the name through a
  // new file renamed over it, which is what keeps the old text whole until then. Writing in
  // place would let a crash or a full disk leave a mix under every name.
  QSaveFile out(target);
  errno = 0;
  if (!out.open(QIODevice::WriteOnly)) {
    if (noTempFile) *noTempFile = true;
    return fail(error, out);
  }
  const auto abandon = [&](bool why) {
    out.cancelWriting();
    return why;
  };
  if (!reached(SaveStep::TempFileMade, target)) return abandon(interrupted());
  // The "user" flags say what we may do, not the file's mode; root would gain write bits.
  constexpr QFileDevice::Permissions kUserFlags =
      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  if (old.exists()) out.setPermissions(old.permissions() & ~kUserFlags);
  // commit() overlooks a flush that stopped short (a full disk, a size limit) and would put a
  // cut-off file in place of the old one, so every byte is checked before it may.
  const auto written = [&](qsizetype from, qsizetype size) {
    errno = 0;
    return out.write(data.constData() + from, size) == size && out.flush() && out.error() == QFileDevice::NoError;
  };
  const qsizetype half = data.size() / 2;
  if (!written(0, half)) return abandon(fail(error, out));
  if (!reached(SaveStep::PartWritten, target)) return abandon(interrupted());
  if (!written(half, data.size() - half)) return abandon(fail(error, out));
  if (!reached(SaveStep::AllWritten, target)) return abandon(interrupted());
  // Some file systems report a full disk only when the bytes go out of the cache.
  if (::fsync(out.handle()) != 0) return abandon(failWithErrno(error));
  if (!reached(SaveStep::Synced, target) || (beforeReplace() && !beforeReplace()(target)))
    return abandon(interrupted());
  errno = 0;
  if (!out.commit()) return fail(error, out);
  reached(SaveStep::Replaced, target);
  return true;
}

bool WriteFileInPlace(const QString &path, const QByteArray &data, FileError *error) {
  QFile file(ResolveLinks(path));
  errno = 0;
  if (!file.open(QIODevice::ReadWrite)) return fail(error, file);
  if (data.size() > file.size()) {
    const int number = posix_fallocate(file.handle(), 0, data.size());
    if (number != 0) return fail(error, number, QString::fromLocal8Bit(std::strerror(number)));
  }
  errno = 0;
  if (file.write(data) != data.size() || !file.flush() || !file.resize(data.size())) return fail(error, file);
  return true;
}

SaveStepHook setSaveStepHook(SaveStepHook hook) {
  SaveStepHook previous = std::move(saveStepHook());
  saveStepHook() = std::move(hook);
  return previous;
}

BeforeReplaceHook setBeforeReplaceHook(BeforeReplaceHook hook) {
  BeforeReplaceHook previous = std::move(beforeReplace());
  beforeReplace() = std::move(hook);
  return previous;
}

bool ReadFilePieces(const QString &path, qsizetype pieceSize,
                    const std::function<void(const QByteArray &)> &take, FileError *error) {
  if (QFileInfo(path).isDir()) return fail(error, EISDIR, QString::fromLocal8Bit(std::strerror(EISDIR)));
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) return fail(error, file);
  QByteArray piece;
  for (;;) {
    piece.resize(pieceSize);
    const qint64 got = file.read(piece.data(), pieceSize);
    if (got < 0) return fail(error, file);
    if (got == 0) return true;
    piece.resize(got);
    take(piece);
  }
}

namespace {
// The same file on disk, whatever names and links lead to it.
bool sameFile(const QString &a, const QString &b) {
  std::error_code error;
  return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(),
                                     error) &&
         !error;
}

// The entry a path names in its folder, the folder's links resolved but not the entry's own.
QString entryOf(const QString &path) {
  const QFileInfo info(path);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

}  // namespace

bool MoveFileTo(const QString &from, const QString &to, FileError *error) {
  const QFileInfo source(from);
  if (!source.exists()) return fail(error, ENOENT, QString::fromLocal8Bit(std::strerror(ENOENT)));
  if (entryOf(from) == entryOf(to)) return true;
  if (sameFile(from, to)) {
    errno = 0;
    if (QFileInfo(to).isSymLink() && !source.isSymLink()) {
      // The link's name takes the file itself in one step.
      if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return failWithErrno(error);
      return true;
    }
    // The new name reaches the file already; only the old one goes.
    if (!QFile::remove(from)) return failWithErrno(error);
    return true;
  }
  QFile in(from);
  errno = 0;
  if (!in.open(QIODevice::ReadOnly)) return fail(error, in);
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return fail(error, in);
  in.close();
  const bool existed = QFileInfo::exists(to);
  if (!WriteFileAtomically(to, bytes, error)) return false;
  if (!existed) QFile::setPermissions(to, source.permissions());
  errno = 0;
  if (!QFile::remove(from)) return failWithErrno(error);
  return true;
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
