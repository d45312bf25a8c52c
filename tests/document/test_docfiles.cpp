/*
 * Checks how documents meet files: the extension table that picks colouring and help type, reading
 * a page's title, detecting encodings and converting both ways without loss, finding line ends
 * across pieces of a file, saving safely when things go wrong, backups, reading in pieces, and the
 * edit log. Tests that need the entity table copy the program's data file into a temporary program
 * folder and reset the shared table before and after each test, so every test loads the table from
 * that copy. Save tests work in their own temporary folder and use SaveFault to cause each kind of
 * failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "core/fileio.h"
#include "document/docrules.h"
#include "document/editlog.h"
#include "document/filebytes.h"
#include "document/filetype.h"
#include "document/lineends.h"
#include "document/textcodec.h"
#include "html/entitytable.h"

namespace {

using qv::TextEncoding;

using qvtest::readAll;
using qvtest::writeAll;

// QV_TEST_DATA_DIR is a string literal pasted together with "document/" by the preprocessor, so it
// has to end with a separator.
QString fixture(const char *name) {
  return QStringLiteral(QV_TEST_DATA_DIR "document/") + QLatin1String(name);
}

// Extensions match in any letter case. An empty extension, or an unknown one such as html5, falls
// back to mode 8 and help type 12, and cgi gives kKeepMode instead of a mode of its own.
TEST(FileTypeTable, ExtensionChoosesColouringAndHelpType) {
  const struct {
    const char *extension;
    int mode;
    int helpType;
  } cases[] = {
      {"HTM", 0, 0},  {"shtml", 0, 0}, {"asp", 0, 1}, {"XSL", 1, 2},
      {"css", 7, 3},  {"java", 2, 4},  {"js", 2, 5},  {"cgi", qv::kKeepMode, 6},
      {"dob", 3, 7},  {"vbs", 3, 8},   {"hxx", 4, 9}, {"~dfm", 5, 10},
      {"sql", 6, 11}, {"txt", 8, 12},  {"", 8, 12},   {"html5", 8, 12},
  };
  for (const auto &c : cases) {
    const qv::FileType type = qv::FileTypeOf(QString::fromLatin1(c.extension));
    EXPECT_EQ(type.mode, c.mode) << c.extension;
    EXPECT_EQ(type.helpType, c.helpType) << c.extension;
  }
  // ModeLanguage names a language for modes 0 to 6 and gives an empty text for modes 7 to 9.
  const char *languages[] = {"HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL", "", "", ""};
  for (int mode = 0; mode < 10; ++mode)
    EXPECT_EQ(qv::ModeLanguage(qv::DocMode(mode)), QLatin1String(languages[mode])) << mode;
}

// The entity table comes from the program's own data.
class WithEntityTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = qv::appPaths();
    // The config folder has to exist before the copy, since QFile::copy does not create folders.
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/SpecChar.txt"),
                m_dir.path() + "/config/SpecChar.txt");
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QLatin1Char('/');
    paths.profileDir = paths.programDir;
    paths.iniFile = paths.programDir + QStringLiteral("qvop.ini");
    qv::setAppPaths(paths);
    // The reset comes after the paths change, so the shared table is loaded from the copied file.
    // TearDown resets it again so later tests do not see a table built from a folder that is about
    // to be deleted.
    qv::EntityTable::resetShared();
  }
  void TearDown() override {
    qv::setAppPaths(m_saved);
    qv::EntityTable::resetShared();
  }
  QTemporaryDir m_dir;
  qv::AppPaths m_saved;
};

// Only the first complete title counts. Line breaks inside it are removed rather than turned into
// spaces, a title that is never closed gives an empty result, and a stray closing tag before the
// opening one is skipped.
TEST_F(WithEntityTable, DocTitleIsTheFirstTitleTrimmedWithEntitiesDecoded) {
  const struct {
    const char *text;
    const char *title;
  } cases[] = {
      {"<html><body>no title</body></html>", ""},
      {"<HEAD><TITLE>  Tom &amp; Jerry </TITLE></HEAD>", "Tom & Jerry"},
      {"<title>One\r\nLine</title><title>second</title>", "OneLine"},
      {"<title>never closed", ""},
      {"</title><title>after</title>", "after"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::DocTitleOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.title)) << c.text;
}

TEST(DocumentRules, PositionTextCountsFromOne) {
  EXPECT_EQ(qv::PosText(0, 1, 0), QStringLiteral("Pos: Ln 1 (1), Col 1"));
}

TEST(TextCodec, FilesComeBackByteForByte) {
  const struct {
    const char *file;
    TextEncoding encoding;
  } cases[] = {
      {"utf8-bom.htm", TextEncoding::Utf8Bom},      {"cp1252-umlauts.htm", TextEncoding::Windows1252},
      {"lf-only.htm", TextEncoding::Utf8},          {"mixed-ends.txt", TextEncoding::Utf8},
      {"all-bytes.txt", TextEncoding::Windows1252},
  };
  // Each sample must decode to valid UTF-8 for the editor and encode back to exactly the original
  // bytes with the encoding that was detected.
  for (const auto &c : cases) {
    const QByteArray original = readAll(fixture(c.file));
    ASSERT_FALSE(original.isEmpty()) << c.file;
    // The variable starts as Utf8, so the Windows-1252 and BOM cases fail if detection never
    // writes to it.
    TextEncoding found = TextEncoding::Utf8;
    const QByteArray editor = qv::FileBytesToEditor(original, &found);
    EXPECT_EQ(found, c.encoding) << c.file;
    EXPECT_TRUE(qv::IsValidUtf8(editor.constData(), editor.size())) << c.file;
    QByteArray back;
    ASSERT_TRUE(qv::EditorBytesToFile(editor, found, &back)) << c.file;
    EXPECT_EQ(back, original) << c.file;
  }
}

TEST(TextCodec, DecodesWhatTheBytesMean) {
  TextEncoding found;
  EXPECT_EQ(QString::fromUtf8(qv::FileBytesToEditor(readAll(fixture("cp1252-umlauts.htm")), &found)),
            QStringLiteral("<p>\u00c4rger \u00fcber \u00d6l, Stra\u00dfe \u20ac \u201cquoted\u201d</p>\r\n"));
  // The BOM is not text, and bytes the code page leaves undefined keep their own value.
  EXPECT_EQ(qv::FileBytesToEditor(QByteArray("\xEF\xBB\xBFok"), &found), QByteArray("ok"));
  EXPECT_EQ(QString::fromUtf8(qv::FileBytesToEditor(QByteArray("\x81\x8D\x8F\x90\x9D\xE4"), &found)),
            QStringLiteral("\u0081\u008d\u008f\u0090\u009d\u00e4"));
  // Overlong forms and encoded surrogates are not UTF-8, so such files are Windows-1252.
  for (const char *bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "abc\xE2\x82"})
    EXPECT_EQ(qv::DetectEncoding(QByteArray(bytes)), TextEncoding::Windows1252) << bytes;
}

TEST(TextCodec, CheckingUtf8APieceAtATime) {
  // "a", then the euro sign cut after its second byte: the cut-off character waits for more.
  bool invalid = true;
  // The result is the length of the prefix made of whole, valid characters. The invalid flag
  // reports a real error, and a tail that is only cut off is not one.
  EXPECT_EQ(qv::Utf8CompletePrefix("a\xE2\x82", 3, &invalid), 1);
  EXPECT_FALSE(invalid);
  EXPECT_EQ(qv::Utf8CompletePrefix("a\xE2\x82\xAC", 4, &invalid), 4);
  EXPECT_FALSE(invalid);
  // A byte that cannot continue the character is an error even before the character is whole.
  EXPECT_EQ(qv::Utf8CompletePrefix("ab\xE2\x41", 4, &invalid), 2);
  EXPECT_TRUE(invalid);
  EXPECT_EQ(qv::Utf8CompletePrefix("\xFF", 1, &invalid), 0);
  EXPECT_TRUE(invalid);
  // Long ASCII runs are skipped in blocks: what follows them is still looked at byte by byte.
  EXPECT_EQ(qv::Utf8CompletePrefix("0123456789abcdef\xE2\x82", 18, &invalid), 16);
  EXPECT_FALSE(invalid);
  EXPECT_EQ(qv::Utf8CompletePrefix("0123456789\xE2\x82\xAC0123456789", 23, &invalid), 23);
  EXPECT_FALSE(invalid);
  // The bad byte after eight ASCII bytes is found at offset 8, so skipping in blocks stops before
  // a byte that is not ASCII.
  EXPECT_EQ(qv::Utf8CompletePrefix("01234567\xFF0123456789", 19, &invalid), 8);
  EXPECT_TRUE(invalid);
}

// consistent gives the one kind of break that was seen, or nullopt when kinds are mixed or there
// is no break. A CR at the end of a piece waits for the next piece to show whether LF follows, and
// a CR left alone at the end counts as Cr.
TEST(LineEnds, OneKindIsFoundEvenWhenAPieceEndsBetweenCrAndLf) {
  using qv::LineEnds;
  const struct {
    std::vector<const char *> pieces;
    std::optional<LineEnds> found;
  } cases[] = {
      {{"a\r\nb\r\n"}, LineEnds::CrLf},
      {{"a\r", "\nb\r", "\n"}, LineEnds::CrLf},
      {{"a\nb\n"}, LineEnds::Lf},
      {{"a\rb\r"}, LineEnds::Cr},
      {{"a\r", "b"}, LineEnds::Cr},
      {{"a\r\nb\nc"}, std::nullopt},
      {{"a\r", "\r\n"}, std::nullopt},
      {{"no line break"}, std::nullopt},
      {{""}, std::nullopt},
  };
  for (const auto &c : cases) {
    qv::LineEndCounter counter;
    QByteArray whole;
    for (const char *piece : c.pieces) {
      counter.add(piece, qstrlen(piece));
      whole += piece;
    }
    EXPECT_EQ(counter.consistent(), c.found) << whole.toStdString();
  }
}

// Lengths leave out the breaks. A CR LF split across two pieces is one break, not a CR followed by
// an empty line, so "abc\r" then "\nabcd" gives 4.
TEST(LineEnds, TheLongestLineIsCountedBetweenAnyKindOfBreakAcrossPieces) {
  const struct {
    std::vector<const char *> pieces;
    qsizetype longest;
  } cases[] = {
      {{"abc\r\nde\r\n"}, 3},
      {{"ab", "cd\nx\n"}, 4},
      {{"a\rbcdef\rg"}, 5},
      {{"abc\r", "\nabcd"}, 4},
      {{"\r\r\n\n"}, 0},
      {{"no break at all"}, 15},
      {{"x\n", "", "yz"}, 2},
  };
  for (const auto &c : cases) {
    qv::LineEndCounter counter;
    for (const char *piece : c.pieces) counter.add(piece, qstrlen(piece));
    EXPECT_EQ(counter.longestLine(), c.longest) << c.pieces.front();
  }
}

// A refused conversion leaves the output untouched. U+0080 is refused because Windows-1252 has no
// character for it, even though byte 0x80 exists and holds the euro sign.
TEST(TextCodec, RefusesACharacterWindows1252CannotHold) {
  QByteArray out("untouched");
  EXPECT_FALSE(qv::EditorBytesToFile(QStringLiteral("ok \u4e2d").toUtf8(), TextEncoding::Windows1252, &out));
  EXPECT_FALSE(qv::EditorBytesToFile(QStringLiteral("\u0080").toUtf8(), TextEncoding::Windows1252, &out));
  EXPECT_EQ(out, QByteArray("untouched"));
  ASSERT_TRUE(
      qv::EditorBytesToFile(QStringLiteral("\u20ac\u00ff").toUtf8(), TextEncoding::Windows1252, &out));
  EXPECT_EQ(out, QByteArray("\x80\xFF"));
}

class SaveTest : public ::testing::Test {
 protected:
  QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
  // The old file must be whole, and no temporary file may be left beside it.
  void expectUntouched(const QString &file, const QByteArray &content) {
    EXPECT_EQ(readAll(file), content);
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
  QTemporaryDir m_dir;
};

// Saving through a symbolic link writes the link's target and keeps the link itself.
TEST_F(SaveTest, ReplacesKeepingPermissionsAndSymbolicLinks) {
  const QString target = path("page.htm");
  writeAll(target, "old");
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  const QString link = path("link.htm");
  ASSERT_TRUE(QFile::link(target, link));

  qv::FileError error;
  ASSERT_TRUE(qv::WriteFileAtomically(link, "new text", &error)) << error.description.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readAll(target), QByteArray("new text"));
  // The user bits describe the current user, who owns the file here, so they are masked out before
  // the owner and group bits are compared.
  EXPECT_EQ(QFileInfo(target).permissions() &
                ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  // A file that does not exist yet is created.
  ASSERT_TRUE(qv::WriteFileAtomically(path("fresh.htm"), "made", &error));
  EXPECT_EQ(readAll(path("fresh.htm")), QByteArray("made"));
}

TEST_F(SaveTest, FailedSavesLeaveTheOldFileWhole) {
  const struct {
    qvtest::SaveFault::Kind kind;
    int number;
  } cases[] = {
      {qvtest::SaveFault::Interrupted, ECANCELED},
      {qvtest::SaveFault::DiskFull, EFBIG},
      {qvtest::SaveFault::ReadOnlyFolder, EACCES},
  };
  // Each kind of fault gets its own folder, so a read-only folder from one case cannot affect the
  // next.
  for (const auto &c : cases) {
    const QString folder = path(QStringLiteral("case%1").arg(c.kind));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/page.htm");
    writeAll(target, "old");
    qv::FileError error;
    bool ok = true;
    {
      // The fault lives in an inner block so that its destructor restores the hook, the size limit
      // and the folder permissions before the old file is read back.
      const qvtest::SaveFault fault(c.kind, target);
      // 256 KB is well past the 4 KB limit of the disk-full case.
      ok = qv::WriteFileAtomically(target, QByteArray(256 * 1024, 'x'), &error);
    }
    EXPECT_FALSE(ok) << c.kind;
    // Each fault must report its own error number: ECANCELED from the hook that refuses, EFBIG
    // from the size limit, and EACCES from the folder.
    EXPECT_EQ(error.number, c.number) << c.kind;
    EXPECT_FALSE(error.description.isEmpty()) << c.kind;
    expectUntouched(target, "old");
  }
}

TEST_F(SaveTest, BackupReplacesAnOlderBackup) {
  const QString target = path("index.htm");
  qv::FileError error;
  // A missing file counts as backed up and creates no .bak file.
  EXPECT_TRUE(qv::MoveToBackup(target, &error));  // nothing to back up
  EXPECT_FALSE(QFileInfo::exists(target + ".bak"));
  writeAll(target, "current");
  writeAll(target + ".bak", "older");
  // The move replaces an existing .bak file and leaves nothing under the old name.
  ASSERT_TRUE(qv::MoveToBackup(target, &error));
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_EQ(readAll(target + ".bak"), QByteArray("current"));
}

TEST_F(SaveTest, ReadsInPiecesAndSaysWhyItCannot) {
  QByteArray data;
  // The bar after each piece shows where one piece ends, so ten bytes read four at a time appear
  // as 4, 4 and then 2.
  const auto take = [&](const QByteArray &piece) { data += piece + '|'; };
  qv::FileError error;
  EXPECT_FALSE(qv::ReadFilePieces(path("missing.htm"), 4, take, &error));
  EXPECT_EQ(error.number, ENOENT);
  error = {};
  // A folder cannot be read as a file. Neither it nor the missing file ever calls the callback.
  EXPECT_FALSE(qv::ReadFilePieces(m_dir.path(), 4, take, &error));
  EXPECT_FALSE(error.description.isEmpty());
  EXPECT_TRUE(data.isEmpty());
  writeAll(path("ten.txt"), "0123456789");
  ASSERT_TRUE(qv::ReadFilePieces(path("ten.txt"), 4, take, &error));
  EXPECT_EQ(data, QByteArray("0123|4567|89|"));
}

// Option 0 uses the shared file. Option 1 uses the document's folder when docFolder is set and the
// log folder otherwise. The name is the prefix, then the file name up to its last dot, then .txt.
// A document with no file name takes the third argument as its name, without the prefix, in the
// default folder for option 1 and in the log folder for option 2.
TEST(EditLog, FileNamesFollowTheLogSettings) {
  qv::EditLogSettings s;
  s.defaultFolder = QStringLiteral("/prog/");
  s.sharedFile = QStringLiteral("/prog/qvlog.txt");
  s.folder = QStringLiteral("/logs");
  s.prefix = QStringLiteral("qvlog_");
  const struct {
    int option;
    bool docFolder;
    const char *filename;
    const char *expected;
  } cases[] = {
      {0, true, "/site/index.htm", "/prog/qvlog.txt"},
      {1, false, "/site/index.htm", "/logs/qvlog_index.txt"},
      {1, true, "/site/index.htm", "/site/qvlog_index.txt"},
      {1, true, "/site/a.b.htm", "/site/qvlog_a.b.txt"},
      {1, true, "/site/README", "/site/qvlog_README.txt"},
      {1, true, "", "/prog/Unknown 3.txt"},
      {2, false, "", "/logs/Unknown 3.txt"},
  };
  for (const auto &c : cases) {
    s.option = c.option;
    s.docFolder = c.docFolder;
    EXPECT_EQ(qv::EditLogFile(s, QString::fromLatin1(c.filename), QStringLiteral("Unknown 3")),
              QLatin1String(c.expected))
        << c.option << " " << c.filename;
  }
}

TEST(EditLog, RecordLinesAndAppending) {
  const QDateTime start(QDate(2024, 1, 2), QTime(3, 4, 5));
  // The C locale keeps the expected dates the same on every machine.
  const QLocale c = QLocale::c();
  const QString shared =
      qv::EditLogRecord(true, QStringLiteral("/site/a.htm"), start, start.addSecs(61), 61499, c);
  EXPECT_EQ(shared, QStringLiteral("File: /site/a.htm\r\n\tStarttime: ") +
                        c.toString(start, QLocale::ShortFormat) + QStringLiteral("\r\n\tEndtime: ") +
                        c.toString(start.addSecs(61), QLocale::ShortFormat) +
                        QStringLiteral("\r\n\tEdittime: 00:01:01\r\n"));
  EXPECT_TRUE(qv::EditLogRecord(false, QStringLiteral("x"), start, start, 0, c).startsWith("File:x\r\n"));

  QTemporaryDir dir;
  const QString log = dir.path() + QStringLiteral("/log.txt");
  qv::FileError error;
  ASSERT_TRUE(qv::AppendEditLog(log, QStringLiteral("one\r\n"), &error));
  ASSERT_TRUE(qv::AppendEditLog(log, QStringLiteral("two\r\n"), &error));
  EXPECT_EQ(readAll(log), QByteArray("one\r\ntwo\r\n"));
  // Appending does not create missing folders, and reports ENOENT when a folder is missing.
  EXPECT_FALSE(
      qv::AppendEditLog(dir.path() + QStringLiteral("/no/such/log.txt"), QStringLiteral("x"), &error));
  EXPECT_FALSE(error.description.isEmpty());
  EXPECT_EQ(error.number, ENOENT);
}

}  // namespace
