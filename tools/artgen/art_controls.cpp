// The controls' artwork in the XP Luna look: the command button's five faces, the check box's
// twelve cells, the radio button's eight bullets and the group box's frame picture. Every
// pixel is computed here (round shapes by supersampling), so the files come out the same on
// every run.

#include "tools/artgen/artgen.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

struct Rgb
{
    double r, g, b;
};

constexpr Rgb rgb(int r, int g, int b)
{
    return {double(r), double(g), double(b)};
}

Rgb mix(Rgb a, Rgb b, double t) // t = 0 gives a, 1 gives b
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

QRgb opaque(Rgb c)
{
    return qRgb(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
}

// The position of the centre of device pixel i in designed pixels, at a scale: the pixel
// itself at scale 1. Lines and outlines are laid out in designed pixels (i / scale) and keep
// their designed width; gradients and round shapes are computed at these finer positions.
double centre(int i, int scale)
{
    return (i + 0.5) / scale - 0.5;
}

// ---- Command button: five 18 x 21 faces in a row, each with a 3-pixel frame -------------

constexpr int kFaceW = 18;
constexpr int kFaceH = 21;
// The pages the buttons stand on; the rounded corners blend into it.
constexpr Rgb kPage = rgb(240, 232, 216);

struct FaceStyle
{
    Rgb outline;
    Rgb faceTop, faceBottom; // the centre's vertical gradient
    Rgb rimTop[2];           // rows 1 and 2 (outer, inner)
    Rgb rimBottom[2];        // rows 19 and 18
    Rgb rimSideTop[2];       // columns 1/16 and 2/15, top of the gradient
    Rgb rimSideBottom[2];    // and its bottom
};

QImage buttonFace(const FaceStyle &s, int scale)
{
    QImage img(kFaceW * scale, kFaceH * scale, QImage::Format_ARGB32);
    const int right = kFaceW - 1;
    const int bottom = kFaceH - 1;
    for (int Y = 0; Y < img.height(); ++Y) {
        const int y = Y / scale;
        const double t = (centre(Y, scale) - 1) / double(kFaceH - 3); // 0 at row 1, 1 at row 19
        for (int X = 0; X < img.width(); ++X) {
            const int x = X / scale;
            Rgb c = mix(s.faceTop, s.faceBottom, std::clamp(t, 0.0, 1.0));
            const int side = std::min(x - 1, right - 1 - x); // 0 outer rim column, 1 inner
            if (side == 0 || side == 1)
                c = mix(s.rimSideTop[side], s.rimSideBottom[side], std::clamp(t, 0.0, 1.0));
            if (y == 1 || y == 2)
                c = s.rimTop[y - 1];
            if (y == bottom - 1 || y == bottom - 2)
                c = s.rimBottom[bottom - 1 - y];
            if (x == 0 || x == right || y == 0 || y == bottom)
                c = s.outline;
            // Rounded corners: the outer corner pixel is the page, its neighbours blend.
            const bool cornerX = x == 0 || x == right;
            const bool cornerY = y == 0 || y == bottom;
            const bool nearX = x <= 1 || x >= right - 1;
            const bool nearY = y <= 1 || y >= bottom - 1;
            if (cornerX && cornerY)
                c = kPage;
            else if ((cornerX && nearY) || (cornerY && nearX))
                c = mix(s.outline, kPage, 0.55);
            else if (nearX && nearY)
                c = mix(s.outline, c, 0.45);
            img.setPixel(X, Y, opaque(c));
        }
    }
    return img;
}

QImage buttonFaces(int scale)
{
    const Rgb blue = rgb(0, 60, 116);
    const Rgb white = rgb(255, 255, 255);
    const Rgb faceLow = rgb(236, 235, 230);
    const FaceStyle normal{blue,
                           white,
                           faceLow,
                           {white, rgb(254, 254, 253)},
                           {rgb(214, 208, 197), rgb(226, 223, 214)},
                           {white, rgb(253, 253, 252)},
                           {rgb(236, 235, 230), rgb(232, 230, 223)}};
    const FaceStyle pressed{blue,
                            rgb(229, 228, 221),
                            rgb(242, 241, 238),
                            {rgb(209, 204, 193), rgb(220, 216, 207)},
                            {rgb(241, 241, 237), rgb(238, 238, 233)},
                            {rgb(209, 204, 193), rgb(220, 216, 207)},
                            {rgb(226, 225, 218), rgb(234, 233, 227)}};
    const Rgb pale = rgb(245, 244, 234);
    const FaceStyle disabled{rgb(201, 199, 186), pale,         pale,        {pale, pale},
                             {pale, pale},       {pale, pale}, {pale, pale}};
    const FaceStyle hot{blue,
                        white,
                        faceLow,
                        {rgb(255, 240, 207), rgb(253, 216, 137)},
                        {rgb(229, 151, 0), rgb(248, 178, 48)},
                        {rgb(253, 216, 137), rgb(254, 226, 160)},
                        {rgb(229, 151, 0), rgb(248, 178, 48)}};
    const FaceStyle emphasised{blue,
                               white,
                               faceLow,
                               {rgb(206, 231, 255), rgb(188, 212, 246)},
                               {rgb(105, 130, 238), rgb(137, 173, 228)},
                               {rgb(188, 212, 246), rgb(198, 220, 250)},
                               {rgb(105, 130, 238), rgb(137, 173, 228)}};
    // Cells in order: normal, pressed, disabled, hot, emphasised.
    const std::array<FaceStyle, 5> faces{normal, pressed, disabled, hot, emphasised};
    QImage strip(kFaceW * scale * int(faces.size()), kFaceH * scale, QImage::Format_ARGB32);
    for (int i = 0; i < int(faces.size()); ++i) {
        const QImage face = buttonFace(faces[size_t(i)], scale);
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                strip.setPixel(i * face.width() + x, y, face.pixel(x, y));
    }
    return strip;
}

// ---- Check box and radio button looks ----------------------------------------------------

enum Look { Normal, Hot, Pressed, Disabled };

const Rgb kBoxOutline = rgb(28, 81, 128);
const Rgb kDisabledOutline = rgb(202, 200, 187);
const Rgb kMark = rgb(33, 161, 33);
const Rgb kDisabledMark = rgb(202, 200, 187);

// The inside of a box or bullet at (u, v), both 0 at the top-left and 1 at the bottom-right
// of the inside; rim is the distance from the inside's edge in pixels.
Rgb insideColour(Look look, double u, double v, double rim)
{
    const double d = std::clamp((u + v) / 2.0, 0.0, 1.0);
    switch (look) {
    case Normal:
        return mix(rgb(220, 220, 215), rgb(255, 255, 255), d);
    case Hot:
        if (rim < 2.0)
            return mix(rgb(255, 240, 207), rgb(248, 179, 48), d);
        return mix(rgb(220, 220, 215), rgb(255, 255, 255), d);
    case Pressed:
        return mix(rgb(176, 176, 167), rgb(227, 226, 219), d);
    case Disabled:
        return rgb(255, 255, 255);
    }
    return rgb(255, 255, 255);
}

constexpr int kCell = 16;
constexpr int kBox = 13;
constexpr int kBoxLeft = 1;
constexpr int kBoxTop = 1;

// Check mark on the 11 x 11 inside of the box, from its top-left corner at (2, 2).
constexpr std::array<const char *, 7> kTick{"......#", ".....##", "#...###", "##.###.",
                                            "#####..", ".###...", "..#...."};

enum Mark { NoMark, Tick, Square };

// The tick drawn larger: a stroke along the middle of the designed mark's arms, from its left
// end down to the foot and up to the top right, as wide as the designed arms. Returns how much
// of box pixel (X, Y) at the scale it covers (4 x 4 samples); the mark's origin is (3, 3) of
// the box.
double tickCoverage(int X, int Y, int scale)
{
    const QPointF points[] = {{3.5, 6.0}, {5.5, 8.6}, {9.6, 3.4}};
    constexpr double halfWidth = 1.05;
    const auto distance = [](QPointF p, QPointF a, QPointF b) {
        const QPointF ab = b - a;
        const double t =
            std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = p - (a + t * ab);
        return std::hypot(d.x(), d.y());
    };
    constexpr int n = 4;
    int covered = 0;
    for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
            const QPointF p((X + (sx + 0.5) / n) / scale, (Y + (sy + 0.5) / n) / scale);
            if (std::min(distance(p, points[0], points[1]), distance(p, points[1], points[2])) <=
                halfWidth)
                ++covered;
        }
    }
    return double(covered) / (n * n);
}

QImage checkCell(Mark mark, Look look, int scale)
{
    QImage img(kCell * scale, kCell * scale, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const Rgb outline = look == Disabled ? kDisabledOutline : kBoxOutline;
    const Rgb markColour = look == Disabled ? kDisabledMark : kMark;
    for (int Y = 0; Y < kBox * scale; ++Y) {
        const int y = Y / scale;
        for (int X = 0; X < kBox * scale; ++X) {
            const int x = X / scale;
            Rgb c = outline;
            if (x > 0 && y > 0 && x < kBox - 1 && y < kBox - 1) {
                const int ix = x - 1, iy = y - 1; // 0..10 inside
                const double u = centre(X, scale) - 1, v = centre(Y, scale) - 1;
                const double rim = std::min({ix, iy, 10 - ix, 10 - iy});
                c = insideColour(look, u / 10.0, v / 10.0, rim);
                const int mx = ix - 2, my = iy - 2;
                const bool inMark = mx >= 0 && my >= 0 && mx < 7 && my < 7;
                if (mark == Tick && scale == 1 && inMark && kTick[size_t(my)][mx] == '#')
                    c = markColour;
                if (mark == Tick && scale > 1)
                    c = mix(c, markColour, tickCoverage(X, Y, scale));
                if (mark == Square && inMark)
                    c = look == Disabled ? kDisabledMark
                                         : mix(rgb(115, 200, 115), kMark, (u - 2 + v - 2) / 12.0);
            }
            img.setPixel(kBoxLeft * scale + X, kBoxTop * scale + Y, opaque(c));
        }
    }
    return img;
}

QImage checkBoxCells(int scale)
{
    // Twelve cells from the top: unchecked, checked, grayed; each normal, hot, pressed,
    // disabled.
    const int cellSize = kCell * scale;
    QImage strip(cellSize, cellSize * 12, QImage::Format_ARGB32);
    int row = 0;
    for (Mark mark : {NoMark, Tick, Square}) {
        for (Look look : {Normal, Hot, Pressed, Disabled}) {
            const QImage cell = checkCell(mark, look, scale);
            for (int y = 0; y < cellSize; ++y)
                for (int x = 0; x < cellSize; ++x)
                    strip.setPixel(x, row * cellSize + y, cell.pixel(x, y));
            ++row;
        }
    }
    return strip;
}

constexpr int kBullet = 13;

// One bullet: a round outline, the inside in the look's colours and, when selected, a
// green dot. Pixels are the mean of 4 x 4 samples; outside the circle is transparent.
QImage radioBullet(bool selected, Look look, int scale)
{
    constexpr int n = 4;
    constexpr double centre = kBullet / 2.0;
    constexpr double outer = 6.5;
    constexpr double inner = 5.5; // the outline is one pixel wide
    constexpr double dot = 2.6;
    const Rgb outline = look == Disabled ? kDisabledOutline : kBoxOutline;
    QImage img(kBullet * scale, kBullet * scale, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            double r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const double px = (x + (sx + 0.5) / n) / scale;
                    const double py = (y + (sy + 0.5) / n) / scale;
                    const double dist = std::hypot(px - centre, py - centre);
                    if (dist > outer)
                        continue;
                    Rgb c = outline;
                    if (dist <= inner) {
                        const double u = (px - (centre - inner)) / (2 * inner);
                        const double v = (py - (centre - inner)) / (2 * inner);
                        c = insideColour(look, u, v, inner - dist);
                        if (selected && dist <= dot) {
                            c = look == Disabled ? kDisabledMark
                                                 : mix(rgb(120, 220, 120), kMark, dist / dot);
                        }
                    }
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    covered += 1;
                }
            }
            if (covered == 0) {
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            img.setPixel(x, y,
                         qRgba(int(std::lround(r / covered)), int(std::lround(g / covered)),
                               int(std::lround(b / covered)),
                               int(std::lround(255.0 * covered / (n * n)))));
        }
    }
    return img;
}

// ---- Group box frame picture: 22 x 20 ------------------------------------------------------

// The frame picture's pixel at (x, y) in designed pixels: outline, shade or transparent.
QRgb groupBoxFramePixel(int x, int y)
{
    const QRgb outline = qRgb(208, 208, 191);
    const QRgb shade = qRgb(211, 211, 197);
    const QRgb clear = qRgba(236, 233, 216, 0);
    const int row = std::min(y, 19 - y); // the top and bottom rows mirror each other
    switch (row) {
    case 0:
        return x >= 2 && x <= 19 ? outline : clear;
    case 1:
        return x == 1 || x == 2 || x == 20 ? outline : x == 19 ? shade : clear;
    case 2:
        return x <= 1 ? outline : x >= 20 ? shade : clear;
    default:
        return x == 0 || x == 21 ? outline : clear;
    }
}

// The frame: at the designed size the pixels above; drawn larger, its lines keep one designed
// pixel and its corners are quarter rings of that width round (3, 3), (19, 3), (19, 17) and
// (3, 17), with the ring's coverage of each device pixel (4 x 4 samples) as its opacity.
QImage groupBoxFrame(int scale)
{
    QImage img(22 * scale, 20 * scale, QImage::Format_ARGB32);
    constexpr int n = 4;
    for (int Y = 0; Y < img.height(); ++Y) {
        for (int X = 0; X < img.width(); ++X) {
            const int x = X / scale, y = Y / scale;
            const bool cornerX = x < 3 || x >= 19;
            const bool cornerY = y < 3 || y >= 17;
            if (scale == 1 || !cornerX || !cornerY) {
                img.setPixel(X, Y, groupBoxFramePixel(x, y));
                continue;
            }
            const double cx = x < 3 ? 3 : 19;
            const double cy = y < 3 ? 3 : 17;
            int covered = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const double px = (X + (sx + 0.5) / n) / scale;
                    const double py = (Y + (sy + 0.5) / n) / scale;
                    const double d = std::hypot(px - cx, py - cy);
                    covered += d >= 2.0 && d <= 3.0 ? 1 : 0;
                }
            }
            img.setPixel(X, Y, qRgba(208, 208, 191, int(std::lround(255.0 * covered / (n * n)))));
        }
    }
    return img;
}

} // namespace

bool writeControlArt(const QDir &dir)
{
    bool ok = writePicture(dir, QStringLiteral("xpcmdbutton.png"), buttonFaces);
    ok = writePicture(dir, QStringLiteral("xpcheckbox.png"), checkBoxCells) && ok;
    int index = 0;
    for (bool selected : {false, true})
        for (Look look : {Normal, Hot, Pressed, Disabled})
            ok = writePicture(dir, QStringLiteral("xpradiobutton_%1.png").arg(index++),
                              [&](int scale) { return radioBullet(selected, look, scale); }) &&
                 ok;
    ok = writePicture(dir, QStringLiteral("xpgroupbox_frame.png"), groupBoxFrame) && ok;
    return ok;
}
