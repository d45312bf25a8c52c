#include "core/ini.h"

namespace qv {

QString GetINIString(const QString &, const QString &, const QString &, const QString &defaultValue) {
  return defaultValue;
}

bool WriteINI(const QString &, const QString &, const QString &, const QString &) { return false; }

}  // namespace qv
