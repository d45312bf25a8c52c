/*
 * Keeps recovery copies of unsaved documents in a folder of their own for each run, locked with
 * QLockFile. save and remove only queue the newest request per document in m_pending under
 * m_mutex. The worker thread started by the constructor takes one request at a time and writes or
 * deletes the file with the mutex released; flush waits on m_idle until the queue is empty and no
 * write is in progress. At start-up, leftBehind claims the folders of runs whose lock can be
 * taken; adopt, discard and releaseLeftBehind then settle their entries, and finish removes this
 * run's folder.
 */
#include "document/recoverystore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>

#include "core/errprotocol.h"
#include "core/fileio.h"

namespace qv {

namespace {

const QString kLockName = QStringLiteral("running");
const QString kEntryPattern = QStringLiteral("document-*.qvr");

void note(const QString &procedure, const QString &description) {
  noteInErrorProtocol(QStringLiteral("RecoveryStore"), procedure, description);
}

// Every run folder uses the same lock file name, so start and leftBehind judge whether a run is
// alive in the same way.
std::unique_ptr<QLockFile> runLock(const QString &folder) {
  auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
  // Only a process that is gone makes a lock stale: a long run is no reason.
  lock->setStaleLockTime(0);
  return lock;
}

std::optional<QByteArray> readWhole(const QString &path, QString *problem) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *problem = file.errorString();
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {
  m_worker = std::thread([this] { work(); });
}

RecoveryStore::~RecoveryStore() {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    // Set under the mutex so the worker's wait predicate cannot miss it between checking and
    // sleeping.
    m_stopping = true;
  }
  m_wake.notify_all();
  m_worker.join();
}

bool RecoveryStore::start() {
  if (started()) return true;
  // The process and the moment name the folder: a process number alone comes back after a
  // restart of the machine.
  const QString name = QStringLiteral("run-%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QDateTime::currentMSecsSinceEpoch());
  const QString folder = QDir(m_folder).filePath(name);
  if (!QDir().mkpath(folder)) {
    note(QStringLiteral("start"), QStringLiteral("Can't make the folder '") + folder + QStringLiteral("'."));
    return false;
  }
  std::unique_ptr<QLockFile> lock = runLock(folder);
  if (!lock->tryLock(0)) {
    note(QStringLiteral("start"), QStringLiteral("Can't lock the folder '") + folder + QStringLiteral("'."));
    return false;
  }
  // Kept only after both the folder and the lock succeed, so started() stays false when either
  // fails.
  m_lock = std::move(lock);
  m_runFolder = folder;
  return true;
}

int RecoveryStore::newDocument() { return ++m_nextDocument; }

QString RecoveryStore::entryPath(int document) const {
  return QDir(m_runFolder).filePath(QStringLiteral("document-%1.qvr").arg(document));
}

void RecoveryStore::save(int document, RecoveryEntry entry) {
  if (!started()) return;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    // A later save or remove for the same document replaces a request not yet written, so only the
    // newest reaches the disk.
    m_pending[document] = std::move(entry);
  }
  m_wake.notify_one();
}

void RecoveryStore::remove(int document) {
  if (!started()) return;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_pending[document] = std::nullopt;
  }
  m_wake.notify_one();
}

void RecoveryStore::flush() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Both conditions are needed: the queue is already empty while the worker still writes the last
  // entry it took.
  m_idle.wait(lock, [this] { return m_pending.empty() && !m_busy; });
}

void RecoveryStore::work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
    // Wakes for a stop or for work, but returns only once the queue is empty, so a stop still
    // writes everything queued.
    if (m_pending.empty()) return;  // stopping, and nothing is left to write
    auto first = m_pending.begin();
    const int document = first->first;
    const std::optional<RecoveryEntry> entry = std::move(first->second);
    m_pending.erase(first);
    // m_busy covers the write done outside the lock, so flush cannot return between the erase and
    // the end of the write.
    m_busy = true;
    lock.unlock();
    writeOne(document, entry);
    lock.lock();
    m_busy = false;
    // Only once the queue is drained; flush then wakes and rechecks its predicate.
    if (m_pending.empty()) m_idle.notify_all();
  }
}

void RecoveryStore::writeOne(int document, const std::optional<RecoveryEntry> &entry) {
  const QString path = entryPath(document);
  if (!entry) {
    QFile::remove(path);
    return;
  }
  FileError error;
  if (WriteFileAtomically(path, RecoveryFileBytes(*entry), &error)) return;
  // Once a run: a full disk would otherwise fill the protocol every few seconds.
  if (m_failureNoted) return;
  m_failureNoted = true;
  note(QStringLiteral("writeOne"),
       QStringLiteral("Can't write '") + path + QStringLiteral("': ") + error.description);
}

// A folder whose lock can be taken belongs to a run that is gone; its lock stays in m_claimed
// until releaseLeftBehind.
QList<RecoveryStore::LeftEntry> RecoveryStore::leftBehind() {
  QList<LeftEntry> found;
  const QFileInfoList runs = QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo &run : runs) {
    const QString folder = run.absoluteFilePath();
    if (folder == QFileInfo(m_runFolder).absoluteFilePath()) continue;
    if (std::any_of(m_claimed.begin(), m_claimed.end(), [&](const auto &c) { return c.first == folder; }))
      continue;
    std::unique_ptr<QLockFile> lock = runLock(folder);
    // A run that still holds its lock is alive: its entries are its own.
    if (!lock->tryLock(0)) continue;
    m_claimed.emplace_back(folder, std::move(lock));
    const QFileInfoList entries = QDir(folder).entryInfoList({kEntryPattern}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : entries) {
      QString problem;
      std::optional<RecoveryEntry> entry;
      qsizetype size = 0;
      if (const std::optional<QByteArray> bytes = readWhole(file.absoluteFilePath(), &problem)) {
        entry = ReadRecoveryFile(*bytes, &problem, true);
        // The header-only read drops the text, so its size is taken here as the bytes after the
        // header's blank line.
        size = bytes->size() - bytes->indexOf("\n\n") - 2;
      }
      if (!entry) {
        note(QStringLiteral("leftBehind"),
             QStringLiteral("Skipped '") + file.absoluteFilePath() + QStringLiteral("': ") + problem);
        continue;
      }
      found.append(LeftEntry{file.absoluteFilePath(), *entry, size});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const LeftEntry &a, const LeftEntry &b) { return a.entry.time < b.entry.time; });
  return found;
}

std::optional<RecoveryEntry> RecoveryStore::read(const QString &path) const {
  QString problem;
  std::optional<RecoveryEntry> entry;
  if (const std::optional<QByteArray> bytes = readWhole(path, &problem))
    entry = ReadRecoveryFile(*bytes, &problem);
  if (!entry)
    note(QStringLiteral("read"), QStringLiteral("Can't read '") + path + QStringLiteral("': ") + problem);
  return entry;
}

bool RecoveryStore::adopt(const QString &path, int document) {
  if (!started()) return false;
  const QString target = entryPath(document);
  // Nothing of this document may be on its way to the same name.
  flush();
  // QFile::rename does not overwrite an existing file, so the old entry goes first.
  QFile::remove(target);
  return QFile::rename(path, target);
}

bool RecoveryStore::discard(const QString &path) { return QFile::remove(path); }

void RecoveryStore::releaseLeftBehind() {
  for (auto &[folder, lock] : m_claimed) {
    // Counted before unlocking; a folder with no entries left (all adopted or discarded) is
    // removed together with its lock file.
    const bool empty = QDir(folder).entryList({kEntryPattern}, QDir::Files).isEmpty();
    lock->unlock();
    if (empty) QDir(folder).removeRecursively();
  }
  m_claimed.clear();
}

void RecoveryStore::finish() {
  // flush first, so no write lands in the folder after it is removed.
  flush();
  releaseLeftBehind();
  // Claimed folders are released even when this run never started.
  if (!started()) return;
  m_lock->unlock();
  m_lock.reset();
  QDir(m_runFolder).removeRecursively();
  m_runFolder.clear();
}

}  // namespace qv
