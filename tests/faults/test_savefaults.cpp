// Every kind of file the program writes, saved by a child process (faultsaver) while something
// goes wrong: the process is killed at each step of the write, the disk is full, the folder is
// read-only; and saved through a symbolic link and over a file with a second hard link. Whatever
// happens, the file on disk is the old one or the new one, whole, and a failed save says which
// file and why.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "core/fileio.h"
#include "faults/faultcontent.h"

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os) { PrintTo(list.join(QStringLiteral(" | ")), os); }
inline void PrintTo(const QByteArray &bytes, std::ostream *os) {
  *os << bytes.size() << " bytes \"" << bytes.left(80).toStdString() << '"';
}

namespace {

// Whether this process has mount points of its own, made in main() before any thread starts:
// a full disk is then a small tmpfs and a read-only folder a read-only bind mount, both gone
// with the process. Without it a size limit stands in for the full disk.
bool g_ownMounts = false;
QString g_noMountsReason;

void enterOwnMountNamespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    g_noMountsReason = QStringLiteral("no private mount namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    return;
  }
  // Mounts made here must not reach the rest of the machine.
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    g_noMountsReason = QStringLiteral("mounts stay shared: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    return;
  }
  g_ownMounts = true;
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// What the user is told when a save of this kind fails.
enum class Tells { FileAndReason, Reason, Nothing };

struct FileKind {
  const char *name;      // faultsaver's kind
  const char *fileName;  // the name the program gives the file
  QByteArray old;
  Tells tells;
};

const FileKind kKinds[] = {
    {"document", "page.htm", "<HTML>\r\n<P>Old text</P>\r\n</HTML>\r\n", Tells::FileAndReason},
    {"settings", "qvop.ini", "[Old]\r\nkept=yes\r\n", Tells::Nothing},
    {"project", "site.qvp", "old project\r\n", Tells::FileAndReason},
    {"macros", "macros.dat", "old macros", Tells::FileAndReason},
    {"tools", "tooldef.ini", "[Tools]\r\nCount=0\r\n", Tells::Reason},
    {"helpfiles", "helpfiles.ini", "[main]\r\ncount=0\r\n", Tells::Reason},
    {"errprotocol", "quorvel.txt", "old protocol\r\n", Tells::Nothing},
};

enum class Fault { Killed, DiskFull, ReadOnlyFolder, ClosedFolderDiskFull, SymbolicLink, HardLink };

struct FaultCase {
  Fault fault;
  qv::SaveStep step;  // where a killed save stops
  const char *name;
};

const FaultCase kFaults[] = {
    {Fault::Killed, qv::SaveStep::Start, "killed before the temporary file"},
    {Fault::Killed, qv::SaveStep::TempFileMade, "killed with an empty temporary file"},
    {Fault::Killed, qv::SaveStep::PartWritten, "killed after half the bytes"},
    {Fault::Killed, qv::SaveStep::AllWritten, "killed after all bytes, before the sync"},
    {Fault::Killed, qv::SaveStep::Synced, "killed after the sync, before the rename"},
    {Fault::Killed, qv::SaveStep::Replaced, "killed after the rename"},
    {Fault::DiskFull, {}, "disk full"},
    {Fault::ReadOnlyFolder, {}, "read-only folder"},
    // The file may be written but no file made beside it: the settings are then written in place.
    {Fault::ClosedFolderDiskFull, {}, "folder closed to new files, disk full"},
    {Fault::SymbolicLink, {}, "saved through a symbolic link"},
    {Fault::HardLink, {}, "saved over a file with a second hard link"},
};

// What one run of faultsaver showed.
struct SaverRun {
  bool stopped = false;  // it reported the step to stop at and was killed there
  bool saved = false;
  QString modified;  // "1" or "0" for a document
  QStringList messages;
  QString errors;
};

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    // Every case's folder sits at the same depth, so a project's relative member paths match.
    const QString site = profile() + QStringLiteral("site/");
    ASSERT_TRUE(QDir().mkpath(site));
    for (const QString &member : qvfaults::projectMembers(profile())) ASSERT_TRUE(writeAll(member, "<P>member"));
  }

  QString profile() const { return m_root.path() + QStringLiteral("/profile/"); }

  SaverRun runSaver(const FileKind &kind, const QString &file, int stopAt, qint64 sizeLimit, int writeAs = -1) {
    QProcess saver;
    saver.start(QStringLiteral(QV_FAULTSAVER), {QLatin1String(kind.name), file, profile(), QString::number(stopAt),
                                                QString::number(sizeLimit), QString::number(writeAs)});
    SaverRun run;
    if (!saver.waitForStarted()) {
      run.errors = saver.errorString();
      return run;
    }
    // Each line comes as the saver reaches it; the pipe is the handshake.
    for (;;) {
      while (!saver.canReadLine() && saver.waitForReadyRead(60000)) {
      }
      if (!saver.canReadLine()) break;
      const QString line = QString::fromUtf8(saver.readLine()).chopped(1);
      const QString key = line.section(QLatin1Char(' '), 0, 0);
      const QString value = line.section(QLatin1Char(' '), 1)
                                .replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                                .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
      if (key == QLatin1String("step")) {
        ::kill(pid_t(saver.processId()), SIGKILL);
        run.stopped = true;
      } else if (key == QLatin1String("saved")) {
        run.saved = value == QLatin1String("1");
      } else if (key == QLatin1String("modified")) {
        run.modified = value;
      } else if (key == QLatin1String("message")) {
        run.messages << value;
      }
    }
    saver.waitForFinished(60000);
    run.errors += QString::fromUtf8(saver.readAllStandardError());
    return run;
  }

  QTemporaryDir m_root;
};

// Fills the file system under folder until it takes no more bytes.
void fill(const QString &folder) {
  QFile filler(folder + QStringLiteral("/filler"));
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  for (qint64 block = 64 * 1024; block > 0; block /= 2) {
    const QByteArray bytes(block, 'f');
    while (filler.write(bytes) == block) {
    }
  }
}

QStringList entries(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST_F(SaveFaults, OldOrNewFileWholeAndFailuresSayWhy) {
  QStringList skipped;
  for (const FileKind &kind : kKinds) {
    // A save without a fault shows what the whole new file is.
    const QString referenceFolder = m_root.path() + QStringLiteral("/cases/%1 reference/files").arg(kind.name);
    ASSERT_TRUE(QDir().mkpath(referenceFolder));
    const QString reference = referenceFolder + QLatin1Char('/') + QLatin1String(kind.fileName);
    ASSERT_TRUE(writeAll(reference, kind.old));
    const SaverRun plain = runSaver(kind, reference, -1, 0);
    ASSERT_TRUE(plain.saved) << kind.name << " does not save without a fault: " << plain.messages.join('|').toStdString()
                             << plain.errors.toStdString();
    const QByteArray fresh = readAll(reference);
    ASSERT_NE(fresh, kind.old) << kind.name;

    for (const FaultCase &fault : kFaults) {
      const QString caseName = QStringLiteral("%1, %2").arg(QLatin1String(kind.name), QLatin1String(fault.name));
      SCOPED_TRACE(caseName.toStdString());
      const QString caseRoot = m_root.path() + QStringLiteral("/cases/") + caseName;
      const QString folder = caseRoot + QStringLiteral("/files");
      ASSERT_TRUE(QDir().mkpath(caseRoot));
      QStringList mounted;
      const bool diskFull = fault.fault == Fault::DiskFull || fault.fault == Fault::ClosedFolderDiskFull;
      if (diskFull && g_ownMounts) {
        ASSERT_EQ(mount("tmpfs", QFile::encodeName(caseRoot).constData(), "tmpfs", 0, "size=256k"), 0)
            << strerror(errno);
        mounted << caseRoot;
      }
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString file = folder + QLatin1Char('/') + QLatin1String(kind.fileName);
      // The file the save has to change, and a name that must not see the change.
      QString target = file;
      QString otherName;
      if (fault.fault == Fault::SymbolicLink) {
        ASSERT_TRUE(QDir().mkpath(caseRoot + QStringLiteral("/real")));
        target = caseRoot + QStringLiteral("/real/") + QLatin1String(kind.fileName);
        ASSERT_TRUE(writeAll(target, kind.old));
        ASSERT_TRUE(QFile::link(QStringLiteral("../real/") + QLatin1String(kind.fileName), file));
      } else {
        ASSERT_TRUE(writeAll(file, kind.old));
      }
      if (fault.fault == Fault::HardLink) {
        otherName = folder + QStringLiteral("/other name");
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(otherName).constData()), 0);
      }
      const QStringList before = entries(folder);

      qint64 sizeLimit = 0;
      int expectedErrno = 0;
      int writeAs = -1;
      if (diskFull) {
        if (g_ownMounts) {
          fill(caseRoot);
          expectedErrno = ENOSPC;
        } else {
          sizeLimit = qMax<qint64>(1, fresh.size() / 2);
          expectedErrno = EFBIG;
        }
      }
      if (fault.fault == Fault::ClosedFolderDiskFull) {
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(folder, QFileDevice::Permissions(0x5555));
        // Root passes every permission check; the saver writes as nobody, who may still reach
        // the folder.
        if (geteuid() == 0) {
          writeAs = 65534;
          for (QString up = caseRoot; up.startsWith(m_root.path()); up = QFileInfo(up).absolutePath())
            QFile::setPermissions(up, QFileDevice::Permissions(0x7755));
        }
        expectedErrno = EACCES;
      } else if (fault.fault == Fault::ReadOnlyFolder) {
        if (g_ownMounts) {
          const QByteArray at = QFile::encodeName(folder);
          ASSERT_EQ(mount(at.constData(), at.constData(), nullptr, MS_BIND, nullptr), 0) << strerror(errno);
          mounted.prepend(folder);
          ASSERT_EQ(mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
              << strerror(errno);
          expectedErrno = EROFS;
        } else if (geteuid() != 0) {
          QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
          expectedErrno = EACCES;
        } else {
          // Root passes every permission check, so only a mount makes a folder read-only to it.
          skipped << caseName + QStringLiteral(" (as root with ") + g_noMountsReason + QLatin1Char(')');
          continue;
        }
      }

      const int stopAt = fault.fault == Fault::Killed ? int(fault.step) : -1;
      const SaverRun run = runSaver(kind, file, stopAt, sizeLimit, writeAs);
      const QByteArray now = readAll(target);

      if (fault.fault == Fault::Killed) {
        EXPECT_TRUE(run.stopped) << "the save never reached the step; it said: "
                                 << run.messages.join('|').toStdString() << run.errors.toStdString();
        const bool replaced = fault.step == qv::SaveStep::Replaced;
        EXPECT_TRUE(now == (replaced ? fresh : kind.old))
            << "the file holds " << now.size() << " bytes: " << now.left(80).toStdString();
      } else if (fault.fault != Fault::SymbolicLink && fault.fault != Fault::HardLink) {
        EXPECT_FALSE(run.saved) << "a failed save was reported as done";
        EXPECT_EQ(now, kind.old) << "the old file did not stay whole";
        EXPECT_EQ(entries(folder), before) << "the failed save left something behind";
        const QString reason = QString::fromLocal8Bit(strerror(expectedErrno));
        if (kind.tells != Tells::Nothing) {
          ASSERT_EQ(run.messages.size(), 1) << run.messages.join('|').toStdString() << run.errors.toStdString();
          EXPECT_TRUE(run.messages[0].contains(reason))
              << "the message does not say \"" << reason.toStdString() << "\": " << run.messages[0].toStdString();
          if (kind.tells == Tells::FileAndReason)
            EXPECT_TRUE(run.messages[0].contains(file)) << "the message does not name the file: "
                                                         << run.messages[0].toStdString();
        }
        if (QLatin1String(kind.name) == QLatin1String("document"))
          EXPECT_EQ(run.modified, QStringLiteral("1")) << "the document no longer counts as changed";
      } else {
        EXPECT_TRUE(run.saved) << run.messages.join('|').toStdString() << run.errors.toStdString();
        EXPECT_EQ(now, fresh) << "the file did not get the new text";
        EXPECT_EQ(entries(folder), before) << "the save left something behind";
        if (fault.fault == Fault::SymbolicLink) EXPECT_TRUE(QFileInfo(file).isSymLink()) << "the link is gone";
        // A second hard link is another name of the old file: the save puts a new file in place
        // of this name and leaves that one as it was.
        if (fault.fault == Fault::HardLink) EXPECT_EQ(readAll(otherName), kind.old) << "the other name changed";
      }
      for (const QString &point : mounted) umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }
  }
  if (!skipped.isEmpty()) std::printf("Skipped: %s\n", qPrintable(skipped.join(QStringLiteral("; "))));
}

}  // namespace

int main(int argc, char **argv) {
  // Before QCoreApplication starts a thread: a namespace change reaches only the calling thread.
  enterOwnMountNamespace();
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (!g_ownMounts)
    std::printf("A size limit stands in for a full disk, and a read-only folder needs an ordinary user: %s\n",
                qPrintable(g_noMountsReason));
  return RUN_ALL_TESTS();
}
