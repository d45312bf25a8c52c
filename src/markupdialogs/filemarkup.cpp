/*
 * Chooses how a file goes into a page from its extension and writes the SCRIPT and IMG markup for
 * it. pictureTag takes its facts from the caller and rounds the size with pictureKilobytes.
 */
#include "markupdialogs/filemarkup.h"

#include <QFileInfo>
#include <cmath>

namespace qv {

FileMarkup fileMarkupFor(const QString &path) {
  // Only the file name is read, so a dot in a folder name never counts: "Photo.JPG" gives Picture,
  // "notes." None and "notes.txt" Link.
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot == name.size() - 1) return FileMarkup::None;
  const QString ext = name.mid(dot + 1).toLower();
  if (ext == QLatin1String("css")) return FileMarkup::StyleSheet;
  if (ext == QLatin1String("js")) return FileMarkup::Script;
  static const char *const pictures[] = {"bmp", "jpg", "jpeg", "gif", "png", "dib"};
  for (const char *picture : pictures)
    if (ext == QLatin1String(picture)) return FileMarkup::Picture;
  return FileMarkup::Link;
}

QString scriptElement(const QString &address) {
  return QStringLiteral("<SCRIPT language=\"JavaScript 1.1\" src=\"") + address +
         QStringLiteral("\" type=\"text/javascript\"></SCRIPT>");
}

qint64 pictureKilobytes(qint64 bytes) {
  // Under the usual round-to-nearest mode, 1536 bytes give 1.5 + 0.49 = 1.99, so 2; 512 give 0.99,
  // so 1; 0 gives 0.49, so 0.
  return static_cast<qint64>(std::nearbyint(static_cast<double>(bytes) / 1024.0 + 0.49));
}

QString pictureTag(const QString &address, const QString &fileName, const PictureFacts &facts, bool sizes,
                   bool alt) {
  QString tag = QStringLiteral("<IMG src=\"") + address + QLatin1Char('"');
  if (facts.exists) {
    // Both must be positive, so one zero leaves both out.
    if (sizes && facts.width > 0 && facts.height > 0)
      tag += QStringLiteral(" width=\"%1\" height=\"%2\"").arg(facts.width).arg(facts.height);
    if (alt)
      // A quote in a file name would end the attribute early.
      tag += QStringLiteral(" alt=\"") +
             QString(fileName).replace(QLatin1Char('"'), QLatin1String("&quot;")) + QStringLiteral(" - ") +
             QString::number(pictureKilobytes(facts.bytes)) + QStringLiteral("kb\"");
  }
  return tag + QStringLiteral(" border=\"0\">");
}

}  // namespace qv
