#include "html/picturesize.h"

#include <QFileInfo>
#include <QImageReader>

#include "html/picdim.h"

namespace qv {

namespace {
bool sizeFromReader(const QString &file, int &width, int &height) {
  QImageReader reader(file);
  const QSize size = reader.size();
  if (!size.isValid()) return false;
  width = size.width();
  height = size.height();
  return true;
}
}  // namespace

bool GetPictureSize(const QString &file, int &width, int &height) {
  const QFileInfo info(file);
  // A missing file is an answer here, not a failure to report.
  if (!info.isFile() || !info.isReadable()) return false;
  const QString ext = info.suffix().toLower();
  if (ext == QLatin1String("bmp") || ext == QLatin1String("png") || ext == QLatin1String("gif")) {
    cPicDim dim;
    if (!dim.ReadImageInfo(file)) return false;
    // The header reader keeps only 16 bits of a bitmap's height, so a top-down bitmap reads as
    // a huge one; a tag must get the real height.
    if (dim.ImageType() != cPicDim::Unknown) {
      if (dim.ImageType() == cPicDim::Bmp && dim.Height() > 0x7FFF && sizeFromReader(file, width, height))
        return true;
      width = dim.Width();
      height = dim.Height();
      return true;
    }
  }
  return sizeFromReader(file, width, height);
}

}  // namespace qv
