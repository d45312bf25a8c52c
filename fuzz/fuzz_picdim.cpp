// Picture headers from arbitrary bytes, in memory and through a file. Besides the sanitizers'
// checks, the harness counts heap allocations: reading from memory must make none, and reading a
// file none larger than the 64 KB header buffer.
#include <sanitizer/allocator_interface.h>

#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "html/picdim.h"

namespace {

struct Watch {
  bool on = false;
  std::size_t count = 0;
  std::size_t bytes = 0;
  std::size_t largest = 0;
};
// Per thread: libFuzzer's own watchdog thread allocates while a run is under way.
thread_local Watch g_watch;
std::size_t g_mostBytes = 0;  // over all runs, for the closing line
QString *g_file = nullptr;

void onMalloc(const volatile void *, std::size_t size) {
  if (!g_watch.on) return;
  ++g_watch.count;
  g_watch.bytes += size;
  if (size > g_watch.largest) g_watch.largest = size;
}
void onFree(const volatile void *) {}

void finish() {
  std::fprintf(stderr, "fuzz_picdim: most heap bytes in one file read: %zu\n", g_mostBytes);
  if (g_file) QFile::remove(*g_file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  // Memory-backed where there is such a folder: a million writes to disk take long.
  const QString folder =
      QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  g_file = new QString(folder + QStringLiteral("/fuzz_picdim_%1.bin").arg(static_cast<long long>(getpid())));
  std::atexit(finish);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  qv::cPicDim dim;
  g_watch = Watch{true};
  dim.ReadHeader(data, size);
  g_watch.on = false;
  if (g_watch.count != 0) {
    std::fprintf(stderr, "ReadHeader allocated %zu times\n", g_watch.count);
    std::abort();
  }
  const int memoryWidth = dim.Width();
  const int memoryType = dim.ImageType();

  {
    QFile f(*g_file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  g_watch = Watch{true};
  const bool read = dim.ReadImageInfo(*g_file);
  g_watch.on = false;
  if (g_watch.largest > qv::cPicDim::kHeaderSize || g_watch.bytes > qv::cPicDim::kHeaderSize + 4096) {
    std::fprintf(stderr, "ReadImageInfo allocated %zu bytes, the largest block %zu\n", g_watch.bytes,
                 g_watch.largest);
    std::abort();
  }
  if (g_watch.bytes > g_mostBytes) g_mostBytes = g_watch.bytes;
  // The file and the memory hold the same bytes, so they must read the same.
  if (!read || dim.Width() != memoryWidth || dim.ImageType() != memoryType) std::abort();
  return 0;
}
