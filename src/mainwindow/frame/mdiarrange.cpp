/*
 * Provides the tile and icon arrangements on top of QMdiArea geometry calls. A helper picks the
 * visible subwindows in creation order, either the minimized ones or the rest. Tiling shares the
 * viewport, less the icon row, among the windows that are not minimized. ArrangeIcons lays the
 * minimized ones in rows upward from the bottom-left corner.
 */
#include "mainwindow/frame/mdiarrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv {

namespace {
// Hidden windows are left out, and the minimized flag selects one group or the other.
QList<QMdiSubWindow *> windows(QMdiArea *area, bool minimized) {
  QList<QMdiSubWindow *> list;
  for (QMdiSubWindow *w : area->subWindowList(QMdiArea::CreationOrder))
    if (!w->isHidden() && w->isMinimized() == minimized) list << w;
  return list;
}

// The room left above the row of minimized windows.
QRect tileRoom(QMdiArea *area) {
  QRect room = area->viewport()->rect();
  const QList<QMdiSubWindow *> icons = windows(area, true);
  // The height of the first minimized window is taken as the height of the whole icon row.
  if (!icons.isEmpty()) room.setBottom(room.bottom() - icons.first()->height());
  return room;
}

void tile(QMdiArea *area, bool stacked) {
  const QList<QMdiSubWindow *> list = windows(area, false);
  if (list.isEmpty()) return;
  const QRect room = tileRoom(area);
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow *w = list.at(i);
    if (w->isMaximized()) w->showNormal();
    if (stacked) {
      // Integer division leaves no gaps. Example: a height of 100 split among 3 gives strips of
      // 33, 33 and 34.
      const int top = room.top() + room.height() * i / n;
      const int bottom = room.top() + room.height() * (i + 1) / n;
      w->setGeometry(room.left(), top, room.width(), bottom - top);
    } else {
      const int left = room.left() + room.width() * i / n;
      const int right = room.left() + room.width() * (i + 1) / n;
      w->setGeometry(left, room.top(), right - left, room.height());
    }
  }
}
}  // namespace

void TileHorizontally(QMdiArea *area) { tile(area, true); }

void TileVertically(QMdiArea *area) { tile(area, false); }

void ArrangeIcons(QMdiArea *area) {
  const QRect room = area->viewport()->rect();
  int x = room.left();
  int y = room.bottom();
  for (QMdiSubWindow *w : windows(area, true)) {
    const QSize size = w->size();
    // Wraps to a new row only when an icon would pass the right edge and is not the first in its
    // row.
    if (x > room.left() && x + size.width() > room.right()) {
      x = room.left();
      y -= size.height();
    }
    // The +1 is needed because QRect::bottom() is the last pixel row, not one past it.
    w->move(x, y - size.height() + 1);
    x += size.width();
  }
}

}  // namespace qv
