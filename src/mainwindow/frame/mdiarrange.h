#pragma once

class QMdiArea;

namespace qv {

// Arrangements of the client area's windows that the client area does not offer itself.

// Windows that are not minimized, each across the full width, one above the other.
void TileHorizontally(QMdiArea *area);
// Windows that are not minimized, each at full height, side by side.
void TileVertically(QMdiArea *area);
// Minimized windows in a row along the bottom edge.
void ArrangeIcons(QMdiArea *area);

}  // namespace qv
