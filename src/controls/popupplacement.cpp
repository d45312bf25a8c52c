/*
 * Computes where popups go and how large they may be, keeping them inside a given screen area.
 */
#include "controls/popupplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qv {

QPoint PlaceBesideLine(QSize popup, QRect anchor, QRect screen) {
  int x = qMin(anchor.left(), screen.right() + 1 - popup.width());
  x = qMax(x, screen.left());
  const int roomBelow = screen.bottom() - anchor.bottom();
  const int roomAbove = anchor.top() - screen.top();
  int y = anchor.bottom() + 1;
  // The popup goes above the anchor only when it does not fit below and there is more room above.
  // On a screen 768 high, with an anchor at 700 to 719 and a popup 200 high, roomBelow is 48 and
  // roomAbove is 700, so y becomes 500.
  if (popup.height() > roomBelow && roomAbove > roomBelow)
    y = qMax(screen.top(), anchor.top() - popup.height());
  return QPoint(x, y);
}

QPoint PlaceBesidePointer(QSize popup, QPoint pointer, int gap, QRect screen) {
  int x = pointer.x() - gap - popup.width();
  // The popup goes left of the pointer by gap; if that runs off the left edge, it goes to the
  // pointer's right instead.
  if (x < screen.left()) x = qMin(pointer.x() + gap, screen.right() + 1 - popup.width());
  int y = qMin(pointer.y(), screen.bottom() + 1 - popup.height());
  return QPoint(x, qMax(y, screen.top()));
}

QSize ClampPopupSize(QSize stored, QSize least, QRect screen) {
  // The size is at most half the screen each way, but never less than least. On a 1920 by 1080
  // screen with least 200 by 100, a stored 1500 by 50 becomes 960 by 100.
  const QSize most(qMax(least.width(), screen.width() / 2), qMax(least.height(), screen.height() / 2));
  return stored.expandedTo(least).boundedTo(most);
}

QRect ScreenAreaAt(QPoint global, const QWidget *widget) {
  QScreen *screen = QGuiApplication::screenAt(global);
  if (!screen && widget) screen = widget->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Falls back to the widget's screen, then the primary screen, then a fixed 1024 by 768 area when
  // no screen exists.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace qv
