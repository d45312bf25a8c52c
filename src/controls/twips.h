#pragma once

namespace qv {

// Settings keep positions and sizes in twips (1/1440 inch); the screen's logical
// resolution turns them into pixels and back.
double TwipsPerPixel();
int TwipsToPixels(long twips);
long PixelsToTwips(int pixels);

}  // namespace qv
