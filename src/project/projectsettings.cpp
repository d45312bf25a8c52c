/*
 * A field is read up to its first NUL and trimmed, and stored as at most kTextWidth characters.
 */
#include "project/projectsettings.h"

namespace qv {

QString ProjectSettings::readText(const QString &stored) {
  const qsizetype nul = stored.indexOf(QChar(0));
  return (nul < 0 ? stored : stored.left(nul)).trimmed();
}

QString ProjectSettings::storeText(const QString &value) { return value.left(kTextWidth); }

}  // namespace qv
