#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "core/fileio.h"

namespace qvtest {

// The bytes of a file as they are on disk, or a marker that cannot be mistaken for content.
inline QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeAll(const QString &path, const QByteArray &data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// Makes saving a file fail, while it exists, the way a user meets it: the program stopped
// between writing and replacing, a disk that fills up after 4 KB, or a folder that takes no new
// files (the file itself stays writable, so a direct write would work and must not be tried).
class SaveFault {
 public:
  enum Kind { Interrupted, DiskFull, ReadOnlyFolder };

  SaveFault(Kind kind, const QString &file) : m_kind(kind), m_folder(QFileInfo(file).absolutePath()) {
    switch (kind) {
      case Interrupted:
        qv::setBeforeReplaceHook([](const QString &) { return false; });
        break;
      case DiskFull: {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_limit;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        break;
      }
      case ReadOnlyFolder:
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(QFileInfo(m_folder).absolutePath(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(m_folder, QFileDevice::Permissions(0x5555));
        // Root passes every permission check; as somebody else it does not.
        m_asRoot = geteuid() == 0;
        if (m_asRoot) setfsuid(65534);
        break;
    }
  }
  ~SaveFault() {
    switch (m_kind) {
      case Interrupted:
        qv::setBeforeReplaceHook({});
        break;
      case DiskFull:
        setrlimit(RLIMIT_FSIZE, &m_limit);
        signal(SIGXFSZ, m_signal);
        break;
      case ReadOnlyFolder:
        if (m_asRoot) setfsuid(0);
        QFile::setPermissions(m_folder, QFileDevice::Permissions(0x7755));
        break;
    }
  }
  SaveFault(const SaveFault &) = delete;
  SaveFault &operator=(const SaveFault &) = delete;

 private:
  Kind m_kind;
  QString m_folder;
  rlimit m_limit{};
  sighandler_t m_signal = SIG_DFL;
  bool m_asRoot = false;
};

}  // namespace qvtest
