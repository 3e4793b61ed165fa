#pragma once

#include <QColor>

#include <cstdint>

namespace platform {

// Colours as the window definitions hold them: a direct colour 0x00BBGGRR, or a reference
// 0x800000nn to the system colour with index nn, resolved only when drawing.
using OLE_COLOR = std::uint32_t;

constexpr OLE_COLOR RGB(int red, int green, int blue)
{
    return OLE_COLOR(red & 0xFF) | OLE_COLOR(green & 0xFF) << 8 | OLE_COLOR(blue & 0xFF) << 16;
}

namespace SysColor {
constexpr OLE_COLOR ScrollBars = 0x80000000;
constexpr OLE_COLOR Desktop = 0x80000001;
constexpr OLE_COLOR ActiveTitle = 0x80000002;
constexpr OLE_COLOR InactiveTitle = 0x80000003;
constexpr OLE_COLOR MenuBar = 0x80000004;
constexpr OLE_COLOR WindowBackground = 0x80000005;
constexpr OLE_COLOR WindowFrame = 0x80000006;
constexpr OLE_COLOR MenuText = 0x80000007;
constexpr OLE_COLOR WindowText = 0x80000008;
constexpr OLE_COLOR TitleBarText = 0x80000009;
constexpr OLE_COLOR ButtonFace = 0x8000000F;
constexpr OLE_COLOR ButtonShadow = 0x80000010;
constexpr OLE_COLOR GrayText = 0x80000011;
constexpr OLE_COLOR ButtonText = 0x80000012;
constexpr OLE_COLOR Highlight3D = 0x80000014;
} // namespace SysColor

// The real colour of a direct colour or a system-colour reference, from a fixed table of the
// Windows XP colours. An unknown reference gives black.
QColor OleTranslateColor(OLE_COLOR color);

// The stored form of a colour: `stored` itself while the colour is still its colour (a
// system-colour reference stays one), else the direct colour.
OLE_COLOR toOleColor(const QColor &color, OLE_COLOR stored);

// A colour setting of a control: the colour the control works with, and the form the designed
// settings hold it in. A system-colour reference read from them is written back as that
// reference for as long as the colour stays its colour.
class ColorSetting
{
public:
    explicit ColorSetting(OLE_COLOR stored)
        : m_color(OleTranslateColor(stored))
        , m_stored(stored)
    {}
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // From and for the designed settings.
    void setStored(OLE_COLOR stored)
    {
        m_stored = stored;
        m_color = OleTranslateColor(stored);
    }
    OLE_COLOR stored() const { return toOleColor(m_color, m_stored); }

private:
    QColor m_color;
    OLE_COLOR m_stored;
};

inline QRgb toQRgb(OLE_COLOR color)
{
    return OleTranslateColor(color).rgb();
}

} // namespace platform
