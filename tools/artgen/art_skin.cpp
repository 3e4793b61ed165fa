// The window skin's artwork: the frame pieces of the active and the inactive look, the default
// title-bar icon and the sprite strips of the title-bar buttons.

#include "artgen.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>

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

// One look of the frame: the title bar's colour by row, and the border shades from the outer
// edge inwards.
struct Look
{
    std::array<QColor, kTitleHeight> titleRows;
    std::array<QColor, 5> border; // 0 = outermost
    QColor titleEdge;             // the title's outermost columns
};

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A bar that is light along its top edge, full in the middle and a little darker at the bottom.
std::array<QColor, kTitleHeight> titleRows(QColor top, QColor shine, QColor body, QColor bottom)
{
    std::array<QColor, kTitleHeight> rows;
    for (int y = 0; y < kTitleHeight; ++y) {
        if (y == 0)
            rows[y] = top;
        else if (y <= 3)
            rows[y] = mix(shine, body, (y - 1) / 3.0);
        else if (y < kTitleHeight - 6)
            rows[y] = mix(body, mix(body, shine, 0.15), (y - 4) / double(kTitleHeight - 10));
        else
            rows[y] = mix(body, bottom, (y - (kTitleHeight - 6)) / 5.0);
    }
    return rows;
}

Look activeLook()
{
    Look look;
    look.titleRows =
        titleRows(QColor(0, 88, 238), QColor(61, 149, 255), QColor(0, 84, 227), QColor(0, 61, 199));
    look.border = {QColor(0, 19, 140), QColor(0, 45, 190), QColor(0, 72, 241), QColor(0, 80, 238),
                   QColor(22, 100, 236)};
    look.titleEdge = QColor(0, 25, 160);
    return look;
}

Look inactiveLook()
{
    Look look;
    look.titleRows = titleRows(QColor(150, 168, 230), QColor(186, 200, 245), QColor(122, 146, 223),
                               QColor(110, 128, 205));
    look.border = {QColor(99, 111, 190), QColor(120, 136, 210), QColor(134, 150, 225),
                   QColor(141, 158, 228), QColor(150, 166, 232)};
    look.titleEdge = QColor(104, 118, 196);
    return look;
}

QImage title(const Look &look, bool rounded)
{
    QImage img(kTitleWidth, kTitleHeight, QImage::Format_RGB32);
    for (int y = 0; y < kTitleHeight; ++y) {
        for (int x = 0; x < kTitleWidth; ++x) {
            const int edge = std::min(x, kTitleWidth - 1 - x);
            QColor c = look.titleRows[size_t(y)];
            if (edge == 0)
                c = look.titleEdge;
            else if (edge == 1)
                c = mix(look.titleEdge, c, 0.5);
            img.setPixelColor(x, y, c);
        }
    }
    if (rounded) {
        for (int y = 0; y < int(kCornerCut.size()); ++y) {
            const int cut = kCornerCut[size_t(y)];
            for (int i = 0; i < cut; ++i) {
                img.setPixelColor(i, y, kMagenta);
                img.setPixelColor(kTitleWidth - 1 - i, y, kMagenta);
            }
            // The pixel just inside the curve is the title's edge colour.
            img.setPixelColor(cut, y, look.titleEdge);
            img.setPixelColor(kTitleWidth - 1 - cut, y, look.titleEdge);
        }
    }
    return img;
}

// A side border: shade by column, darkest at the outer edge, with a faint ripple by row.
QImage side(const Look &look, bool left)
{
    QImage img(kSideWidth, kSideHeight, QImage::Format_RGB32);
    for (int y = 0; y < kSideHeight; ++y) {
        for (int x = 0; x < kSideWidth; ++x) {
            const int fromOuter = left ? x : kSideWidth - 1 - x;
            const QColor c = look.border[size_t(fromOuter)];
            img.setPixelColor(x, y, y % 2 ? c : c.lighter(102));
        }
    }
    return img;
}

// The bottom border: shade by row, darkest at the bottom; the five columns at each end take the
// darker of the row's and the side's shade, so they continue the side borders.
QImage bottom(const Look &look)
{
    QImage img(kBottomWidth, kBottomHeight, QImage::Format_RGB32);
    for (int y = 0; y < kBottomHeight; ++y) {
        for (int x = 0; x < kBottomWidth; ++x) {
            int fromOuter = kBottomHeight - 1 - y;
            if (x < kSideWidth)
                fromOuter = std::min(fromOuter, x);
            if (x >= kBottomWidth - kSideWidth)
                fromOuter = std::min(fromOuter, kBottomWidth - 1 - x);
            img.setPixelColor(x, y, look.border[size_t(fromOuter)]);
        }
    }
    return img;
}

// A small application icon: a blue magnifier over a white page, on transparency.
QImage defaultIcon()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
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
template <typename Glyph> QImage buttonStrip(QColor base, int cells, Glyph glyph)
{
    QImage img(kCell * cells, kCell, QImage::Format_ARGB32);
    img.fill(QColor(0, 84, 227)); // the title bar's colour behind the rounded corners
    QPainter p(&img);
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

bool save(const QImage &img, const QDir &dir, const char *name)
{
    return img.save(dir.filePath(QLatin1String(name)), "PNG");
}

} // namespace

bool writeSkinArt(const QDir &dir)
{
    bool ok = true;
    const Look looks[2] = {activeLook(), inactiveLook()};
    for (int set = 0; set < 2; ++set) {
        const Look &look = looks[set];
        const QString n = QString::number(set + 1);
        ok = title(look, true).save(dir.filePath(QStringLiteral("imgtop") + n + ".png")) && ok;
        ok = title(look, false).save(dir.filePath(QStringLiteral("imgtopmax") + n + ".png")) && ok;
        ok = side(look, true).save(dir.filePath(QStringLiteral("imgleft") + n + ".png")) && ok;
        ok = side(look, false).save(dir.filePath(QStringLiteral("imgright") + n + ".png")) && ok;
        ok = bottom(look).save(dir.filePath(QStringLiteral("imgbottom") + n + ".png")) && ok;
    }
    ok = save(defaultIcon(), dir, "icon.png") && ok;

    const QColor blue(46, 110, 240);
    const QColor red(226, 88, 38);
    ok = save(buttonStrip(red, 4,
                          [](QPainter &p, QColor c) {
                              p.setPen(QPen(c, 2));
                              p.drawLine(6, 6, 14, 14);
                              p.drawLine(14, 6, 6, 14);
                          }),
              dir, "close.png") &&
         ok;
    ok = save(buttonStrip(
                  blue, 4,
                  [](QPainter &p, QColor c) { drawWindowOutline(p, c, QRect(5, 5, 11, 11)); }),
              dir, "maximize.png") &&
         ok;
    ok =
        save(buttonStrip(blue, 4, [](QPainter &p, QColor c) { p.fillRect(QRect(5, 13, 7, 3), c); }),
             dir, "minimize.png") &&
        ok;
    ok = save(buttonStrip(blue, 4,
                          [](QPainter &p, QColor c) {
                              // The window behind shows only where the front one
                              // leaves it uncovered.
                              p.fillRect(QRect(8, 4, 9, 3), c);
                              p.fillRect(QRect(8, 4, 1, 4), c);
                              p.fillRect(QRect(16, 4, 1, 8), c);
                              p.fillRect(QRect(13, 11, 4, 1), c);
                              drawWindowOutline(p, c, QRect(4, 8, 9, 9));
                          }),
              dir, "restore.png") &&
         ok;
    ok = save(buttonStrip(blue, 3,
                          [](QPainter &p, QColor c) {
                              // A question mark built from blocks, so it looks the same
                              // whatever fonts the machine has.
                              p.fillRect(QRect(7, 5, 7, 2), c);
                              p.fillRect(QRect(6, 6, 2, 3), c);
                              p.fillRect(QRect(13, 6, 2, 4), c);
                              p.fillRect(QRect(11, 9, 3, 2), c);
                              p.fillRect(QRect(9, 10, 3, 3), c);
                              p.fillRect(QRect(9, 14, 3, 2), c);
                          }),
              dir, "help.png") &&
         ok;
    return ok;
}
