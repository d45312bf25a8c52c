/*
 * Tests the pure helpers that turn a file path into markup. They classify a path by its extension,
 * build script and picture elements, and round byte counts to the kilobytes shown in alt text.
 */
#include <gtest/gtest.h>

#include "markupdialogs/filemarkup.h"

namespace {

using qv::FileMarkup;

TEST(FileMarkup, KindByExtension) {
  const struct {
    const char *path;
    FileMarkup kind;
  } cases[] = {{"/s/style.CSS", FileMarkup::StyleSheet}, {"/s/menu.js", FileMarkup::Script},
               {"/s/a.gif", FileMarkup::Picture},        {"/s/a.JPEG", FileMarkup::Picture},
               {"/s/a.png", FileMarkup::Picture},        {"/s/a.dib", FileMarkup::Picture},
               {"/s/page.htm", FileMarkup::Link},        {"/s/file.zip", FileMarkup::Link},
               {"/s/README", FileMarkup::None},          {"/s.d/README", FileMarkup::None},
               {"/s/trailing.", FileMarkup::None}};
  for (const auto &c : cases) EXPECT_EQ(qv::fileMarkupFor(QString::fromUtf8(c.path)), c.kind) << c.path;
  EXPECT_EQ(qv::scriptElement(QStringLiteral("./menu.js")),
            QStringLiteral(
                "<SCRIPT language=\"JavaScript 1.1\" src=\"./menu.js\" type=\"text/javascript\"></SCRIPT>"));
}

TEST(FileMarkup, PictureTags) {
  // The PictureFacts fields are given positionally: the first field is false only for the missing
  // file, the second is the byte count and the last two are the sizes.
  const qv::PictureFacts logo{true, 10240, 120, 60};
  const qv::PictureFacts noSize{true, 10240, 0, 0};
  const qv::PictureFacts missing{false, 0, 0, 0};
  // Width and height appear only when requested and known. Alt appears only when requested, and it
  // joins the shown name with the kilobyte count. A missing file drops both attributes even when
  // they are asked for. Border is always present.
  const struct {
    const char *what;
    qv::PictureFacts facts;
    bool sizes;
    bool alt;
    const char *tag;
  } cases[] = {
      {"both", logo, true, true,
       "<IMG src=\"./logo.gif\" width=\"120\" height=\"60\" alt=\"logo.gif - 10kb\" border=\"0\">"},
      {"no alt", logo, true, false, "<IMG src=\"./logo.gif\" width=\"120\" height=\"60\" border=\"0\">"},
      {"no sizes", logo, false, true, "<IMG src=\"./logo.gif\" alt=\"logo.gif - 10kb\" border=\"0\">"},
      {"size unknown", noSize, true, false, "<IMG src=\"./logo.gif\" border=\"0\">"},
      {"missing", missing, true, true, "<IMG src=\"./logo.gif\" border=\"0\">"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(
        qv::pictureTag(QStringLiteral("./logo.gif"), QStringLiteral("logo.gif"), c.facts, c.sizes, c.alt),
        QString::fromUtf8(c.tag))
        << c.what;
  // Quotes in the shown name are escaped as &quot; inside the alt value.
  EXPECT_EQ(qv::pictureTag(QStringLiteral("./a.gif"), QStringLiteral("say \"x\".gif"), logo, false, true),
            QStringLiteral("<IMG src=\"./a.gif\" alt=\"say &quot;x&quot;.gif - 10kb\" border=\"0\">"));
}

// Not plain rounding to the nearest kilobyte: 1536 gives 2 and 2570 gives 3, but 511 bytes, under
// half a kilobyte, still gives 1, while 10 bytes gives 0.
TEST(FileMarkup, KilobytesRoundAsShown) {
  const struct {
    qint64 bytes;
    qint64 kb;
  } cases[] = {{1536, 2}, {1034, 1}, {2570, 3}, {0, 0}, {10240, 10}, {512, 1}, {511, 1}, {10, 0}};
  for (const auto &c : cases) EXPECT_EQ(qv::pictureKilobytes(c.bytes), c.kb) << c.bytes;
}

}  // namespace
