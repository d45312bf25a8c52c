#pragma once
#include <QList>
#include <QString>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "document/recoveryfile.h"

class QLockFile;

namespace qv {

// The copies of unsaved texts in the profile's "recovery/" folder. Each run of the program keeps
// its documents' entries in a folder of its own, locked while it runs; a folder whose run is gone
// (its lock names a process that no longer lives) holds what that run could not save, and the
// next start offers it. Entries are written on a worker thread, one at a time, atomically, so the
// user's typing never waits for the disk and a crash mid-write leaves the older copy whole.
class RecoveryStore {
 public:
  // An entry a run that did not end normally left behind: where it is and what its header says.
  struct LeftEntry {
    QString path;
    RecoveryEntry entry;  // without its text
    qsizetype size = 0;   // of the text, in bytes
  };

  // folder: the store's own folder ("recovery/" in the profile).
  explicit RecoveryStore(QString folder);
  // Writes what is still pending, then stops the worker; the entries stay.
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore &) = delete;
  RecoveryStore &operator=(const RecoveryStore &) = delete;

  // Makes this run's folder and takes its lock; false when it cannot, and nothing is kept then.
  bool start();
  bool started() const { return !m_runFolder.isEmpty(); }

  // A key for one document's entry, unique in this run.
  int newDocument();
  // The document's entry becomes this one: after a write still pending, or in its place.
  void save(int document, RecoveryEntry entry);
  // The document's entry goes (it was saved, or closed without saving).
  void remove(int document);
  // Returns once every write and removal asked for so far is done.
  void flush();
  // Where the document's entry is kept.
  QString entryPath(int document) const;

  // Entries of runs that ended without closing, oldest first. Their folders are claimed, so a
  // program started meanwhile does not offer them too, until releaseLeftBehind. A damaged entry
  // is left out with a note in the error protocol.
  QList<LeftEntry> leftBehind();
  // The whole entry at path, or nothing (a note in the error protocol) when it cannot be read.
  std::optional<RecoveryEntry> read(const QString &path) const;
  // A restored entry becomes the document's own, so it stays safe until the document is saved.
  bool adopt(const QString &path, int document);
  bool discard(const QString &path);
  // The entries kept are offered again at the next start; empty folders go.
  void releaseLeftBehind();

  // The normal end: waits for the worker and takes this run's folder away.
  void finish();

 private:
  void work();
  void writeOne(int document, const std::optional<RecoveryEntry> &entry);

  QString m_folder;
  QString m_runFolder;
  std::unique_ptr<QLockFile> m_lock;
  std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> m_claimed;
  int m_nextDocument = 0;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  // Per document: the newest entry to write, or nothing for a removal.
  std::map<int, std::optional<RecoveryEntry>> m_pending;
  bool m_busy = false;
  bool m_stopping = false;
  bool m_failureNoted = false;
  std::thread m_worker;
};

}  // namespace qv
