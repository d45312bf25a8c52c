/*
 * Gathers one bundled picture for each listed pixel size into a single icon, each registered at
 * its own size.
 */
#include "controls/programicon.h"

namespace qv {

QIcon programIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/quorvel/icons/quorvel-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace qv
