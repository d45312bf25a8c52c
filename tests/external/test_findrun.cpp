// The rules of find in files that need no window: the folder list file, the tool's
// configuration, and where a double-clicked line of output points.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/fileio.h"
#include "external/ffpaths.h"
#include "external/findrun.h"

namespace {

using qv::SearchFolder;

// Four bytes, least significant first, as the folder list file stores its leading count.
QByteArray le32(qint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 4);
}
// Two bytes, least significant first, as used for each path's length and for its ticked flag.
QByteArray le16(quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 2);
}

// The leading number is 1 for two folders, so the count stored is one less than the number of
// folders. Each folder is a byte length, its UTF-8 bytes and a flag (0xFFFF when ticked, 0 when
// not). "/web/site" is 9 bytes; "/home/me/Übung" is 15 because Ü takes two bytes.
TEST(SearchFolders, AreWrittenAsTheirBytesSayAndReadBack) {
  const QVector<SearchFolder> folders{{QStringLiteral("/web/site"), true},
                                      {QStringLiteral("/home/me/Übung"), false}};
  const QByteArray bytes = qv::SearchFoldersBytes(folders);
  const QByteArray expected = le32(1) + le16(9) + "/web/site" + le16(0xFFFF) + le16(15) +
                              "/home/me/\xc3\x9c"
                              "bung" +
                              le16(0);
  EXPECT_EQ(bytes, expected);
  const qv::SearchFolderList read = qv::ParseSearchFolders(bytes);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.folders, folders);
}

// `good` is a well-formed list of one folder ("/a", ticked); each bad case differs from it in one
// way. A damaged result must also carry no folders at all, not the ones read before the fault.
TEST(SearchFolders, BytesThatLieGiveAnEmptyDamagedList) {
  const QByteArray good = le32(0) + le16(2) + "/a" + le16(0xFFFF);
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"too short for a count", QByteArray("\x01\x00", 2)},
      {"a count far beyond the bytes", le32(0x7FFFFFFE) + le16(2) + "/a" + le16(0)},
      {"a negative count", le32(-5)},
      {"a length beyond the end", le32(0) + le16(0xFFFF) + "/a" + le16(0)},
      {"no flag", le32(0) + le16(2) + "/a"},
      {"bytes left over", good + "x"},
      {"a NUL in a path", le32(0) + le16(3) + QByteArray("/\0a", 3) + le16(0)},
  };
  for (const auto &c : cases) {
    const qv::SearchFolderList read = qv::ParseSearchFolders(c.bytes);
    EXPECT_TRUE(read.damaged) << c.what;
    EXPECT_TRUE(read.folders.isEmpty()) << c.what;
  }
  EXPECT_FALSE(qv::ParseSearchFolders(good).damaged);
}

// A file that does not exist reads as an undamaged empty list, and writing an empty list removes
// the file instead of writing a count.
TEST(SearchFolders, TheFileExistsOnlyWhileTheListHoldsAFolder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ffpaths.dat"));
  EXPECT_FALSE(qv::ReadSearchFolders(path).damaged);
  qv::FileError error;
  ASSERT_TRUE(qv::WriteSearchFolders(path, {{QStringLiteral("/web"), true}}, &error));
  EXPECT_EQ(qv::ReadSearchFolders(path).folders.size(), 1);
  ASSERT_TRUE(qv::WriteSearchFolders(path, {}, &error));
  EXPECT_FALSE(QFile::exists(path));
}

// True is written as -1 for matchcase but as 1 for displines. The find text goes inside quotes
// with its own quotes left as they are. [files] writes its count before the entries, while [dirs]
// writes it after them.
TEST(FindConfig, HoldsTheRunInTheOrderTheToolReadsIt) {
  qv::FindRun run;
  run.findText = QStringLiteral(" <p class=\"x\"> ");
  run.matchCase = true;
  run.fileFilter = QStringLiteral("*.htm");
  run.idle = false;
  run.displayLines = true;
  run.projectFiles = {QStringLiteral("/web/a.htm")};
  // The second folder of three was unticked and is not passed.
  run.folders = {QStringLiteral("/web/one"), QStringLiteral("/web/three")};
  EXPECT_EQ(qv::FindConfigText(run), QByteArray("[main]\r\n"
                                                "findtext=\" <p class=\"x\"> \"\r\n"
                                                "matchcase=-1\r\n"
                                                "filefilter=\"*.htm\"\r\n"
                                                "idle=0\r\n"
                                                "displines=1\r\n"
                                                "[files]\r\n"
                                                "count=1\r\n"
                                                "1=\"/web/a.htm\"\r\n"
                                                "[dirs]\r\n"
                                                "1=\"/web/one\"\r\n"
                                                "2=\"/web/three\"\r\n"
                                                "count=2\r\n"));
  // Without project files the [files] section is left out completely, but [dirs] is always
  // written, with count=0 when there are no folders.
  run.projectFiles.clear();
  run.folders.clear();
  const QByteArray bare = qv::FindConfigText(run);
  EXPECT_FALSE(bare.contains("[files]"));
  EXPECT_TRUE(bare.endsWith("[dirs]\r\ncount=0\r\n"));
}

// A hit line is a file name followed by ": (line, column)". The `exists` callback decides which
// prefix is a real file, so a name that contains such a marker itself still resolves. Text after
// the marker is ignored.
TEST(HitLines, PointAtTheFileTheyNameAndTheLine) {
  const QSet<QString> files{QStringLiteral("/web/a.htm"), QStringLiteral("/web/odd: (1, 2) name.htm"),
                            QStringLiteral("/web/sp ace.htm")};
  const auto exists = [&](const QString &name) { return files.contains(name); };
  const struct {
    const char *line;
    const char *file;
    int number;
  } cases[] = {
      {"/web/a.htm: (12, 5)", "/web/a.htm", 12},
      {"/web/a.htm: (3, 1): <a href=\"b.htm: (9, 9)\">", "/web/a.htm", 3},
      // A name that holds a marker itself: the first marker names no file.
      {"/web/odd: (1, 2) name.htm: (7, 4): text", "/web/odd: (1, 2) name.htm", 7},
      {"/web/sp ace.htm: (2, 1)", "/web/sp ace.htm", 2},
      {"Search is Casesensitive.", nullptr, 0},
      {"Findtext is \"x: (1, 2)\".", nullptr, 0},
      {"/web/gone.htm: (4, 1)", nullptr, 0},
      {"/web/a.htm: (0, 1)", nullptr, 0},
      {"File \"/web/a.htm\" not fount.", nullptr, 0},
  };
  for (const auto &c : cases) {
    const std::optional<qv::HitPlace> hit = qv::ParseHitLine(QString::fromUtf8(c.line), exists);
    if (!c.file) {
      EXPECT_FALSE(hit.has_value()) << c.line;
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.line;
    EXPECT_EQ(hit->file, QString::fromUtf8(c.file)) << c.line;
    EXPECT_EQ(hit->line, c.number) << c.line;
  }
}

TEST(OutputRules, FindTheLineNumberBehindTheRulesText) {
  const struct {
    const char *rule;
    const char *line;
    int number;
  } cases[] = {
      {"Line %l", "error in LINE 42: missing tag", 42},
      {"(%l)", "page.htm(17) warning", 17},
      {":%l:", "page.htm:8: error", 8},
      {"line%l", "Line12 bad", 12},
      {"line%l", "line 3: boom", 3},
      {"line%l", "line  3: two blanks are not a number", 0},
      {"Line %l", "no number here", 0},
      {"Line %l", "line x", 0},
      {"no placeholder", "line 3", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::RuleLineNumber(QString::fromUtf8(c.line), QString::fromUtf8(c.rule)), c.number) << c.line;
}

}  // namespace
