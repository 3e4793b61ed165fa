// The window skin's artwork: the frame pieces of the active and the inactive look, the default
// title-bar icon and the sprite strips of the title-bar buttons.

#include "tools/artgen/artgen.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr int kTitleWidth = 66;
constexpr int kTitleHeight = 29;
constexpr int kSideWidth = 5;
constexpr int kSideHeight = 31;
constexpr int kBottomWidth = 49;
constexpr int kBottomHeight = 5;
constexpr int kCell = 21;
const QColor kMagenta(255, 0, 255);

// Magenta pixels rounding off each top corner of the normal title, rows 0 to 4.
constexpr std::array<int, 5> kCornerCut = {5, 3, 2, 1, 1};

// The title bar's colours: light along its top edge, full in the middle and a little darker at
// the bottom.
struct TitleShades
{
    QColor top, shine, body, bottom;
};

// One look of the frame: the title bar's shades, and the border shades from the outer edge
// inwards.
struct Look
{
    TitleShades title;
    std::array<QColor, 5> border; // 0 = outermost
    QColor titleEdge;             // the title's outermost columns
};

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The title bar's colour in row `row`, at the height y within it (y is the row itself at the
// designed size, and the centre of a finer row at a larger scale): the top row is a line of
// its own, the bands below it are gradients.
QColor titleColour(const TitleShades &t, int row, double y)
{
    const auto along = [y](double from, double length) {
        return std::clamp((y - from) / length, 0.0, 1.0);
    };
    if (row == 0)
        return t.top;
    if (row <= 3)
        return mix(t.shine, t.body, along(1, 3));
    if (row < kTitleHeight - 6)
        return mix(t.body, mix(t.body, t.shine, 0.15), along(4, kTitleHeight - 10));
    return mix(t.body, t.bottom, along(kTitleHeight - 6, 5));
}

// The position of the centre of device pixel i in designed pixels, at a scale.
double centre(int i, int scale)
{
    return (i + 0.5) / scale - 0.5;
}

Look activeLook()
{
    Look look;
    look.title = {QColor(0, 88, 238), QColor(61, 149, 255), QColor(0, 84, 227), QColor(0, 61, 199)};
    look.border = {QColor(0, 19, 140), QColor(0, 45, 190), QColor(0, 72, 241), QColor(0, 80, 238),
                   QColor(22, 100, 236)};
    look.titleEdge = QColor(0, 25, 160);
    return look;
}

Look inactiveLook()
{
    Look look;
    look.title = {QColor(150, 168, 230), QColor(186, 200, 245), QColor(122, 146, 223),
                  QColor(110, 128, 205)};
    look.border = {QColor(99, 111, 190), QColor(120, 136, 210), QColor(134, 150, 225),
                   QColor(141, 158, 228), QColor(150, 166, 232)};
    look.titleEdge = QColor(104, 118, 196);
    return look;
}

// The title bar. Its lines (the top row, the edge columns, the rounded corners) keep one
// designed pixel at every scale; its gradients are computed for each device row.
QImage title(const Look &look, bool rounded, int scale)
{
    QImage img(kTitleWidth * scale, kTitleHeight * scale, QImage::Format_RGB32);
    for (int Y = 0; Y < img.height(); ++Y) {
        const int y = Y / scale;
        for (int X = 0; X < img.width(); ++X) {
            const int x = X / scale;
            const int edge = std::min(x, kTitleWidth - 1 - x);
            QColor c = titleColour(look.title, y, centre(Y, scale));
            if (edge == 0)
                c = look.titleEdge;
            else if (edge == 1)
                c = mix(look.titleEdge, c, 0.5);
            if (rounded && y < int(kCornerCut.size())) {
                const int cut = kCornerCut[size_t(y)];
                if (std::min(x, kTitleWidth - 1 - x) < cut)
                    c = kMagenta;
                else if (std::min(x, kTitleWidth - 1 - x) == cut)
                    c = look.titleEdge; // the pixel just inside the curve
            }
            img.setPixelColor(X, Y, c);
        }
    }
    return img;
}

// A side border: shade by column, darkest at the outer edge, with a faint ripple by row.
QImage side(const Look &look, bool left, int scale)
{
    QImage img(kSideWidth * scale, kSideHeight * scale, QImage::Format_RGB32);
    for (int Y = 0; Y < img.height(); ++Y) {
        const int y = Y / scale;
        for (int X = 0; X < img.width(); ++X) {
            const int x = X / scale;
            const int fromOuter = left ? x : kSideWidth - 1 - x;
            const QColor c = look.border[size_t(fromOuter)];
            img.setPixelColor(X, Y, y % 2 ? c : c.lighter(102));
        }
    }
    return img;
}

// The bottom border: shade by row, darkest at the bottom; the five columns at each end take the
// darker of the row's and the side's shade, so they continue the side borders.
QImage bottom(const Look &look, int scale)
{
    QImage img(kBottomWidth * scale, kBottomHeight * scale, QImage::Format_RGB32);
    for (int Y = 0; Y < img.height(); ++Y) {
        const int y = Y / scale;
        for (int X = 0; X < img.width(); ++X) {
            const int x = X / scale;
            int fromOuter = kBottomHeight - 1 - y;
            if (x < kSideWidth)
                fromOuter = std::min(fromOuter, x);
            if (x >= kBottomWidth - kSideWidth)
                fromOuter = std::min(fromOuter, kBottomWidth - 1 - x);
            img.setPixelColor(X, Y, look.border[size_t(fromOuter)]);
        }
    }
    return img;
}

// A small application icon: a blue magnifier over a white page, on transparency.
QImage defaultIcon(int scale)
{
    QImage img(16 * scale, 16 * scale, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 0.5, 10, 13));
    p.setPen(QColor(160, 160, 160));
    for (int y = 3; y <= 9; y += 2)
        p.drawLine(QPointF(3.5, y + 0.5), QPointF(9.5, y + 0.5));
    p.setPen(QPen(QColor(20, 60, 180), 2));
    p.setBrush(QColor(170, 210, 255, 200));
    p.drawEllipse(QPointF(9.5, 8.5), 3.5, 3.5);
    p.setPen(QPen(QColor(120, 70, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 11), QPointF(14.5, 14.5));
    return img;
}

// The four faces of a title-bar button, side by side: normal, hover (brighter), pressed
// (darker) and disabled (faded). `glyph` draws the white symbol into a 21 x 21 cell.
template <typename Glyph> QImage buttonStrip(QColor base, int cells, Glyph glyph, int scale)
{
    QImage img(kCell * cells * scale, kCell * scale, QImage::Format_ARGB32);
    img.fill(QColor(0, 84, 227)); // the title bar's colour behind the rounded corners
    QPainter p(&img);
    p.scale(scale, scale);
    for (int cell = 0; cell < cells; ++cell) {
        QColor face = base;
        QColor symbol = Qt::white;
        switch (cell) {
        case 1:
            face = base.lighter(125);
            break;
        case 2:
            face = base.darker(135);
            break;
        case 3:
            face = mix(base, QColor(236, 233, 216), 0.6);
            symbol = QColor(245, 245, 245);
            break;
        }
        p.save();
        p.translate(cell * kCell, 0);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, kCell, kCell);
        fill.setColorAt(0, face.lighter(135));
        fill.setColorAt(0.5, face);
        fill.setColorAt(1, face.darker(115));
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, kCell - 1, kCell - 1), 3, 3);
        p.setRenderHint(QPainter::Antialiasing, false);
        glyph(p, symbol);
        p.restore();
    }
    return img;
}

void drawWindowOutline(QPainter &p, QColor c, QRect r)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 3), c); // its title bar
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
}

} // namespace

bool writeSkinArt(const QDir &dir)
{
    bool ok = true;
    const Look looks[2] = {activeLook(), inactiveLook()};
    for (int set = 0; set < 2; ++set) {
        const Look &look = looks[set];
        const QString n = QString::number(set + 1) + QLatin1String(".png");
        ok = writePicture(dir, QLatin1String("imgtop") + n,
                          [&](int scale) { return title(look, true, scale); }) &&
             ok;
        ok = writePicture(dir, QLatin1String("imgtopmax") + n,
                          [&](int scale) { return title(look, false, scale); }) &&
             ok;
        ok = writePicture(dir, QLatin1String("imgleft") + n,
                          [&](int scale) { return side(look, true, scale); }) &&
             ok;
        ok = writePicture(dir, QLatin1String("imgright") + n,
                          [&](int scale) { return side(look, false, scale); }) &&
             ok;
        ok = writePicture(dir, QLatin1String("imgbottom") + n,
                          [&](int scale) { return bottom(look, scale); }) &&
             ok;
    }
    ok = writePicture(dir, QStringLiteral("icon.png"), defaultIcon) && ok;

    const QColor blue(46, 110, 240);
    const QColor red(226, 88, 38);
    // The title-bar buttons: colour, number of faces and the white glyph.
    struct Strip
    {
        const char *name;
        QColor base;
        int cells;
        std::function<void(QPainter &, QColor)> glyph;
    };
    const Strip strips[] = {
        {"close.png", red, 4,
         [](QPainter &p, QColor c) {
             p.setPen(QPen(c, 2));
             p.drawLine(6, 6, 14, 14);
             p.drawLine(14, 6, 6, 14);
         }},
        {"maximize.png", blue, 4,
         [](QPainter &p, QColor c) {
             drawWindowOutline(p, c, QRect(5, 5, 11, 11));
         }},
        {"minimize.png", blue, 4,
         [](QPainter &p, QColor c) {
             p.fillRect(QRect(5, 13, 7, 3), c);
         }},
        {"restore.png", blue, 4,
         [](QPainter &p, QColor c) {
             // The window behind shows only where the front one leaves it uncovered.
             p.fillRect(QRect(8, 4, 9, 3), c);
             p.fillRect(QRect(8, 4, 1, 4), c);
             p.fillRect(QRect(16, 4, 1, 8), c);
             p.fillRect(QRect(13, 11, 4, 1), c);
             drawWindowOutline(p, c, QRect(4, 8, 9, 9));
         }},
        {"help.png", blue, 3,
         [](QPainter &p, QColor c) {
             // A question mark built from blocks, so it looks the same whatever fonts the
             // machine has.
             p.fillRect(QRect(7, 5, 7, 2), c);
             p.fillRect(QRect(6, 6, 2, 3), c);
             p.fillRect(QRect(13, 6, 2, 4), c);
             p.fillRect(QRect(11, 9, 3, 2), c);
             p.fillRect(QRect(9, 10, 3, 3), c);
             p.fillRect(QRect(9, 14, 3, 2), c);
         }},
    };
    for (const Strip &strip : strips)
        ok = writePicture(dir, QLatin1String(strip.name),
                          [&](int scale) {
                              return buttonStrip(strip.base, strip.cells, strip.glyph, scale);
                          }) &&
             ok;
    return ok;
}
