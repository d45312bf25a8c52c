#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// File dialog filters are written as "description|patterns|description|patterns", the
// patterns of one entry separated by ";". Returns one Qt name filter per entry,
// "description (pattern pattern)"; "*.*" becomes "*" so that it also matches names without a
// dot. A description without patterns (a trailing "|") is dropped.
QStringList convertDialogFilter(const QString &filter);

// Whether a file dialog's preview tries the file as a picture, judged by its name's ending.
bool isPreviewPicture(const QString &fileName);

}  // namespace qv
