#pragma once
#include <QIcon>

namespace qv {

// The program's own icon, at each size it is drawn for (16 to 256 pixels), so a window bar, a
// task switcher and a high-density screen each get a picture made for their size rather than
// one scaled from another.
QIcon programIcon();

}  // namespace qv
