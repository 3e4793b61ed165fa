#include "platform/olecolor.h"

#include <array>

namespace platform {

namespace {

// Windows XP (Luna) values of the system colours, by index.
constexpr std::array<OLE_COLOR, 31> kXpSystemColors = {
    RGB(212, 208, 200), // 0  scroll bar
    RGB(0, 78, 152),    // 1  desktop
    RGB(0, 84, 227),    // 2  active caption
    RGB(122, 150, 223), // 3  inactive caption
    RGB(255, 255, 255), // 4  menu
    RGB(255, 255, 255), // 5  window
    RGB(0, 0, 0),       // 6  window frame
    RGB(0, 0, 0),       // 7  menu text
    RGB(0, 0, 0),       // 8  window text
    RGB(255, 255, 255), // 9  caption text
    RGB(212, 208, 200), // 10 active border
    RGB(212, 208, 200), // 11 inactive border
    RGB(128, 128, 128), // 12 application workspace
    RGB(49, 106, 197),  // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(236, 233, 216), // 15 button face
    RGB(172, 168, 153), // 16 button shadow
    RGB(172, 168, 153), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(216, 228, 248), // 19 inactive caption text
    RGB(255, 255, 255), // 20 3D highlight
    RGB(113, 111, 100), // 21 3D dark shadow
    RGB(241, 239, 226), // 22 3D light
    RGB(0, 0, 0),       // 23 info text
    RGB(255, 255, 225), // 24 info background
    RGB(181, 181, 181), // 25
    RGB(0, 0, 128),     // 26 hot light
    RGB(61, 149, 255),  // 27 gradient active caption
    RGB(157, 185, 235), // 28 gradient inactive caption
    RGB(49, 106, 197),  // 29 menu highlight
    RGB(236, 233, 216), // 30 menu bar
};

} // namespace

QColor OleTranslateColor(OLE_COLOR color)
{
    OLE_COLOR direct = color;
    if (color & 0x80000000u) {
        const OLE_COLOR index = color & 0xFFu;
        if ((color & 0x7FFFFF00u) != 0 || index >= kXpSystemColors.size())
            return QColor(0, 0, 0);
        direct = kXpSystemColors[index];
    }
    return QColor(int(direct & 0xFF), int(direct >> 8 & 0xFF), int(direct >> 16 & 0xFF));
}

OLE_COLOR toOleColor(const QColor &color, OLE_COLOR stored)
{
    if (OleTranslateColor(stored) == color)
        return stored;
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform
