#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartMs = 60000;
// No processor time for this long is what start-up finished looks like from outside.
constexpr qint64 kQuietMs = 1500;

// Every entry below a folder with what a write would change, in a stable order.
QStringList listing(const QString &root) {
  QStringList entries;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    entries << QStringLiteral("%1 %2 %3 %4")
                   .arg(info.filePath().mid(root.size()))
                   .arg(info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch())
                   .arg(static_cast<uint>(info.permissions()), 0, 16);
  }
  entries.sort();
  return entries;
}

// Processor ticks the process has spent so far, or -1 once it is gone.
qint64 processTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  // The command name may hold blanks; the fields count from its closing parenthesis.
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

bool makeFolderOf(const QString &path, uid_t uid, gid_t gid, mode_t mode) {
  return QDir().mkpath(path) && ::chown(QFile::encodeName(path).constData(), uid, gid) == 0 &&
         ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Ends the program however the test leaves, so a failed check leaves nothing running.
struct Ending {
  QProcess &program;
  ~Ending() {
    if (program.state() == QProcess::NotRunning) return;
    program.terminate();
    if (!program.waitForFinished(10000)) {
      program.kill();
      program.waitForFinished(10000);
    }
  }
};

TEST(InstalledCopy, AUserWhoCannotWriteThePrefixGetsAProfileInTheConfigurationFolder) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "Needs root: installs under a prefix only root can write and starts the program as "
                    "the user nobody. Run ctest as root to see it.";
  const passwd *nobody = ::getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "This system has no user nobody to start the program as.";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;

  // The installed folders and files must be readable by everyone, as a package leaves them.
  ::umask(022);
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
  const QString prefix = scratch.filePath(QStringLiteral("prefix"));
  ASSERT_TRUE(makeFolderOf(prefix, 0, 0, 0755));

  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(QStringLiteral(QV_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(QV_BUILD_DIR),
                                                   QStringLiteral("--prefix"), prefix});
  ASSERT_TRUE(install.waitForFinished(kStartMs));
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
  const QString programDir = prefix + QStringLiteral("/" QV_INSTALL_DIR "/");
  ASSERT_TRUE(QFileInfo(programDir + QStringLiteral("quorvel")).isExecutable());
  ASSERT_TRUE(QFileInfo(programDir + QStringLiteral("config")).isDir());
  // The manual, built into its help file and collection; the pages themselves are not shipped.
  ASSERT_TRUE(QFileInfo(programDir + QStringLiteral("help/quorvel.qch")).isFile());
  ASSERT_TRUE(QFileInfo(programDir + QStringLiteral("help/quorvel.qhc")).isFile());
  ASSERT_FALSE(QFileInfo(programDir + QStringLiteral("help/index.html")).exists());
  const QStringList installed = listing(prefix);

  const QString user = scratch.filePath(QStringLiteral("user"));
  const QString home = user + QStringLiteral("/home");
  const QString config = user + QStringLiteral("/config");
  const QString runtime = user + QStringLiteral("/runtime");
  for (const QString &folder : {user, home, config, runtime})
    ASSERT_TRUE(makeFolderOf(folder, uid, gid, 0700));

  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
  QProcess program;
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(home);
  // The death signal is set after the change of user, so the program ends with this test
  // even when ctest kills it.
  program.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                 QStringLiteral("--clear-groups"), QStringLiteral("--pdeathsig=KILL"), QStringLiteral("--"),
                 programDir + QStringLiteral("quorvel")});
  Ending ending{program};
  ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

  const QString profile = config + QStringLiteral("/Quorvel/profiles/nobody/");
  const bool timedOut = !QTest::qWaitFor(
      [&] { return QFileInfo(profile).isDir() || program.state() == QProcess::NotRunning; }, kStartMs);
  ASSERT_TRUE(!timedOut && QFileInfo(profile).isDir())
      << "no profile folder " << profile.toStdString() << "; the program "
      << (program.state() == QProcess::NotRunning ? "ended with code " + std::to_string(program.exitCode())
                                                  : std::string("still runs: a message box at start?"))
      << "; it wrote:\n"
      << program.readAllStandardError().toStdString();
  EXPECT_EQ(QFileInfo(profile).ownerId(), uid);

  // Whatever start-up writes after the profile exists must not land in the prefix either.
  qint64 last = -1;
  QElapsedTimer quiet;
  quiet.start();
  const bool settled = QTest::qWaitFor(
      [&] {
        const qint64 now = processTicks(program.processId());
        if (now != last) quiet.restart();
        last = now;
        return now < 0 || quiet.hasExpired(kQuietMs);
      },
      kStartMs);
  EXPECT_TRUE(settled) << "the program was still busy " << kStartMs / 1000 << " s after its start";
  EXPECT_EQ(program.state(), QProcess::Running) << "the program ended at start:\n"
                                                << program.readAllStandardError().toStdString();
  program.terminate();
  EXPECT_TRUE(program.waitForFinished(10000));

  EXPECT_EQ(listing(prefix), installed);
  EXPECT_FALSE(QFileInfo::exists(programDir + QStringLiteral("profiles")));
}

}  // namespace
