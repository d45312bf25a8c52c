#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

namespace qv {

// The character that a byte stands for in Windows-1252. The five bytes the code page leaves
// undefined keep their own value, as Windows itself maps them.
QChar Windows1252Char(unsigned char byte);

// Text of bytes in Windows-1252.
QString DecodeWindows1252(const QByteArray &bytes);

// Text of a page read from disk: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString DecodePageBytes(const QByteArray &bytes);

}  // namespace qv
