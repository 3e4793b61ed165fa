#pragma once

#include <QRect>

#include <cmath>

namespace platform {

// Designed places and sizes are in twips; the screens the program was laid out on have
// 15 twips per pixel on both axes.
int TwipsPerPixelX();
int TwipsPerPixelY();
void setTwipsPerPixel(int x, int y); // tests only

inline int twipsToPixelsX(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixelX()));
}
inline int twipsToPixelsY(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixelY()));
}
inline QRect twipsToPixels(int left, int top, int width, int height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

} // namespace platform
