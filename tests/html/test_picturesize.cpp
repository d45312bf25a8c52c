/*
 * Checks qv::GetPictureSize on pictures saved by QImage and on hand-built headers. Files that are
 * no picture, a missing file and a folder must make it return false, without any report reaching
 * the error handler.
 */
#include <gtest/gtest.h>

#include "printers.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "controls/scriptederrors.h"
#include "html/picturesize.h"
#include "picturebytes.h"

namespace {

namespace pb = picturebytes;

// write stores raw bytes as given. save lets QImage produce a complete file of the given size, to
// show that real encoded pictures are measured too.
class GetPictureSizeTest : public ::testing::Test {
 protected:
  QString write(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString save(const QString &name, int width, int height) {
    const QString path = m_dir.filePath(name);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  QTemporaryDir m_dir;
  qvtest::ScriptedErrors m_errors;  // no failure may reach the reporter
};

// The top-down bitmap gives 30 here, not the wrapped value cPicDim reports for a negative height.
TEST_F(GetPictureSizeTest, MeasuresPicturesOfEveryKind) {
  const struct {
    QString path;
    int width;
    int height;
  } cases[] = {
      {save(QStringLiteral("a.png"), 37, 23), 37, 23},
      {save(QStringLiteral("b.jpg"), 50, 40), 50, 40},
      {save(QStringLiteral("c.bmp"), 7, 9), 7, 9},
      // Only the header: the size comes from it, whatever a decoder would make of the rest.
      {write(QStringLiteral("d.GIF"), pb::gif(300, 200, 0xF7)), 300, 200},
      // A top-down bitmap keeps its real height.
      {write(QStringLiteral("e.bmp"), pb::bmp(40, -30, 24, 120 * 30)), 40, 30},
      // The contents decide, not the name.
      {write(QStringLiteral("f.png"), pb::gif(12, 13, 0)), 12, 13},
  };
  for (const auto &c : cases) {
    // Starting at -1 shows that both outputs were really set.
    int width = -1;
    int height = -1;
    EXPECT_TRUE(qv::GetPictureSize(c.path, width, height)) << c.path.toStdString();
    EXPECT_EQ(width, c.width) << c.path.toStdString();
    EXPECT_EQ(height, c.height) << c.path.toStdString();
  }
}

// Covers text under picture names, an empty file, a path that does not exist and the temporary
// folder itself.
TEST_F(GetPictureSizeTest, FailsQuietlyForWhatIsNoPicture) {
  const QByteArray text("just some text, no picture\n");
  for (const QString &path : {write(QStringLiteral("t.gif"), text), write(QStringLiteral("t.jpg"), text),
                              write(QStringLiteral("empty.png"), QByteArray()),
                              m_dir.filePath(QStringLiteral("none.gif")), m_dir.path()}) {
    int width = 0;
    int height = 0;
    EXPECT_FALSE(qv::GetPictureSize(path, width, height)) << path.toStdString();
  }
}

}  // namespace
