/*
 * Tests writing and reading the binary project file: a little-endian entry count stored as one
 * less than the number of entries, a magic marker, fixed-width settings, a reserved block, then
 * length-prefixed file paths. sample() supplies content whose bytes are checked at fixed offsets
 * and then read back. Further tests cover text cut to its width, reserved bytes kept through a
 * read and write, the earlier layout without magic or settings, and inputs that must be refused or
 * tidied.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "project/projectfile.h"

namespace {

using qv::ProjectFileContent;
using qv::ReadProjectFile;
using qv::WriteProjectFile;

// Includes a path with a non-ASCII letter so the UTF-8 length of an entry differs from its
// character count.
ProjectFileContent sample() {
  ProjectFileContent c;
  c.files = {QStringLiteral("/site/index.htm"), QStringLiteral("/site/Über uns.htm"),
             QStringLiteral("/site/a.css")};
  c.settings.replaceRoot = -1;
  c.settings.rootDir = QStringLiteral("/site");
  c.settings.serverAdd = QStringLiteral("http://localhost/");
  c.settings.imageDir = QStringLiteral("/site/img");
  c.settings.indexFile = QStringLiteral("/site/index.htm");
  c.settings.lineDel = 1;
  return c;
}

// Reads a signed 16-bit little-endian value at a byte offset, as used for the settings and the
// entry length prefixes.
qint16 int16At(const QByteArray &bytes, int at) { return qFromLittleEndian<qint16>(bytes.constData() + at); }

TEST(ProjectFile, LaidOutAtItsFixedPlaces) {
  const QByteArray bytes = WriteProjectFile(sample());
  // Three files are stored as a count of 2.
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), 2);  // three files
  EXPECT_EQ(bytes.mid(4, 7), QByteArray("QVP02.1"));
  EXPECT_EQ(bytes.at(11), '\0');
  EXPECT_EQ(int16At(bytes, 12), -1);
  // A set text field fills its 260 bytes, padded with blanks.
  EXPECT_EQ(bytes.mid(14, 260), QByteArray("/site").leftJustified(260, ' '));
  // Offset 794 is three 260-byte fields past 14; a field never set is written as NUL bytes rather
  // than blanks.
  EXPECT_EQ(bytes.mid(794, 260), QByteArray(260, '\0'));  // the style sheet folder was never set
  EXPECT_EQ(int16At(bytes, 1574), 1);
  // 520 reserved bytes, zero when nothing was read into them.
  EXPECT_EQ(bytes.mid(1576, 520), QByteArray(520, '\0'));
  EXPECT_EQ(bytes.mid(2096, 2), QByteArray(2, '\0'));
  // The first entry's length prefix holds its byte count, 15 for "/site/index.htm".
  EXPECT_EQ(int16At(bytes, 2098), 15);
  EXPECT_EQ(bytes.mid(2100, 15), QByteArray("/site/index.htm"));
  // Each entry is a 2-byte length followed by its UTF-8 bytes, with nothing after the last one.
  EXPECT_EQ(bytes.size(), 2098 + 2 + 15 + 2 + QByteArray("/site/Über uns.htm").size() + 2 + 11);
}

TEST(ProjectFile, ComesBackAsItWasWritten) {
  const ProjectFileContent written = sample();
  const auto read = ReadProjectFile(WriteProjectFile(written));
  ASSERT_TRUE(read.has_value());
  // files is a different container type on reading, hence the conversion before comparing.
  EXPECT_EQ(read->files.toList(), written.files);
  EXPECT_EQ(read->settings.replaceRoot, -1);
  EXPECT_EQ(read->settings.rootDir, written.settings.rootDir);
  EXPECT_EQ(read->settings.serverAdd, written.settings.serverAdd);
  EXPECT_EQ(read->settings.imageDir, written.settings.imageDir);
  // Written as NULs and read back empty, not as blanks.
  EXPECT_EQ(read->settings.cssDir, QString());
  EXPECT_EQ(read->settings.indexFile, written.settings.indexFile);
  EXPECT_EQ(read->settings.lineDel, 1);
}

TEST(ProjectFile, TextFieldsKeepTheirWidthAndReservedBytesStayAsRead) {
  ProjectFileContent c = sample();
  c.settings.rootDir = QString(260, QLatin1Char('r'));
  c.settings.serverAdd = QString(300, QLatin1Char('s'));
  // A two-byte character straddling the width is left out whole, never cut in half.
  c.settings.jsDir = QString(259, QLatin1Char('j')) + QStringLiteral("é");
  QByteArray bytes = WriteProjectFile(c);
  // Puts recognisable bytes into the reserved block to see that reading keeps them and writing
  // puts them back.
  bytes.replace(1576, 4, "keep");
  const auto read = ReadProjectFile(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->settings.rootDir, c.settings.rootDir);
  // 300 characters are cut to the 260-byte width.
  EXPECT_EQ(read->settings.serverAdd, QString(260, QLatin1Char('s')));
  EXPECT_EQ(read->settings.jsDir, QString(259, QLatin1Char('j')));
  // Rewriting what was read reproduces the reserved block byte for byte.
  EXPECT_EQ(WriteProjectFile({read->files.toList(), read->settings}).mid(1576, 520), bytes.mid(1576, 520));
}

TEST(ProjectFile, EarlierLayoutAndWindowsBytesAreRead) {
  // No magic and no settings: the list follows the count; a path in Windows-1252.
  QByteArray bytes;
  // A count of 1, meaning two entries, directly followed by the entries.
  bytes.append("\x01\x00\x00\x00", 4);
  bytes.append("\x05\x00", 2).append("a.htm");
  // These bytes are not valid UTF-8, so the reader falls back to Windows-1252, which gives "café".
  bytes.append("\x08\x00", 2).append("caf\xe9.htm");
  const auto read = ReadProjectFile(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->files.toList(), (QStringList{QStringLiteral("a.htm"), QStringLiteral("café.htm")}));
  // Settings absent from the file read as empty text and a line setting of 0.
  EXPECT_EQ(read->settings.rootDir, QString());
  EXPECT_EQ(read->settings.lineDel, 0);
}

TEST(ProjectFile, BytesThatAreNoProjectFileAreRefused) {
  const QByteArray good = WriteProjectFile(sample());
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"shorter than the count", QByteArray("\x00\x00", 2)},
      {"magic without its settings", good.left(100)},
      {"last entry cut short", good.left(good.size() - 3)},
      {"more entries than bytes", QByteArray("\x07\x00\x00\x00\x01\x00x", 7)},
      {"a negative count", QByteArray("\xfe\xff\xff\xff", 4)},
      {"the largest count", QByteArray("\xff\xff\xff\x7f", 4)},
  };
  // Each case must return no value at all, not a partly filled content.
  for (const auto &c : cases) EXPECT_FALSE(ReadProjectFile(c.bytes).has_value()) << c.what;
}

TEST(ProjectFile, EmptyEntriesNameNoFileAndAreLeftOut) {
  // A count of three: an empty entry between two paths, as a damaged file may hold.
  QByteArray bytes("\x02\x00\x00\x00", 4);
  bytes.append("\x01\x00", 2).append("a");
  // A zero length prefix with no bytes after it.
  bytes.append("\x00\x00", 2);
  bytes.append("\x01\x00", 2).append("b");
  const auto read = ReadProjectFile(bytes);
  ASSERT_TRUE(read.has_value());
  // The empty entry is read past and dropped, so the count of three gives two files.
  EXPECT_EQ(read->files.toList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

}  // namespace
