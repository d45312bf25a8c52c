// The recovery store: its file format, the worker that writes entries, and which runs' entries
// a start may offer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/apppaths.h"
#include "core/errprotocol.h"
#include "core/fileio.h"
#include "document/recoveryfile.h"
#include "document/recoverystore.h"

namespace {

using qv::RecoveryEntry;
using qv::RecoveryStore;
using qv::TextEncoding;

// The fixed UTC time includes milliseconds, so the round trip also checks that the time is kept to
// the millisecond.
RecoveryEntry entryOf(const QByteArray &text, const QString &name = QStringLiteral("/site/page.htm"),
                      bool untitled = false, TextEncoding encoding = TextEncoding::Utf8) {
  RecoveryEntry entry;
  entry.name = name;
  entry.untitled = untitled;
  entry.extension = QStringLiteral("htm");
  entry.encoding = encoding;
  entry.time = QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15, 250), Qt::UTC);
  entry.text = text;
  return entry;
}

void expectSame(const RecoveryEntry &a, const RecoveryEntry &b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.untitled, b.untitled);
  EXPECT_EQ(a.extension, b.extension);
  EXPECT_EQ(a.encoding, b.encoding);
  EXPECT_EQ(a.time, b.time);
  // The text is compared with `==` and only its first 80 bytes are printed, because the large case
  // would flood the output.
  EXPECT_TRUE(a.text == b.text) << a.text.left(80).toStdString();
}

// Keeps appending CRLF lines that each contain a two-byte UTF-8 character until the text reaches 3
// MiB.
QByteArray largeText() {
  QByteArray text;
  for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
    text += "<P>line " + QByteArray::number(i) + " caf\xC3\xA9</P>\r\n";
  return text;
}

// The cases are an empty untitled text, mixed line endings that must survive unchanged, non-ASCII
// text and name under a Windows-1252 label, header-like text with a name containing '=', '%', LF
// and CR, and the large text.
TEST(RecoveryFile, EveryTextAndNameComesBackExactly) {
  const struct {
    QByteArray text;
    QString name;
    bool untitled;
    TextEncoding encoding;
  } cases[] = {
      {QByteArray(), QStringLiteral("Unknown 1"), true, TextEncoding::Utf8},
      {"a\r\nb\rc\n\r\n\n\n", QStringLiteral("/site/crlf.htm"), false, TextEncoding::Utf8Bom},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
       QStringLiteral("/s/ä ö/x.htm"), false, TextEncoding::Windows1252},
      // A header-like text and a name with what the header uses itself.
      {"\n\nname=x\nlength=3\n", QStringLiteral("/a=b/%41\nline\r/p.htm"), false, TextEncoding::Utf8},
      {largeText(), QStringLiteral("Unknown 12"), true, TextEncoding::Utf8},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const RecoveryEntry written = entryOf(c.text, c.name, c.untitled, c.encoding);
    QString problem;
    // Each entry is written to bytes and parsed back. The problem string explains any failure.
    const std::optional<RecoveryEntry> read = qv::ReadRecoveryFile(qv::RecoveryFileBytes(written), &problem);
    ASSERT_TRUE(read) << problem.toStdString();
    expectSame(*read, written);
  }
}

TEST(RecoveryFile, DamagedFilesAreRefusedWithAReason) {
  const QByteArray good = qv::RecoveryFileBytes(entryOf("<P>text</P>\r\n"));
  QByteArray otherMagic = good;
  otherMagic[0] = 'q';
  QByteArray noTime = good;
  noTime.replace("time=", "tame=");
  QByteArray badLength = good;
  // "length=13" matches "<P>text</P>\r\n": 3 + 4 + 4 + 2 bytes.
  badLength.replace("length=13", "length=-1");
  QByteArray badUtf8 = good;
  // Every "text" gets a 0xFF byte, which is invalid in UTF-8.
  badUtf8.replace("text", "t\xFFxt");
  QByteArray badEncoding = good;
  badEncoding.replace("encoding=utf-8", "encoding=latin-9");
  // Each variant must be refused and must give a non-empty reason. They are: empty, the magic line
  // alone, one byte short, one byte extra, a changed first byte, a renamed time key, a negative
  // length, invalid UTF-8, an unknown encoding, and the header cut before its blank line.
  const QByteArray damaged[] = {QByteArray(),
                                "Quorvel recovery 1\n",
                                good.left(good.size() - 1),
                                good + "x",
                                otherMagic,
                                noTime,
                                badLength,
                                badUtf8,
                                badEncoding,
                                good.left(good.indexOf("\n\n"))};
  for (const QByteArray &bytes : damaged) {
    QString problem;
    EXPECT_FALSE(qv::ReadRecoveryFile(bytes, &problem)) << bytes.toStdString();
    EXPECT_FALSE(problem.isEmpty());
  }
}

// A profile of its own, with the error protocol in it.
class StoreTest : public ::testing::Test {
 protected:
  // Program and profile folders both point into the temporary folder, so the recovery folder and
  // the error protocol stay inside the test. `TearDown` restores the saved paths.
  void SetUp() override {
    m_saved = qv::appPaths();
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QLatin1Char('/');
    paths.profileDir = paths.programDir;
    qv::setAppPaths(paths);
  }
  void TearDown() override {
    // The hook is cleared so later tests write without it.
    qv::setBeforeReplaceHook(nullptr);
    qv::setAppPaths(m_saved);
  }

  QString folder() const { return m_dir.filePath(QStringLiteral("recovery")); }
  QByteArray read(const QString &path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QString protocol() const { return QString::fromUtf8(read(qv::errorProtocolFile(QStringLiteral(".ept")))); }
  // The folder of a run that ended without closing, as a crash leaves it: its lock names a
  // process that is gone (or a live one of another program), its entries are still there.
  QString deadRun(const QString &name, const QList<QByteArray> &entries, qint64 pid = 999999999,
                  const QString &program = QStringLiteral("quorvel")) {
    // The lock file "running" holds three lines: process number, program and host name. Entries
    // are named "document-N.qvr", counting from 1.
    const QString run = folder() + QLatin1Char('/') + name;
    QDir().mkpath(run);
    QFile lock(run + QStringLiteral("/running"));
    EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    for (int i = 0; i < entries.size(); ++i) {
      QFile f(run + QStringLiteral("/document-%1.qvr").arg(i + 1));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(entries.at(i));
    }
    return run;
  }
  static QStringList names(const QList<RecoveryStore::LeftEntry> &found) {
    QStringList list;
    for (const RecoveryStore::LeftEntry &e : found) list << e.entry.name;
    return list;
  }

  QTemporaryDir m_dir;
  qv::AppPaths m_saved;
};

TEST_F(StoreTest, EntriesAreWrittenReplacedAndRemoved) {
  // `save` hands entries to the worker, and `flush` waits until they are on disk, so the file is
  // readable right after it.
  RecoveryStore store(folder());
  ASSERT_TRUE(store.start());
  const int page = store.newDocument();
  const int other = store.newDocument();
  store.save(page, entryOf("first"));
  store.save(other, entryOf("other", QStringLiteral("Unknown 2"), true));
  store.flush();
  ASSERT_TRUE(qv::ReadRecoveryFile(read(store.entryPath(page)), nullptr));
  EXPECT_EQ(qv::ReadRecoveryFile(read(store.entryPath(page)), nullptr)->text, QByteArray("first"));

  store.save(page, entryOf("second\r\n"));
  store.remove(other);
  store.flush();
  EXPECT_EQ(qv::ReadRecoveryFile(read(store.entryPath(page)), nullptr)->text, QByteArray("second\r\n"));
  EXPECT_FALSE(QFile::exists(store.entryPath(other)));

  // The normal end leaves nothing behind.
  store.finish();
  EXPECT_TRUE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(StoreTest, ANewerTextSupersedesOneThatWaitsAndNoTwoWritesOverlap) {
  RecoveryStore store(folder());
  ASSERT_TRUE(store.start());
  const int doc = store.newDocument();
  // The first write is held at the disk while newer texts arrive.
  std::mutex mutex;
  std::condition_variable cv;
  bool release = false;
  std::atomic<int> writes{0}, inside{0}, overlaps{0};
  // The hook counts every write. It records an overlap when a write enters while another is still
  // inside, and it holds the first write until released.
  qv::setBeforeReplaceHook([&](const QString &) {
    if (inside.fetch_add(1) > 0) ++overlaps;
    if (writes.fetch_add(1) == 0) {
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait(lock, [&] { return release; });
    }
    inside.fetch_sub(1);
    return true;
  });
  store.save(doc, entryOf("one"));
  while (writes.load() == 0) std::this_thread::yield();
  // Nineteen newer texts queue up. Each replaces the one waiting, so only "text 20" follows:
  // exactly two writes in total.
  for (int i = 2; i <= 20; ++i) store.save(doc, entryOf("text " + QByteArray::number(i)));
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  cv.notify_all();
  store.flush();
  EXPECT_EQ(writes.load(), 2);
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(qv::ReadRecoveryFile(read(store.entryPath(doc)), nullptr)->text, QByteArray("text 20"));
}

TEST_F(StoreTest, OnlyRunsThatAreGoneAreOfferedAndEachToOneProgram) {
  // A program still running keeps its entries to itself.
  RecoveryStore running(folder());
  ASSERT_TRUE(running.start());
  running.save(running.newDocument(), entryOf("alive"));
  running.flush();
  deadRun(QStringLiteral("run-crashed"), {qv::RecoveryFileBytes(entryOf("lost", QStringLiteral("/a.htm")))});
  // A process number that came back for another program does not keep a crashed run alive.
  deadRun(QStringLiteral("run-reused"), {qv::RecoveryFileBytes(entryOf("reused", QStringLiteral("/b.htm")))},
          1, QStringLiteral("/usr/bin/quorvel-that-was"));

  RecoveryStore second(folder());
  ASSERT_TRUE(second.start());
  const QList<RecoveryStore::LeftEntry> found = second.leftBehind();
  EXPECT_EQ(names(found), (QStringList{QStringLiteral("/a.htm"), QStringLiteral("/b.htm")}));
  ASSERT_EQ(found.size(), 2);
  // The size 4 is the length of "lost". The text itself loads only through `read()`.
  EXPECT_EQ(found.front().size, 4);
  EXPECT_TRUE(found.front().entry.text.isEmpty());  // the listing reads headers only
  EXPECT_EQ(second.read(found.front().path)->text, QByteArray("lost"));

  // While the second program shows them, a third one started meanwhile does not.
  RecoveryStore third(folder());
  ASSERT_TRUE(third.start());
  EXPECT_TRUE(third.leftBehind().isEmpty());

  // Restored: the entry becomes the second program's own; discarded: it goes. What is left is
  // offered again once the second program lets go.
  const int doc = second.newDocument();
  // `adopt` turns the entry into the second store's entry for `doc`.
  EXPECT_TRUE(second.adopt(found.front().path, doc));
  EXPECT_EQ(second.read(second.entryPath(doc))->text, QByteArray("lost"));
  // Releasing removes the now empty crashed run and hands the remaining "/b.htm" back to other
  // programs.
  second.releaseLeftBehind();
  EXPECT_FALSE(QDir(folder() + QStringLiteral("/run-crashed")).exists());
  EXPECT_EQ(names(third.leftBehind()), QStringList{QStringLiteral("/b.htm")});
  // Once its last entry is discarded, the reused run's folder is removed on release.
  EXPECT_TRUE(third.discard(found.back().path));
  third.releaseLeftBehind();
  EXPECT_FALSE(QDir(folder() + QStringLiteral("/run-reused")).exists());
}

TEST_F(StoreTest, ADamagedEntryIsSkippedWithANoteAndTheOthersAreOffered) {
  const QByteArray good = qv::RecoveryFileBytes(entryOf("kept", QStringLiteral("/good.htm")));
  // Entry 1 is missing its last two bytes. Entry 2 is nine bytes of garbage; the explicit length
  // keeps the bytes after its leading NUL. Entry 3 is intact.
  deadRun(QStringLiteral("run-old"), {good.left(good.size() - 2), QByteArray("\x00\x01garbage", 9), good});
  RecoveryStore store(folder());
  ASSERT_TRUE(store.start());
  EXPECT_EQ(names(store.leftBehind()), QStringList{QStringLiteral("/good.htm")});
  const QString note = protocol();
  // Only the damaged files 1 and 2 are noted in the error protocol.
  EXPECT_TRUE(note.contains(QStringLiteral("document-1.qvr"))) << note.toStdString();
  EXPECT_TRUE(note.contains(QStringLiteral("document-2.qvr")));
  EXPECT_FALSE(note.contains(QStringLiteral("document-3.qvr")));
}

}  // namespace
