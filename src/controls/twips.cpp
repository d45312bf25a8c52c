#include "controls/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace qv {

// Converts between twips and pixels using the primary screen's logical DPI and rounds to the
// nearest whole number. With no screen, or a DPI that is not positive, it uses 96 DPI, which gives
// 15 twips per pixel.
double TwipsPerPixel() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(long twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }

long PixelsToTwips(int pixels) { return std::lround(pixels * TwipsPerPixel()); }

}  // namespace qv
