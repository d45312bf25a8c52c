// The hand-over between two starts, over a real local socket: the later start runs on a thread
// of its own, as it would in a process of its own, while this one serves from its event loop.
#include <QDialog>
#include <QLocalSocket>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "framefixture.h"
#include "mainwindow/startup/singleinstance.h"

namespace {

using qv::SingleInstance;
using qvtest::FrameTest;

class SingleInstanceTest : public FrameTest {
 protected:
  QString socket() const { return m_runtime.filePath(QStringLiteral("quorvel-test")); }

  // A later start with these files, waited for from this start's event loop.
  SingleInstance::Claim laterStart(const QStringList &files) {
    std::atomic<bool> done{false};
    SingleInstance::Claim claim = SingleInstance::Claim::First;
    std::thread later([&] {
      SingleInstance instance(socket());
      claim = instance.claim(files);
      done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 30000);
    later.join();
    EXPECT_TRUE(finished);
    return claim;
  }
  // What a peer that is not a start of ours hears back after sending these bytes.
  QByteArray strangerHears(const QByteArray &bytes) {
    std::atomic<bool> done{false};
    QByteArray heard;
    std::thread stranger([&] {
      QLocalSocket peer;
      peer.connectToServer(socket());
      if (peer.waitForConnected(5000)) {
        peer.write(bytes);
        peer.flush();
        while (peer.waitForReadyRead(5000)) heard += peer.readAll();
      }
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 30000));
    stranger.join();
    return heard;
  }
  QStringList opened() const {
    QStringList files;
    for (const auto &request : frame->docRequests()) files << request.file;
    return files;
  }

  QTemporaryDir m_runtime;
};

TEST_F(SingleInstanceTest, ALaterStartsFilesOpenInTheRunningFrame) {
  qv::frmMain &f = load();
  SingleInstance first(socket());
  ASSERT_EQ(first.claim({}), SingleInstance::Claim::First);
  // A start made while the first still loads waits until it is served.
  const QStringList files{QStringLiteral("/site/my page.htm"), QStringLiteral("/site/b.htm")};
  std::atomic<bool> done{false};
  std::thread early([&] {
    SingleInstance instance(socket());
    EXPECT_EQ(instance.claim(files), SingleInstance::Claim::HandedOver);
    done = true;
  });
  QTest::qWait(200);
  EXPECT_TRUE(opened().isEmpty());
  first.serve(f);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 30000));
  early.join();
  EXPECT_EQ(opened(), files);

  // A start without files only brings the frame up.
  EXPECT_EQ(laterStart({}), SingleInstance::Claim::HandedOver);
  EXPECT_EQ(opened(), files);

  // Bytes that are not a message are dropped unanswered and open nothing.
  EXPECT_EQ(strangerHears("QUORVEL-OPEN 1\nF relative.htm\nEND\n"), QByteArray());
  EXPECT_EQ(strangerHears("GET / HTTP/1.0\r\n\r\n\nEND\n"), QByteArray());
  EXPECT_EQ(opened(), files);
}

TEST_F(SingleInstanceTest, FilesWaitWhileADialogOfTheFrameIsOpen) {
  qv::frmMain &f = load();
  SingleInstance first(socket());
  ASSERT_EQ(first.claim({}), SingleInstance::Claim::First);
  first.serve(f);
  QDialog dialog(&f);
  dialog.setModal(true);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
  EXPECT_EQ(laterStart({QStringLiteral("/site/a.htm")}), SingleInstance::Claim::HandedOver);
  QTest::qWait(400);
  EXPECT_TRUE(opened().isEmpty());
  dialog.close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened() == QStringList{QStringLiteral("/site/a.htm")}; }));
}

TEST_F(SingleInstanceTest, ASocketLeftByADeadProgramIsTakenOver) {
  // A socket file nobody listens on, as a program that was killed leaves it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(socket());
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(socket()));

  qv::frmMain &f = load();
  SingleInstance first(socket());
  EXPECT_EQ(first.claim({}), SingleInstance::Claim::First);
  first.serve(f);
  EXPECT_EQ(laterStart({QStringLiteral("/site/a.htm")}), SingleInstance::Claim::HandedOver);
  EXPECT_EQ(opened(), QStringList{QStringLiteral("/site/a.htm")});
  // Only the user may connect.
  EXPECT_EQ(QFileInfo(socket()).permissions() &
                (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
}

}  // namespace
