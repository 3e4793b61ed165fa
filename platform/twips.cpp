/*
 * Holds the twips per pixel of each axis, 15 by default; setTwipsPerPixel puts back 15 for zero or
 * a negative value.
 */
#include "platform/twips.h"

namespace platform {

namespace {
int g_twipsX = 15;
int g_twipsY = 15;
} // namespace

int TwipsPerPixelX()
{
    return g_twipsX;
}

int TwipsPerPixelY()
{
    return g_twipsY;
}

void setTwipsPerPixel(int x, int y)
{
    g_twipsX = x > 0 ? x : 15;
    g_twipsY = y > 0 ? y : 15;
}

} // namespace platform
