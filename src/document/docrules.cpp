/*
 * Rules a document window derives from plain strings: its title taken from the markup, the entity
 * typed for a special character, and the caret's status text.
 */
#include "document/docrules.h"

#include "html/entities.h"

namespace qv {

QString DocTitleOf(const QString &text) {
  static const QString open = QStringLiteral("<title>");
  static const QString close = QStringLiteral("</title>");
  const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
  if (start < 0) return {};
  const qsizetype from = start + open.size();
  const qsizetype end = text.indexOf(close, from, Qt::CaseInsensitive);
  if (end < 0) return {};
  QString title = text.mid(from, end - from);
  // Only CR LF pairs are removed. "<TITLE>\r\n My Page \r\n</title>" gives "My Page", while a lone
  // LF inside the title stays.
  title.remove(QStringLiteral("\r\n"));
  return HTM2SC(title.trimmed());
}

QString TypedEntity(QChar c) {
  switch (c.unicode()) {
    case 0x00A7:
      return QStringLiteral("&sect;");
    case 0x00C4:
      return QStringLiteral("&Auml;");
    case 0x00D6:
      return QStringLiteral("&Ouml;");
    case 0x00DC:
      return QStringLiteral("&Uuml;");
    case 0x00DF:
      return QStringLiteral("&szlig;");
    case 0x00E4:
      return QStringLiteral("&auml;");
    case 0x00F6:
      return QStringLiteral("&ouml;");
    case 0x00FC:
      return QStringLiteral("&uuml;");
    default:
      return {};
  }
}

QString PosText(int line, int lineCount, int column) {
  return QStringLiteral("Pos: Ln %1 (%2), Col %3").arg(line + 1).arg(lineCount).arg(column + 1);
}

}  // namespace qv
