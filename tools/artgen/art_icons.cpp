// The program's icon for the desktop (menus, launchers, software centres), one picture for
// each size of the icon theme. The window icon's look - a magnifier over a page of names - is
// laid out anew for each size on whole pixels, with the detail each size can carry: two name
// lines at 16 px, a folded corner from 32 px, faces beside the names and a shine on the glass
// from 48 px, a soft shadow from 128 px.

#include "tools/artgen/artgen.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

const int kSizes[] = {PELVARIN_ICON_SIZES}; // from the build, which installs them

// A length of the 32-unit design at this size, in whole pixels, at least `least`.
int px(double units, int size, int least = 0)
{
    return std::max(least, int(std::lround(units * size / 32.0)));
}

// A stroke of odd width is centred on a pixel's middle, so that both of its edges are sharp.
double snap(int at, int width)
{
    return width % 2 ? at + 0.5 : at;
}

void drawPage(QPainter &p, int size)
{
    const int border = px(1, size, 1);
    const int left = px(3, size);
    const int top = px(1.5, size);
    const int right = px(23, size);
    const int bottom = px(28, size);
    const int fold = size >= 32 ? px(5, size) : 0;

    if (size >= 128) {
        // A soft shadow below and right of the page.
        for (int i = px(1.5, size); i > 0; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 14));
            p.drawRoundedRect(QRectF(left + i, top + i, right - left, bottom - top), 3 * i, 3 * i);
        }
    }

    const double l = snap(left, border), t = snap(top, border);
    const double r = snap(right, border), b = snap(bottom, border);
    QPainterPath page;
    page.moveTo(l, t);
    page.lineTo(r - fold, t);
    page.lineTo(r, t + fold);
    page.lineTo(r, b);
    page.lineTo(l, b);
    page.closeSubpath();
    QLinearGradient paper(0, top, 0, bottom);
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, size >= 48 ? QColor(232, 236, 244) : Qt::white);
    p.setPen(QPen(QColor(80, 80, 80), border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(paper);
    p.drawPath(page);
    if (fold) {
        QPainterPath flap;
        flap.moveTo(r - fold, t);
        flap.lineTo(r - fold, t + fold);
        flap.lineTo(r, t + fold);
        p.setBrush(QColor(210, 214, 222));
        p.drawPath(flap);
    }

    // The names: as many lines as fit above and beside the magnifier, evenly spaced.
    const int lines = size < 22 ? 2 : size < 32 ? 3 : size < 64 ? 4 : 5;
    const int thick = px(1.5, size, 1);
    const int firstY = px(7, size);
    const int lastY = px(20, size);
    const int textLeft = px(size >= 48 ? 9.5 : 7, size);
    const int textRight = px(19, size) - fold / 2;
    for (int i = 0; i < lines; ++i) {
        const int y = firstY + (lastY - firstY) * i / std::max(1, lines - 1);
        const double yy = snap(y, thick);
        if (size >= 48) {
            // A face before each name.
            p.setPen(Qt::NoPen);
            p.setBrush(i % 2 ? QColor(214, 40, 110) : QColor(30, 90, 200));
            const double rad = px(1.4, size, 2) / 2.0 + 0.5;
            p.drawEllipse(QPointF(px(7, size), yy), rad, rad);
        }
        p.setPen(QPen(QColor(150, 150, 150), thick, Qt::SolidLine, Qt::FlatCap));
        const int end = i % 2 ? textRight - px(3, size) : textRight;
        p.drawLine(QPointF(textLeft, yy), QPointF(end, yy));
    }
}

void drawMagnifier(QPainter &p, int size)
{
    const double cx = 19.0 * size / 32, cy = 17.0 * size / 32;
    const double radius = 7.0 * size / 32;
    const int ring = px(3, size, 2);
    const int handle = px(4.5, size, 3);

    // Handle first, so that the ring covers its end.
    const double dir = std::sqrt(0.5);
    const QPointF from(cx + (radius + ring / 2.0) * dir, cy + (radius + ring / 2.0) * dir);
    const QPointF to(29.0 * size / 32 - handle / 2.0 + 1, 28.5 * size / 32 - handle / 2.0 + 1);
    if (size >= 48) {
        QLinearGradient wood(from, to + QPointF(handle, -handle));
        wood.setColorAt(0, QColor(160, 95, 40));
        wood.setColorAt(1, QColor(110, 55, 15));
        p.setPen(QPen(QBrush(wood), handle, Qt::SolidLine, Qt::RoundCap));
    } else {
        p.setPen(QPen(QColor(130, 70, 20), handle, Qt::SolidLine, Qt::RoundCap));
    }
    p.drawLine(from, to);

    if (size >= 48) {
        QRadialGradient g(QPointF(cx - radius / 3, cy - radius / 3), radius * 1.3);
        g.setColorAt(0, QColor(225, 240, 255, 220));
        g.setColorAt(1, QColor(140, 190, 250, 220));
        p.setBrush(g);
    } else {
        p.setBrush(QColor(170, 210, 255, 210));
    }
    p.setPen(QPen(QColor(20, 60, 180), ring));
    p.drawEllipse(QPointF(cx, cy), radius, radius);

    if (size >= 48) {
        // The shine: a short white arc inside the upper left of the ring.
        const double in = radius - ring / 2.0 - px(1.2, size, 1);
        p.setPen(QPen(QColor(255, 255, 255, 200), px(1.2, size, 1), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - in, cy - in, 2 * in, 2 * in), 100 * 16, 70 * 16);
    }
}

QImage desktopIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawPage(p, size);
    drawMagnifier(p, size);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

bool writeDesktopIcons(const QDir &themeDir, const QString &name)
{
    bool ok = true;
    for (int size : kSizes) {
        const QString sub = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        ok = themeDir.mkpath(sub) && ok;
        ok = desktopIcon(size).save(QDir(themeDir.filePath(sub)).filePath(name + ".png"), "PNG") &&
             ok;
    }
    return ok;
}
