#pragma once
#include <QString>

namespace qv {

// The markup that puts a file into a page, chosen by the file's type.
enum class FileMarkup { None, Link, Picture, Script, StyleSheet };
// By the extension, in any letter case: none without one.
FileMarkup fileMarkupFor(const QString &path);

// The SCRIPT element that loads a script file.
QString scriptElement(const QString &address);

// What the picture tag needs to know about the file; the caller fills it from the disk.
struct PictureFacts {
  bool exists = false;
  qint64 bytes = 0;
  int width = 0;  // 0 when the size could not be read
  int height = 0;
};

// The IMG tag for a picture at address: width and height when sizes is on and both are
// known, the alternative text (file name and size in KB) when alt is on, a zero border.
// A file that does not exist gets the address and the border only.
QString pictureTag(const QString &address, const QString &fileName, const PictureFacts &facts, bool sizes,
                   bool alt);
// A file's size in whole KB as the alternative text shows it: bytes / 1024 + 0.49, a half to
// the even neighbour.
qint64 pictureKilobytes(qint64 bytes);

}  // namespace qv
