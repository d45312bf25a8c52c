// What looking for a running program adds to a start of the program: the first start of a
// session (no socket), and a start after a program that was killed (a socket nobody listens on).
// Each includes finding the runtime folder, naming the socket, the turn lock and, as the
// program then does, listening.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/launch.h"
#include "mainwindow/startup/singleinstance.h"

namespace {

// A socket file with nobody behind it, as a killed program leaves it.
void leaveDeadSocket(const QString &path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::copy(name.begin(), name.end(), address.sun_path);
  ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
  ::close(fd);
}

void BM_ClaimWhenNoProgramRuns(benchmark::State &state) {
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  const bool stale = state.range(0) != 0;
  const QString program = QStringLiteral("/usr/lib/quorvel/");
  const QString socket = qv::SingleInstance::forProgram(program)->socketPath();
  for (auto _ : state) {
    if (stale) {
      state.PauseTiming();
      leaveDeadSocket(socket);
      state.ResumeTiming();
    }
    const std::unique_ptr<qv::SingleInstance> instance = qv::SingleInstance::forProgram(program);
    benchmark::DoNotOptimize(instance->claim(qv::FilesToHandOver(QStringLiteral("index.htm"))));
  }
}
BENCHMARK(BM_ClaimWhenNoProgramRuns)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"dead_socket"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
