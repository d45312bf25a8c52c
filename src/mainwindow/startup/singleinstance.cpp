#include "mainwindow/startup/singleinstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/launch.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

namespace {

// A program that runs accepts at once (the system does, even while the program is busy); no
// socket, or one nobody listens on, fails at once. The limit only guards a hung peer.
constexpr int kConnectMs = 500;
// The running program may be loading a large page; it reads the message once it is done.
constexpr int kAnswerMs = 20000;
// A peer that has not sent a whole message by then is dropped.
constexpr int kMessageMs = 10000;
// While a dialog of the running program is open, the files wait and it looks again this often.
constexpr int kRetryMs = 250;
// Starts made at the same moment wait this long for each other's turn.
constexpr int kTurnMs = 5000;

QString displayName() {
  const QString platform = QGuiApplication::platformName();
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  const QByteArray display =
      platform.startsWith(QLatin1String("wayland")) && !wayland.isEmpty() ? wayland : qgetenv("DISPLAY");
  return platform + QLatin1Char(':') + QString::fromLocal8Bit(display);
}

// Starts made at the same moment take turns through a lock on a file beside the socket. The
// system lets go of it when a program ends, however it ends, and takes it without writing to
// the disk.
class Turn {
 public:
  explicit Turn(const QString &path)
      : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    QElapsedTimer waited;
    waited.start();
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      // Without the turn, go on: a lock that cannot be had must not stop the program.
      if ((errno != EWOULDBLOCK && errno != EINTR) || waited.hasExpired(kTurnMs)) release();
      QThread::msleep(5);
    }
  }
  ~Turn() { release(); }
  Turn(const Turn &) = delete;
  Turn &operator=(const Turn &) = delete;
  void release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

 private:
  int m_fd;
};

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::forProgram(const QString &programDir) {
  // The runtime folder is the user's own (Qt makes a private one when the session has none).
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return std::make_unique<SingleInstance>(
      InstanceSocketPath(runtime, programDir, static_cast<unsigned>(::geteuid()), displayName()));
}

SingleInstance::SingleInstance(const QString &socketPath) : m_socketPath(socketPath) {
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim(const QStringList &files) {
  Turn turn(m_socketPath + QStringLiteral(".lock"));

  QLocalSocket peer;
  peer.connectToServer(m_socketPath);
  if (peer.waitForConnected(kConnectMs)) {
    peer.write(OpenRequestMessage(files));
    peer.flush();
    turn.release();
    QByteArray answer;
    while (peer.waitForReadyRead(kAnswerMs)) {
      answer += peer.readAll();
      if (answer.contains('\n')) break;
    }
    return answer == OpenRequestTaken() ? Claim::HandedOver : Claim::NoAnswer;
  }
  // Nobody answers: a socket left by a program that died is in the way of listening.
  QLocalServer::removeServer(m_socketPath);
  m_server.listen(m_socketPath);
  return Claim::First;
}

void SingleInstance::serve(frmMain &frame) {
  m_frame = &frame;
  connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
  accept();
}

void SingleInstance::accept() {
  while (QLocalSocket *peer = m_server.nextPendingConnection()) {
    auto received = std::make_shared<QByteArray>();
    QTimer::singleShot(kMessageMs, peer, [peer] { peer->abort(); });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    const auto read = [this, peer, received] {
      *received += peer->readAll();
      if (!OpenRequestComplete(*received)) return;
      const std::optional<QStringList> files = ParseOpenRequest(*received);
      received->clear();
      if (!files) {
        peer->abort();
        return;
      }
      peer->write(OpenRequestTaken());
      peer->disconnectFromServer();
      m_waiting << *files;
      open();
    };
    connect(peer, &QLocalSocket::readyRead, this, read);
    // A start made before this program served has sent its message already.
    if (peer->bytesAvailable() > 0) read();
  }
}

void SingleInstance::open() {
  if (!m_frame) return;
  // A dialog of the frame, or a load in its middle, holds the documents: the files wait their
  // turn after it, as a person's next command would.
  if (QApplication::activeModalWidget() || !m_frame->isEnabled()) {
    QTimer::singleShot(kRetryMs, this, &SingleInstance::open);
    return;
  }
  const QStringList files = std::exchange(m_waiting, {});
  for (const QString &file : files) m_frame->LoadNewDoc(file, false, false, QString());
  m_frame->setWindowState((m_frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  m_frame->raise();
  m_frame->activateWindow();
}

}  // namespace qv
