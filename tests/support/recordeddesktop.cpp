/*
 * Every hand-off request goes through record, which logs it before deciding, so refused requests
 * still show in requests(). A trash request deletes the file only when record accepted it, because
 * && skips QFile::remove otherwise.
 */
#include "support/recordeddesktop.h"

#include <QFile>

namespace qvtest {

bool RecordedDesktop::openAddress(const QUrl &address) {
  return record("address", address.toString(QUrl::FullyEncoded));
}

bool RecordedDesktop::openFile(const QString &path) { return record("file", path); }

bool RecordedDesktop::chooseApplicationFor(const QString &path) { return record("openwith", path); }

bool RecordedDesktop::revealFolder(const QString &path) { return record("folder", path); }

bool RecordedDesktop::moveToTrash(const QString &path) {
  return record("trash", path) && QFile::remove(path);
}

bool RecordedDesktop::record(const char *kind, const QString &target) {
  m_requests << QLatin1String(kind) + QLatin1Char(' ') + target;
  return !m_refuse && !m_refusedKinds.contains(QLatin1String(kind));
}

}  // namespace qvtest
