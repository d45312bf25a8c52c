#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// The group of the project tree a file is listed under.
struct FileCategory {
  QString key;
  QString caption;
};
FileCategory fileCategoryOf(const QString &path);

// The file list's filters, in the order the filter box offers them.
QStringList explorerFilters();
// The filter that fits a file with this extension (the most recent file's, when the filter
// follows it); "*.*" for any other.
int explorerFilterForExtension(const QString &extension);

// What the preview shows for a picture: the picture and its facts.
QString picturePreviewHtml(const QString &path, const QString &type, int width, int height, int depth,
                           qint64 bytes);

// Whether the explorer's preview shows a file as a picture with its facts, by its extension in
// any letter case.
bool isExplorerPicture(const QString &path);

}  // namespace qv
