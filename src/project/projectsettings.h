#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qv {

// The settings record of a web project as the project file keeps it: six folder and address
// texts of a fixed width, two 16-bit numbers and two reserved texts kept as they were read.
struct ProjectSettings {
  // Width of every text field in the project file; longer values are cut to it.
  static constexpr int kTextWidth = 260;

  qint16 replaceRoot = 0;  // 0, or -1 to preview through the server address
  QString rootDir;
  QString serverAdd;
  QString imageDir;
  QString cssDir;
  QString indexFile;
  QString jsDir;
  qint16 lineDel = 0;  // 0 CR LF, 1 LF
  // Kept byte for byte as a project file held them; empty when never read.
  QByteArray reserved1;
  QByteArray reserved2;

  // A field's stored text as callers see it: up to the first NUL, blanks trimmed at both ends.
  static QString readText(const QString &stored);
  // What a field keeps of a value set through a property.
  static QString storeText(const QString &value);
};

}  // namespace qv
