/*
 * Checks that cPicDim reads a picture's kind, width, height and depth from the first bytes of a
 * file or a memory block. Each case writes bytes, built by the picturebytes helpers or given
 * literally, to a temporary file. It reads them back with ReadImageInfo and compares all five
 * results. The expected type numbers are 1 for GIF, 2 for JPEG, 3 for PNG, 4 for BMP, and 0 with
 * "Unknown" when no header is recognised.
 */
#include <gtest/gtest.h>

#include "printers.h"

#include <QFile>
#include <QTemporaryDir>

#include "controls/scriptederrors.h"
#include "html/picdim.h"
#include "picturebytes.h"

namespace {

using qv::cPicDim;
namespace pb = picturebytes;

struct Expected {
  int type;
  int width;
  int height;
  int depth;
  const char *typeString;
};

struct Case {
  const char *name;
  QByteArray bytes;
  Expected expected;
};

TEST(cPicDim, ReadsTheHeaderOfEachKind) {
  // Widths and heights keep only their low 16 bits: a bitmap height of -480 reads as 65056, a
  // width of 70000 as 4464, and a PNG width of 0x10002 as 2. A JPEG frame after a 65500-byte
  // filler is found, but one byte further it is not.
  const Case cases[] = {
      {"gif", pb::gif(300, 200, 0xF7), {1, 300, 200, 8, "GIF"}},
      {"gif 2 colours", pb::gif(1, 65535, 0x80), {1, 1, 65535, 1, "GIF"}},
      {"bmp 24-bit", pb::bmp(640, 480, 24), {4, 640, 480, 24, "BMP"}},
      {"bmp top-down", pb::bmp(640, -480, 24), {4, 640, 65056, 24, "BMP"}},
      {"bmp wider than 16 bits", pb::bmp(70000, 2, 8), {4, 70000 - 65536, 2, 8, "BMP"}},
      {"png rgba", pb::png(1024, 768, 8, 6), {3, 1024, 768, 32, "PNG"}},
      {"png palette 4-bit", pb::png(16, 16, 4, 3), {3, 16, 16, 8, "PNG"}},
      {"png grey 16-bit", pb::png(5, 7, 16, 0), {3, 5, 7, 16, "PNG"}},
      {"png rgb 16-bit", pb::png(5, 7, 16, 2), {3, 5, 7, 48, "PNG"}},
      {"png grey alpha", pb::png(5, 7, 8, 4), {3, 5, 7, 16, "PNG"}},
      {"png colour type 5", pb::png(5, 7, 8, 5), {0, 0, 0, 0, "Unknown"}},
      // A depth that does not fit a byte is unknown rather than wrapped.
      {"png absurd bit depth", pb::png(5, 7, 255, 6), {3, 5, 7, 0, "PNG"}},
      {"png only the low 16 bits", pb::png(0x10002, 3, 8, 2), {3, 2, 3, 24, "PNG"}},
      {"jpeg baseline", pb::jpeg(800, 600, 3, 0xC0, 0), {2, 800, 600, 24, "JPEG"}},
      {"jpeg after a long comment", pb::jpeg(800, 600, 3, 0xC0, 40000), {2, 800, 600, 24, "JPEG"}},
      {"jpeg progressive", pb::jpeg(1, 2, 1, 0xC2, 30000), {2, 1, 2, 8, "JPEG"}},
      {"jpeg after other bytes", pb::jpeg(10, 20, 3, 0xC1, 0, QByteArray(100, 'x')), {2, 10, 20, 24, "JPEG"}},
      // Markers 196, 200 and 204 are no frames: their segments are skipped.
      {"jpeg huffman table only", pb::jpeg(10, 20, 3, 0xC4, 0), {0, 0, 0, 0, "Unknown"}},
      {"jpeg frame at the last offset", pb::jpeg(9, 8, 3, 0xC0, 65500), {2, 9, 8, 24, "JPEG"}},
      {"jpeg frame one byte later", pb::jpeg(9, 8, 3, 0xC0, 65501), {0, 0, 0, 0, "Unknown"}},
      {"jpeg frame past 64 KB", pb::jpeg(800, 600, 3, 0xC0, 65600), {0, 0, 0, 0, "Unknown"}},
      {"jpeg start without a marker after it",
       QByteArray("\xFF\xD8\x00\xFF\xC0", 5),
       {0, 0, 0, 0, "Unknown"}},
      {"text", QByteArray("<html><body>Not a picture</body></html>\r\n"), {0, 0, 0, 0, "Unknown"}},
      {"empty", QByteArray(), {0, 0, 0, 0, "Unknown"}},
      {"truncated gif", QByteArray("GIF89a\x2c", 7), {1, 0x2c, 0, 1, "GIF"}},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    cPicDim dim;
    // ReadImageInfo succeeds for any readable file, even when nothing is recognised. In the
    // truncated GIF the width 0x2c comes from the one byte present, and the missing bytes read as
    // zero.
    ASSERT_TRUE(dim.ReadImageInfo(path)) << c.name;
    EXPECT_EQ(dim.ImageType(), c.expected.type) << c.name;
    EXPECT_EQ(dim.Width(), c.expected.width) << c.name;
    EXPECT_EQ(dim.Height(), c.expected.height) << c.name;
    EXPECT_EQ(dim.Depth(), c.expected.depth) << c.name;
    EXPECT_EQ(dim.TypeString(), QLatin1String(c.expected.typeString)) << c.name;
  }
}

TEST(cPicDim, ForgetsTheLastPictureAndReportsAnUnreadableFile) {
  QTemporaryDir dir;
  const QString gif = dir.filePath(QStringLiteral("a.gif"));
  {
    QFile f(gif);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pb::gif(3, 4, 0));
  }
  cPicDim dim;
  ASSERT_TRUE(dim.ReadImageInfo(gif));
  ASSERT_EQ(dim.Width(), 3);

  qvtest::ScriptedErrors errors;
  errors.plan(qv::ErrAnswer::Continue);
  // A failed read returns false and reports once. It also clears the values kept from the GIF read
  // before.
  EXPECT_FALSE(dim.ReadImageInfo(dir.filePath(QStringLiteral("missing.gif"))));
  EXPECT_EQ(dim.ImageType(), 0);
  EXPECT_EQ(dim.Width(), 0);
  EXPECT_EQ(dim.Height(), 0);
  EXPECT_EQ(dim.Depth(), 0);
  ASSERT_EQ(errors.reports().size(), 1u);
  EXPECT_EQ(errors.reports()[0].module, QStringLiteral("cPicDim"));
  EXPECT_EQ(errors.reports()[0].procedure, QStringLiteral("ReadImageInfo"));
}

TEST(cPicDim, BytesInMemoryBeyondTheirSizeReadAsZero) {
  // Memory after the given size holds a frame that must not be seen.
  const QByteArray whole = pb::jpeg(800, 600, 3, 0xC0, 0);
  cPicDim dim;
  // With 20 bytes the frame is out of reach and the type is 0. With the whole size the same buffer
  // gives the 800 width.
  dim.ReadHeader(reinterpret_cast<const uint8_t *>(whole.constData()), 20);
  EXPECT_EQ(dim.ImageType(), 0);
  dim.ReadHeader(reinterpret_cast<const uint8_t *>(whole.constData()),
                 static_cast<std::size_t>(whole.size()));
  EXPECT_EQ(dim.Width(), 800);
}

}  // namespace
