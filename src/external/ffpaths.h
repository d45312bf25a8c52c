#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

namespace qv {

struct FileError;

// The folders of the find in files dialog, as "ffpaths.dat" keeps them between runs: a
// little-endian 32-bit last index, then per folder a 16-bit byte length, the path in UTF-8 and
// a 16-bit flag (-1 ticked, 0 not).
struct SearchFolder {
  QString path;
  bool ticked = true;

  bool operator==(const SearchFolder &other) const { return path == other.path && ticked == other.ticked; }
};

struct SearchFolderList {
  QVector<SearchFolder> folders;
  // The bytes were not a list we wrote: nothing of them is used.
  bool damaged = false;
};

// Nothing in the bytes is trusted: a count or a length that reaches past their end, a negative
// count, a path holding a NUL or bytes left over make the whole list damaged and empty.
SearchFolderList ParseSearchFolders(const QByteArray &bytes);
// Folders whose path does not fit a 16-bit length are left out.
QByteArray SearchFoldersBytes(const QVector<SearchFolder> &folders);

// A missing file is an empty list, not a damaged one.
SearchFolderList ReadSearchFolders(const QString &path);
// Replaces the file in one step; an empty list removes it. False with the reason on failure.
bool WriteSearchFolders(const QString &path, const QVector<SearchFolder> &folders, FileError *error);

}  // namespace qv
