#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include "core/ini.h"

using qv::GetINIString;
using qv::WriteINI;

namespace {

QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray fixture(const char *name) { return readBytes(QStringLiteral(QV_TEST_DATA_DIR "ini/") + name); }

mode_t modeOf(const QString &path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  return st.st_mode & 07777;
}

// Root passes every permission check, so a read-only folder only stops writes once the file
// system user id is an ordinary one; the folders used must be open to that user.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : m_wasRoot(::geteuid() == 0) {
    if (m_wasRoot) ::setfsuid(65534);
  }
  ~AsOrdinaryUser() {
    if (m_wasRoot) ::setfsuid(0);
  }
  bool active() const { return !m_wasRoot || ::setfsuid(static_cast<uid_t>(-1)) == 65534; }

 private:
  bool m_wasRoot;
};

// Gives each test a fresh folder of its own for the files it reads and writes.
class IniTest : public ::testing::Test {
 protected:
  QString path(const QString &name) const { return m_dir.filePath(name); }
  QStringList entries() const {
    return QDir(m_dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
  }

  QTemporaryDir m_dir;
};

const QString kDefault = QStringLiteral("<default>");

TEST_F(IniTest, ReadsValuesByTheFileRules) {
  const QString file = path("mixed.ini");
  writeBytes(file, fixture("mixed.ini"));
  struct Case {
    const char *section, *key;
    QString expected;
  } cases[] = {
      {"Settings", "SofortTags", "1"},
      {"SETTINGS", "soforttags", "1"},            // names match without regard to case
      {"Allg", "Start", "0"},                     // section spelt "allg", key "start"; first of two
      {"Settings", "OutputHeight", "1700"},       // blanks round key and value trimmed
      {" Settings ", "\tOutputHeight ", "1700"},  // and round the names asked for
      {"Allg", "DefaultDoc", "blank.htm"},        // tabs count as blanks
      {"Settings", "CboLines", ""},               // present but empty: not the default
      {"Settings", "FooterOpt", kDefault},        // only in a second [Settings]
      {"Settings", "Missing", kDefault},          // missing key
      {"Nowhere", "Start", kDefault},             // missing section
      {"", "orphan", kDefault},                   // key above every section belongs to none
      {"Settings", "orphan", kDefault},           //
      {"Allg", "NoEquals line", kDefault},        // a line without "=" holds no key
      {"Allg", "MaxRecent", kDefault},            // commented out
      {"Allg", ";MaxRecent", kDefault},           //
      {"Allg", "Junk", QStringLiteral(u"\uFFFD\uFFFD bytes")},  // undecodable bytes
      {"Unknown Section", "Mixed", QString::fromUtf8("Ab\0c", 4)},
      {"Recent", "0", "/home/ann/site/index.html"},  // last line without a line end
      {"Settings", "", kDefault},                    // no name, no key
  };
  for (const Case &c : cases) {
    EXPECT_EQ(GetINIString(file, c.section, c.key, kDefault), c.expected) << c.section << "/" << c.key;
    // The whole file read at once follows the same rules.
    EXPECT_EQ(qv::IniValues(file).value(c.section, c.key, kDefault), c.expected) << c.section << "/" << c.key;
  }
}

TEST_F(IniTest, ReadsEdgeCasesOfLineShapes) {
  const QString file = path("shapes.ini");
  struct Case {
    const char *content;
    QString section, key, expected;
  } cases[] = {
      {"[A]\nk=a=b=c\n", "A", "k", "a=b=c"},  // the first "=" splits
      {"[A] ; note\nk=1\n", "A", "k", "1"},   // text after "]" is ignored
      {"[A\nk=1\n", "A", "k", kDefault},      // no "]": not a section
      {"[A]\n[A\nk=1\n", "A", "k", "1"},      // ... and does not end one
      {"  [ A ]  \r\n k = 1 \r\n", "A", "k", "1"},
      {"[]\nk=empty\n", "", "k", "empty"},
      {"[A]\n=v\nk=1\n", "A", "k", "1"},
      {"[A]\r\nk=1\r\r\n", "A", "k", "1\r"},  // only the CR before LF is a line end
      {"[\xC3\x84rger]\nSCHL\xC3\x9C"
       "SSEL=\xE2\x82\xAC\n",
       "\xC3\xA4RGER", "schl\xC3\xBCssel", QStringLiteral(u"\u20AC")},  // case folding beyond ASCII
      {"[A]\nk\n", "A", "k", kDefault},
      {"\xEF\xBB\xBF[A]\n[\xEF\xBB\xBF\x42]\nk=\xEF\xBB\xBFv\n", QStringLiteral(u"\uFEFFB"), "k",
       QStringLiteral(u"\uFEFFv")},  // U+FEFF is text anywhere but at the start of the file
      {"\xEF\xBB\xBF[A]\n[\xEF\xBB\xBF\x42]\nk=1\n", "B", "k", kDefault},
  };
  for (const Case &c : cases) {
    writeBytes(file, c.content);
    EXPECT_EQ(GetINIString(file, c.section, c.key, kDefault), c.expected) << c.content;
    EXPECT_EQ(qv::IniValues(file).value(c.section, c.key, kDefault), c.expected) << c.content;
  }
}

TEST_F(IniTest, ReadsLongValuesWholeAndCutsValueAndDefaultOnlyAfter32767Characters) {
  const QString file = path("long.ini");
  // A deep path of several hundred characters reads back whole.
  const QString longPath =
      QStringLiteral("/home/ann/") + QStringLiteral("site-folder/").repeated(40) + "index.htm";
  ASSERT_GT(longPath.size(), 300);
  EXPECT_TRUE(WriteINI(file, "Recent", "0", longPath));
  EXPECT_EQ(GetINIString(file, "Recent", "0", ""), longPath);
  EXPECT_EQ(GetINIString(file, "Recent", "missing", longPath), longPath);

  const QString tooLong = QString(32767 + 50, u'x');
  writeBytes(file, "[A]\nk=" + tooLong.toUtf8() + "\n");
  EXPECT_EQ(GetINIString(file, "A", "k", ""), QString(32767, u'x'));
  EXPECT_EQ(GetINIString(file, "A", "missing", tooLong), QString(32767, u'x'));
  EXPECT_EQ(GetINIString(path("absent.ini"), "A", "k", tooLong), QString(32767, u'x'));

  const QString exact = QString(32767, u'y');
  writeBytes(file, "[A]\nk=" + exact.toUtf8() + "\n");
  EXPECT_EQ(GetINIString(file, "A", "k", ""), exact);

  // A character outside the basic plane is one character and is never split in two.
  const QString clef = QStringLiteral(u"\U0001D11E");
  writeBytes(file, "[A]\nk=" + QString(32766, u'z').toUtf8() + clef.repeated(3).toUtf8() + "\n");
  EXPECT_EQ(GetINIString(file, "A", "k", ""), QString(32766, u'z') + clef);
}

TEST_F(IniTest, ReadingAMissingFileCreatesNothing) {
  EXPECT_EQ(GetINIString(path("qvop.ini"), "Allg", "Start", "0"), "0");
  EXPECT_EQ(GetINIString(path("sub/qvop.ini"), "Allg", "Start", "3"), "3");
  EXPECT_EQ(GetINIString(m_dir.path(), "Allg", "Start", "3"), "3");  // a folder is no file
  EXPECT_TRUE(entries().isEmpty());
}

// Each write must change exactly one spot of the file: the expected bytes are the fixture with
// `from` replaced by `to`, every other byte untouched.
TEST_F(IniTest, WritesInPlaceAndKeepsEveryOtherByte) {
  const QByteArray original = fixture("mixed.ini");
  ASSERT_FALSE(original.isEmpty());
  struct Case {
    const char *section, *key, *value;
    QByteArray from, to;
  } cases[] = {
      {"Allg", "START", "4", "start = 0\n", "start = 4\n"},  // keeps the file's spelling and spacing
      {"Allg", "Start", "0", "start = 0\n", "start = 0\n"},  // same value: file untouched
      {"Settings", "OutputHeight", "2000", "  OutputHeight =  1700  \r\n", "  OutputHeight =  2000\r\n"},
      {"Settings", "CboLines", "25", "CboLines=\r\n", "CboLines=25\r\n"},
      {"Settings", "SofortTags", "", "SofortTags=1\r\n", "SofortTags=\r\n"},  // empty is not removal
      {"Allg", "Junk", "ok", "Junk=\xff\xfe bytes\n", "Junk=ok\n"},
      {"Unknown Section", "Mixed", "v", QByteArray("Mixed=Ab\0c\r\n", 12), "Mixed=v\r\n"},
      // A new key goes after the section's last key line, into the first section of the name.
      {"Settings", "FooterOpt", "1", "CboLines=\r\n", "CboLines=\r\nFooterOpt=1\r\n"},
      {"Allg", "MaxRecent", "5", "bytes\n", "bytes\nMaxRecent=5\r\n"},
      {"Recent", "1", "/b.htm", "index.html", "index.html\r\n1=/b.htm\r\n"},
      {"Windows", "MainLeft", "1000", "index.html", "index.html\r\n[Windows]\r\nMainLeft=1000\r\n"},
      {"Pers", "Name", "J\xC3\xB6rg \xE2\x82\xAC", "index.html",
       "index.html\r\n[Pers]\r\nName=J\xC3\xB6rg \xE2\x82\xAC\r\n"},
  };
  const QString file = path("qvop.ini");
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    ASSERT_EQ(original.count(c.from), 1) << "fixture must hold the spot once";
    QByteArray expected = original;
    expected.replace(c.from, c.to);
    writeBytes(file, original);
    EXPECT_TRUE(WriteINI(file, c.section, c.key, QString::fromUtf8(c.value)));
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_EQ(GetINIString(file, c.section, c.key, kDefault), QString::fromUtf8(c.value));
  }
}

TEST_F(IniTest, CreatesFileAndSectionsWithCrLf) {
  const QString file = path("new.ini");
  EXPECT_TRUE(WriteINI(file, "Allg", "Start", "3"));
  EXPECT_TRUE(WriteINI(file, "Recent", "0", "/a.htm"));
  EXPECT_TRUE(WriteINI(file, "allg", "MaxRecent", "19"));
  EXPECT_TRUE(WriteINI(file, "Allg", "start", "4"));
  EXPECT_EQ(readBytes(file), "[Allg]\r\nStart=4\r\nMaxRecent=19\r\n[Recent]\r\n0=/a.htm\r\n");
  EXPECT_EQ(entries(), QStringList{"new.ini"});  // no temporary file left behind
}

TEST_F(IniTest, DuplicatesAreLeftAloneAndTheFirstIsWritten) {
  const QString file = path("dup.ini");
  writeBytes(file, "[A]\nk=1\nk=2\n[a]\nj=3\n");
  EXPECT_TRUE(WriteINI(file, "A", "K", "9"));
  EXPECT_TRUE(WriteINI(file, "A", "j", "8"));
  EXPECT_EQ(readBytes(file), "[A]\nk=9\nk=2\nj=8\r\n[a]\nj=3\n");
  EXPECT_EQ(GetINIString(file, "a", "j", ""), "8");
}

TEST_F(IniTest, RewritingTheSameValueLeavesTheFileAlone) {
  const QString file = path("same.ini");
  writeBytes(file, "[A]\nk =  1\n");
  for (const char *value : {"\tpadded ", "plain", ""}) {
    ASSERT_TRUE(WriteINI(file, "A", "k", value));
    const QByteArray once = readBytes(file);
    ASSERT_TRUE(WriteINI(file, "A", "k", value));
    EXPECT_EQ(readBytes(file), once) << value;
    EXPECT_EQ(GetINIString(file, "A", "k", kDefault), QString(value).trimmed());
  }
}

TEST_F(IniTest, RefusesWhatCouldNotBeReadBack) {
  const QString file = path("qvop.ini");
  const QByteArray original = "[A]\r\nk=1\r\n";
  struct Case {
    QString section, key, value;
  } cases[] = {
      {"A", "k", "two\r\nlines"},
      {"A", "k", "x\n[B]\nevil=1"},
      {"A", "k", "cr\ronly"},
      {"A", "k=x", "1"},
      {"A", "", "1"},
      {"A", " \t", "1"},
      {"A", ";k", "1"},
      {"A", "[k]", "1"},
      {"A]", "k", "1"},
      {"A\nB", "k", "1"},
      {"A", "k\n", "1"},
  };
  for (const Case &c : cases) {
    writeBytes(file, original);
    EXPECT_FALSE(WriteINI(file, c.section, c.key, c.value)) << qPrintable(c.section + "/" + c.key);
    EXPECT_EQ(readBytes(file), original);
  }
}

TEST_F(IniTest, WritesNothingWhereTheFolderIsMissing) {
  EXPECT_FALSE(WriteINI(path("nofolder/qvop.ini"), "Allg", "Start", "1"));
  EXPECT_FALSE(WriteINI(path("a/b/qvop.ini"), "Allg", "Start", "1"));
  EXPECT_FALSE(WriteINI(m_dir.path(), "Allg", "Start", "1"));  // the path is the folder itself
  EXPECT_FALSE(WriteINI("", "Allg", "Start", "1"));
  EXPECT_EQ(GetINIString("", "Allg", "Start", "2"), "2");
  EXPECT_TRUE(entries().isEmpty());
}

TEST_F(IniTest, WritesThroughASymbolicLink) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("real"));
  const QString target = path("real/qvop.ini");
  const QString link = path("qvop.ini");
  writeBytes(target, "[A]\r\nk=1\r\n");
  ASSERT_TRUE(QFile::link("real/qvop.ini", link));

  EXPECT_TRUE(WriteINI(link, "A", "k", "2"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readBytes(target), "[A]\r\nk=2\r\n");
  EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"qvop.ini"});

  // A link whose file is not there yet creates the file, not a replacement for the link.
  const QString dangling = path("later.ini");
  ASSERT_TRUE(QFile::link("real/later.ini", dangling));
  EXPECT_TRUE(WriteINI(dangling, "A", "k", "3"));
  EXPECT_TRUE(QFileInfo(dangling).isSymLink());
  EXPECT_EQ(GetINIString(path("real/later.ini"), "A", "k", ""), "3");
}

TEST_F(IniTest, KeepsTheFilePermissions) {
  const QString file = path("qvop.ini");
  for (mode_t mode : {0600, 0640, 0664, 0444}) {
    writeBytes(file, "[A]\nk=1\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    const bool ordinary = ::geteuid() != 0;
    const bool ok = WriteINI(file, "A", "k", "2");
    if (ordinary && mode == 0444) {
      EXPECT_FALSE(ok);  // a read-only file stays as it was for anyone but root
      EXPECT_EQ(readBytes(file), "[A]\nk=1\n");
    } else {
      EXPECT_TRUE(ok);
      EXPECT_EQ(readBytes(file), "[A]\nk=2\n");
    }
    EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
  }
}

// A write that fails halfway (here: past the file size limit, as on a full disk) must leave the
// old file whole and no temporary file behind.
TEST_F(IniTest, FailedWriteLeavesTheOldFileWhole) {
  const QString file = path("qvop.ini");
  const QByteArray original = "[A]\r\nk=1\r\n";
  writeBytes(file, original);

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 64;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = WriteINI(file, "A", "k", QString(200, u'v'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(readBytes(file), original);
  EXPECT_EQ(entries(), QStringList{"qvop.ini"});
}

// Without a temporary file beside it the file is written directly, and the caller hears that the
// write was not the safe kind; a file that cannot be written at all stays as it was.
TEST_F(IniTest, ReadOnlyFolderFallsBackToADirectWrite) {
  ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("ro"));
  const QString writable = path("ro/writable.ini");
  const QString locked = path("ro/locked.ini");
  const QByteArray original = "; keep\r\n[A]\r\nk=1\r\n";
  writeBytes(writable, original);
  writeBytes(locked, original);
  ASSERT_EQ(::chmod(QFile::encodeName(writable).constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path("ro")).constData(), 0555), 0);

  bool wroteWritable = false, wroteLocked = false, wroteNew = false;
  {
    AsOrdinaryUser user;
    if (!user.active()) GTEST_SKIP() << "cannot drop root's file access here";
    wroteWritable = WriteINI(writable, "A", "k", "2");
    wroteLocked = WriteINI(locked, "A", "k", "2");
    wroteNew = WriteINI(path("ro/new.ini"), "A", "k", "2");
  }
  ::chmod(QFile::encodeName(path("ro")).constData(), 0755);

  EXPECT_FALSE(wroteWritable);
  EXPECT_EQ(readBytes(writable), "; keep\r\n[A]\r\nk=2\r\n");
  EXPECT_FALSE(wroteLocked);
  EXPECT_EQ(readBytes(locked), original);
  EXPECT_FALSE(wroteNew);
  EXPECT_EQ(QDir(path("ro")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"locked.ini", "writable.ini"}));
}

// A name with no room left for a temporary name beside it: whichever way the write goes, the
// caller hears of it and the file is one whole version, never a mix or a stub.
TEST_F(IniTest, NoRoomForATemporaryNameKeepsTheFileWhole) {
  const QString file = path(QString(250, u'n') + ".ini");
  const QByteArray original = "[A]\r\nk=1\r\n";
  writeBytes(file, original);
  EXPECT_FALSE(WriteINI(file, "A", "k", "2"));
  const QByteArray after = readBytes(file);
  EXPECT_TRUE(after == original || after == "[A]\r\nk=2\r\n") << after.constData();
  EXPECT_EQ(entries().size(), 1);
}

TEST_F(IniTest, SurvivesJunkInput) {
  const QString file = path("junk.ini");
  QByteArray junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
  const QByteArray inputs[] = {
      junk,           QByteArray("\0\0[A]\0\n\0k\0=\0v\n", 14), QByteArray(1000, '['), QByteArray(1000, '='),
      "\xEF\xBB\xBF", "[A]\n" + QByteArray(100000, '\n'),       "[A]\nk=\xC3",
  };
  for (const QByteArray &input : inputs) {
    writeBytes(file, input);
    GetINIString(file, "A", "k", "d");
    ASSERT_TRUE(WriteINI(file, "A", "k", "value"));
    EXPECT_EQ(GetINIString(file, "A", "k", "d"), "value");
  }
}

TEST_F(IniTest, HugeValueReadsAsItsFirst32767Characters) {
  const QString file = path("huge.ini");
  QByteArray content = "[Before]\nx=1\n[A]\nk=";
  content += QByteArray(10 * 1024 * 1024, 'h');
  content += "\nafter=2\n";
  writeBytes(file, content);
  EXPECT_EQ(GetINIString(file, "A", "k", ""), QString(32767, u'h'));
  EXPECT_EQ(GetINIString(file, "A", "after", ""), "2");
  EXPECT_TRUE(WriteINI(file, "A", "after", "3"));
  EXPECT_EQ(readBytes(file).size(), content.size());
  EXPECT_EQ(GetINIString(file, "A", "after", ""), "3");
}

TEST_F(IniTest, RoundTripsValues) {
  const QString file = path("rt.ini");
  const QString values[] = {
      "",
      "0",
      "-1",
      "&H8000000F",
      "C:\\Programme\\x.exe",
      "a = b",
      "[not a section]",
      ";not a comment",
      QStringLiteral(u"\u00C4\u00D6\u00DC \u65E5\u672C \U0001F600"),
      QString::fromUtf8("nul\0inside", 10),
      "\"quoted\"",
  };
  for (const QString &v : values) {
    ASSERT_TRUE(WriteINI(file, "Values", "v", v));
    EXPECT_EQ(GetINIString(file, "Values", "v", kDefault), v);
  }
}

}  // namespace
