#pragma once
#include <QFile>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "core/errprotocol.h"

namespace qvtest {

// While it exists the program folder is a fresh temporary one and the protocol files are
// named "qvtest.ept" and "qvtest.err".
class ProtocolFolder {
 public:
  ProtocolFolder() : m_previous(qv::appPaths()) {
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QLatin1Char('/');
    qv::setAppPaths(paths);
    qv::setExecutableBaseName(QStringLiteral("qvtest"));
  }
  ~ProtocolFolder() {
    qv::setAppPaths(m_previous);
    qv::setExecutableBaseName(QString());
  }
  ProtocolFolder(const ProtocolFolder &) = delete;
  ProtocolFolder &operator=(const ProtocolFolder &) = delete;

  QString path() const { return m_dir.path(); }
  QString filePath(const QString &name) const { return m_dir.filePath(name); }
  // The bytes of a file in the folder, empty when it is missing.
  QByteArray read(const QString &name) const {
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir m_dir;
  qv::AppPaths m_previous;
};

}  // namespace qvtest
