#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv {

// Where the small windows that float beside the text go: the tag list under the caret and
// the tip beside the mouse pointer. Both stay whole on the screen that holds what they point
// at, and never cover it.

// Below the anchor (the caret's line) when the popup fits there; else above it when there is
// more room above; moved left as far as needed to end at the screen's right edge.
QPoint PlaceBesideLine(QSize popup, QRect anchor, QRect screen);

// Left of the pointer with gap pixels between, its top at the pointer; on the pointer's right
// when the left has no room, and moved up when it would pass the screen's bottom.
QPoint PlaceBesidePointer(QSize popup, QPoint pointer, int gap, QRect screen);

// A stored size kept between least and half the screen, so a damaged or foreign setting can
// neither hide the popup nor cover the screen with it.
QSize ClampPopupSize(QSize stored, QSize least, QRect screen);

// The available area of the screen that holds the global point; the widget's screen when none
// does.
QRect ScreenAreaAt(QPoint global, const QWidget *widget);

}  // namespace qv
