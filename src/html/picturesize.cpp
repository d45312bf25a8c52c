#include "html/picturesize.h"

#include <QFileInfo>
#include <QImageReader>
#include <cstdlib>

#include "core/paths.h"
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

// A top-down bitmap stores its height negated; Qt's reader hands the header's figure on as it is.
bool bitmapSize(const QString &file, int &width, int &height) {
  const QSize size = QImageReader(file, "bmp").size();
  if (size.width() <= 0 || size.height() == 0) return false;
  width = size.width();
  height = std::abs(size.height());
  return true;
}
}  // namespace

bool GetPictureSize(const QString &file, int &width, int &height) {
  const QFileInfo info(file);
  // A missing file is an answer here, not a failure to report.
  if (!info.isFile() || !info.isReadable()) return false;
  const QString ext = FileExtension(file).toLower();
  if (ext == QLatin1String("bmp") || ext == QLatin1String("png") || ext == QLatin1String("gif")) {
    cPicDim dim;
    if (!dim.ReadImageInfo(file)) return false;
    if (dim.ImageType() != cPicDim::Unknown) {
      // The header reader keeps only 16 bits of a bitmap's height, so a top-down bitmap reads
      // as a huge one; a tag must get the real height.
      if (dim.ImageType() == cPicDim::Bmp && dim.Height() > 0x7FFF && bitmapSize(file, width, height))
        return true;
      width = dim.Width();
      height = dim.Height();
      return true;
    }
  }
  // Other formats, and a header the reader did not recognise (no picture gets no size).
  return sizeFromReader(file, width, height);
}

}  // namespace qv
