/*
 * Turns pipe-separated filter strings into Qt name filters, and decides from a file name's ending
 * whether the preview treats the file as a picture.
 */
#include "controls/dialogfilter.h"

namespace qv {

QStringList convertDialogFilter(const QString &filter) {
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Steps over description and pattern pairs, and ignores a last description that has no pattern
  // part. For example, "Pictures|*.png; *.jpg|All|*.*" gives "Pictures (*.png *.jpg)" and "All
  // (*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString &piece : parts.at(i + 1).split(QLatin1Char(';'))) {
      const QString pattern = piece.trimmed();
      if (pattern.isEmpty()) continue;
      patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty()) continue;
    result << parts.at(i).trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                  QLatin1Char(')');
  }
  return result;
}

bool isPreviewPicture(const QString &fileName) {
  static const char *const endings[] = {".bmp", ".jpg", ".jpeg", ".jif", ".gif", ".rle", ".wmf", ".emf",
                                        ".dib", ".png", ".ico",  ".msp", ".raw", ".tga", ".tif"};
  // The name is lowercased first, so "PHOTO.JPG" matches ".jpg".
  const QString name = fileName.toLower();
  for (const char *ending : endings)
    if (name.endsWith(QLatin1String(ending))) return true;
  return false;
}

}  // namespace qv
