/*
 * Checks three helpers by walking tables of cases and reporting the input of every mismatch. The
 * helpers format a date and time from a letter pattern, pick the file-dialog filter entry for an
 * extension and tell pictures by extension. A last group reads templates back, first temporary
 * ones and then every file shipped in the templates folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/datetimetext.h"
#include "core/docfilefilter.h"
#include "core/templatetext.h"

namespace {

TEST(DateTimeText, LettersStandForTheirPartsAndDoublingPads) {
  // Pins the C locale so that the names given by 'mmm' and 'ddd' do not depend on the machine; the
  // system default is put back at the end.
  QLocale::setDefault(QLocale::c());
  const QDateTime when(QDate(2024, 3, 7), QTime(9, 5, 2));
  // The letters work in either case, 'n' gives minutes and 'm' gives the month. A single letter
  // drops the leading zero and a doubled one pads to two digits. Other characters, such as the
  // brackets and 'at', pass through unchanged.
  const struct {
    const char *pattern;
    const char *text;
  } cases[] = {
      {"dd.mm.yy", "07.03.24"},     {"hh:nn:ss", "09:05:02"},     {"d.m.yyyy", "7.3.2024"},
      {"h:n:s", "9:5:2"},           {"DD/MM/YYYY", "07/03/2024"}, {"ddd d mmm", "Thu 7 Mar"},
      {"yyyy-mm-dd", "2024-03-07"}, {"[at] hh", "[at] 09"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::FormatDateTimeText(when, QLatin1String(c.pattern)), QLatin1String(c.text)) << c.pattern;
  QLocale::setDefault(QLocale::system());
}

TEST(DocFileFilter, PreselectsTheEntryOfAnExtension) {
  // Case does not matter ('HTM'), and the open and save lists differ: 'qvp' is entry 1 when
  // opening but 14 when saving, where the empty extension also lands.
  const struct {
    const char *extension;
    bool forOpen;
    int index;
  } cases[] = {
      {"qvp", true, 1},  {"qvp", false, 14}, {"HTM", true, 2},   {"shtml", true, 14},
      {"css", true, 4},  {"cgi", false, 7},  {"dob", true, 8},   {"hxx", true, 10},
      {"~dp", true, 11}, {"txt", false, 13}, {"xml", false, 14}, {"", true, 14},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::FilterIndexForExtension(QLatin1String(c.extension), c.forOpen), c.index) << c.extension;
  // The filter is a pipe-separated run of description and pattern pairs; only its first and last
  // entries are pinned.
  EXPECT_TRUE(qv::DocumentFilter().startsWith(QLatin1String("Quorvel Projects (*.qvp)|*.qvp|HTML Files")));
  EXPECT_TRUE(qv::DocumentFilter().endsWith(QLatin1String("Textfiles (*.txt)|*.txt|All Files (*.*)|*.*")));
}

TEST(DocFileFilter, PicturesAreKnownByTheirExtensionOccurringInTheList) {
  // The cases show that an extension counts when it occurs anywhere in this list, so '.g' and
  // '.jp' count and '.jpeg' does not. A path with no extension counts too, and only the file's own
  // extension is looked at, never a folder's.
  const QString list = QStringLiteral(".jpg.gif.bmp.png.dib");
  const struct {
    const char *path;
    bool picture;
  } cases[] = {
      {"/s/a.GIF", true}, {"/s/a.png", true},  {"/s/README", true},  {"/s/a.g", true},
      {"/s/a.jp", true},  {"/s/a.htm", false}, {"/s/a.jpeg", false}, {"/s/pics.gif/page.htm", false},
  };
  for (const auto &c : cases) EXPECT_EQ(qv::IsGraphicsFile(QLatin1String(c.path), list), c.picture) << c.path;
}

TEST(TemplateText, TheTrailerGivesTheCaretAndEndsTheText) {
  QTemporaryDir dir;
  // Reading stops at the first trailer line, so 'rest' is dropped. Keys match in any case, with
  // '=', ':' or a blank. Every line comes back ending in CRLF, and a missing key leaves 0.
  const struct {
    const char *bytes;
    const char *text;
    int line;
    int column;
  } cases[] = {
      {"a\r\nb\r\nSelCol=3\r\nSelLine=1\r\nrest\r\n", "a\r\nb\r\n", 1, 3},
      {"a\nb", "a\r\nb\r\n", 0, 0},
      {"x\r\nselcol:12\r\nSELLINE 7\r\n", "x\r\n", 7, 12},
      {"only\r\nSelCol=2\r\n", "only\r\n", 0, 2},
      {"", "", 0, 0},
  };
  for (const auto &c : cases) {
    // Truncate makes each case start from an empty file, so bytes from a longer earlier case
    // cannot remain.
    const QString path = dir.path() + QStringLiteral("/t.htm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    const qv::TemplateText read = qv::ReadTemplate(path);
    EXPECT_TRUE(read.read);
    EXPECT_EQ(read.text, QLatin1String(c.text)) << c.bytes;
    EXPECT_EQ(read.line, c.line) << c.bytes;
    EXPECT_EQ(read.column, c.column) << c.bytes;
  }
  // A file that does not exist is the one case shown where read is false.
  EXPECT_FALSE(qv::ReadTemplate(dir.path() + QStringLiteral("/none.htm")).read);
}

}  // namespace

namespace {

// A shipped template whose trailer points outside its text would open with the caret nowhere.
TEST(TemplateText, ShippedTemplatesPutTheCaretInsideTheirText) {
  const QDir folder(QStringLiteral(QV_SOURCE_DIR "data/Templates"));
  const QStringList names = folder.entryList(QDir::Files);
  EXPECT_TRUE(names.contains(QStringLiteral("blank.htm")));
  for (const QString &name : names) {
    const qv::TemplateText read = qv::ReadTemplate(folder.filePath(name));
    // ReadTemplate was shown above to end each line with CRLF. ASSERT_LT stops before lines.at
    // could index past the end.
    const QStringList lines = read.text.split(QStringLiteral("\r\n"));
    ASSERT_LT(read.line, lines.size()) << name.toStdString();
    EXPECT_LE(read.column, lines.at(read.line).size()) << name.toStdString();
    // The trailer must be cut off, not left in the text.
    EXPECT_FALSE(read.text.contains(QLatin1String("SelCol"))) << name.toStdString();
  }
}

}  // namespace
