#pragma once
#include <QString>

namespace qv {

// Width and height in pixels of a picture file: from the header reader for BMP, PNG and GIF
// files, from Qt's image reader (which reads no more than the header) for the rest. False when
// the file cannot be read or is no picture; width and height are then left unspecified.
bool GetPictureSize(const QString &file, int &width, int &height);

}  // namespace qv
