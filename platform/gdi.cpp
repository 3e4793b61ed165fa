/*
 * Draws on a QImage surface pixel for pixel. Each routine opens its own QPainter with antialiasing
 * and smoothing off and Source composition, so pixels are replaced rather than blended. DrawEdge
 * builds its borders from one-pixel fills and moves the rectangle inward after an outer border.
 * DrawFocusRect works on the device pixels themselves. The stretch routines turn logical source
 * rectangles into the picture's own pixels, and NineSliceCopy cuts source and target by the same
 * margins and hands each slice to StretchCopy or StretchDraw.
 */
#include "platform/gdi.h"

#include "platform/pictures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Surfaces may have a device pixel ratio; these routines work in logical pixels.
QPainter &pixelPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Source composition writes colour and alpha as given, so a translucent colour replaces the
    // pixel instead of mixing with it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    return p;
}

void fillPixels(QImage &surface, int x, int y, int w, int h, QColor color)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter p(&surface);
    pixelPainter(p).fillRect(QRect(x, y, w, h), color);
}

} // namespace

void FillRect(QImage &surface, const RECT &rect, QColor color)
{
    // Width and height come from the exclusive edges: left 2 and right 5 fill columns 2, 3 and 4.
    // An inverted rectangle gives a negative size, which fillPixels ignores.
    fillPixels(surface, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color);
}

void DrawEdge(QImage &surface, const RECT &rect, unsigned edge, unsigned flags)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Left and top are filled before right and bottom, so the dark colour wins at the top-right
    // and bottom-left corners.
    auto drawBorder = [&](const RECT &r, QColor lightTopLeft, QColor darkBottomRight) {
        const int rw = r.right - r.left;
        const int rh = r.bottom - r.top;
        if (flags & BF_LEFT)
            fillPixels(surface, r.left, r.top, 1, rh, lightTopLeft);
        if (flags & BF_TOP)
            fillPixels(surface, r.left, r.top, rw, 1, lightTopLeft);
        if (flags & BF_RIGHT)
            fillPixels(surface, r.right - 1, r.top, 1, rh, darkBottomRight);
        if (flags & BF_BOTTOM)
            fillPixels(surface, r.left, r.bottom - 1, rw, 1, darkBottomRight);
    };
    if (w <= 0 || h <= 0)
        return;
    const QColor highlight = OleTranslateColor(0x80000014);
    const QColor shadow = OleTranslateColor(0x80000010);
    const QColor light = OleTranslateColor(0x80000016);
    const QColor darkShadow = OleTranslateColor(0x80000015);
    RECT inner = rect;
    // If both outer bits are set, the raised look wins. The inner rectangle shrinks only on the
    // sides drawn: BF_RECT on (0,0,10,10) leaves (1,1,9,9).
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER)
            drawBorder(rect, light, darkShadow);
        else
            drawBorder(rect, shadow, highlight);
        if (flags & BF_LEFT)
            ++inner.left;
        if (flags & BF_TOP)
            ++inner.top;
        if (flags & BF_RIGHT)
            --inner.right;
        if (flags & BF_BOTTOM)
            --inner.bottom;
    }
    // Raised inner wins over sunken inner; with neither bit set, only the outer border is drawn.
    if (edge & BDR_RAISEDINNER)
        drawBorder(inner, highlight, shadow);
    else if (edge & BDR_SUNKENINNER)
        drawBorder(inner, darkShadow, light);
}

void DrawFocusRect(QImage &surface, const RECT &rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // Every logical pixel of the outline, as many device pixels as it covers.
    const qreal ratio = surface.devicePixelRatio();
    // Rounds a logical edge to a device edge. At ratio 1.5, logical x 1 covers device column 2
    // only (2 to 3), and x 2 covers columns 3 and 4 (3 to lround(4.5) = 5).
    const auto device = [ratio](int v) {
        return int(std::lround(v * ratio));
    };
    auto invert = [&](int x, int y) {
        // Only pixels whose x + y is even are inverted, which gives the dotted pattern.
        if (((x + y) & 1) != 0)
            return;
        // XOR with 0x00FFFFFF flips the colour bits and keeps alpha. valid() skips pixels past the
        // surface's edges.
        for (int dy = device(y); dy < device(y + 1); ++dy)
            for (int dx = device(x); dx < device(x + 1); ++dx)
                if (surface.valid(dx, dy))
                    surface.setPixel(dx, dy, surface.pixel(dx, dy) ^ 0x00FFFFFFu);
    };
    // Each outline pixel once, also for rectangles one pixel wide or high.
    for (int x = rect.left; x < rect.right; ++x) {
        invert(x, rect.top);
        // In a one-pixel-high rectangle the bottom row is the top row. Inverting it again would
        // undo it, so it is skipped.
        if (rect.bottom - 1 > rect.top)
            invert(x, rect.bottom - 1);
    }
    // The columns leave out the first and last rows, which the loop above has already inverted.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        invert(rect.left, y);
        if (rect.right - 1 > rect.left)
            invert(rect.right - 1, y);
    }
}

void DrawLine(QImage &surface, QPoint from, QPoint to, QColor color)
{
    // Bresenham, stopping before the end point.
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
    // dy is kept negative, as this error form of Bresenham needs, with err starting at dx + dy.
    const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    if (x == to.x() && y == to.y())
        return;
    QPainter p(&surface); // one painter for the whole line
    pixelPainter(p);
    // The loop stops on reaching the end point before filling it. For (0,0) to (3,1) it fills
    // (0,0), (1,0) and (2,1).
    while (!(x == to.x() && y == to.y())) {
        p.fillRect(QRect(x, y, 1, 1), color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        // When both tests hold, the step is diagonal.
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

namespace {

void stretch(QImage &surface, const QRect &target, const QImage &source, const QRect &sourceRect,
             QPainter::CompositionMode mode)
{
    if (target.width() <= 0 || target.height() <= 0 || sourceRect.width() <= 0 ||
        sourceRect.height() <= 0)
        return;
    // The source rectangle in the picture's own pixels.
    const qreal r = source.devicePixelRatio();
    // QRect from two points takes an inclusive corner, hence the -1. At ratio 2, (1,1,3,2) becomes
    // the picture's pixels (2,2) to (7,5), which is 6 by 4.
    const QRect own(
        QPoint(int(std::lround(sourceRect.x() * r)), int(std::lround(sourceRect.y() * r))),
        QPoint(int(std::lround((sourceRect.x() + sourceRect.width()) * r)) - 1,
               int(std::lround((sourceRect.y() + sourceRect.height()) * r)) - 1));
    QPainter p(&surface);
    // The mode replaces the Source composition that pixelPainter set, and smoothing is turned back
    // on only where ScalesSmoothly asks for it.
    pixelPainter(p).setCompositionMode(mode);
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    ScalesSmoothly(source.devicePixelRatio(), surface.devicePixelRatio()));
    p.drawImage(target, source, own);
}

} // namespace

void StretchCopy(QImage &surface, const QRect &target, const QImage &source,
                 const QRect &sourceRect)
{
    stretch(surface, target, source, sourceRect, QPainter::CompositionMode_Source);
}

void StretchDraw(QImage &surface, const QRect &target, const QImage &source,
                 const QRect &sourceRect)
{
    stretch(surface, target, source, sourceRect, QPainter::CompositionMode_SourceOver);
}

void NineSliceCopy(QImage &surface, const QRect &target, const QImage &source,
                   const QRect &sourceRect, const NineSlice &slices)
{
    const QMargins &m = slices.corners;
    const auto thick = [&](int margin) {
        return slices.edgeWidth < 0 ? margin : slices.edgeWidth;
    };
    // The cuts of one rectangle: x of its left, inner left, inner right and right edges,
    // likewise y; right and bottom exclusive.
    struct Cuts
    {
        int x0, x1, x2, x3, y0, y1, y2, y3;
    };
    // For x 0, width 10, left margin 3 and right margin 2, the cuts are 0, 3, 8 and 10.
    const auto cuts = [&](const QRect &r) {
        return Cuts{r.x(), r.x() + m.left(), r.x() + r.width() - m.right(),   r.x() + r.width(),
                    r.y(), r.y() + m.top(),  r.y() + r.height() - m.bottom(), r.y() + r.height()};
    };
    // A target narrower than its corners gives negative sizes here, and stretch then draws nothing
    // for that slice.
    const auto box = [](int l, int t, int r, int b) {
        return QRect(l, t, r - l, b - t);
    };
    const Cuts s = cuts(sourceRect);
    const Cuts d = cuts(target);
    const int tl = thick(m.left()), tt = thick(m.top()), tr = thick(m.right()),
              tb = thick(m.bottom());
    // Each slice as (source, target) by the same cuts of both rectangles.
    const auto slice = [&](auto pick) {
        // The same pick on both rectangles pairs each source slice with its target slice.
        const QRect src = pick(s), dst = pick(d);
        (slices.overlay ? StretchDraw : StretchCopy)(surface, dst, source, src);
    };
    slice([&](const Cuts &c) { return box(c.x0, c.y0, c.x1, c.y1); });
    slice([&](const Cuts &c) { return box(c.x2, c.y0, c.x3, c.y1); });
    slice([&](const Cuts &c) { return box(c.x2, c.y2, c.x3, c.y3); });
    slice([&](const Cuts &c) { return box(c.x0, c.y2, c.x1, c.y3); });
    // Edges take only tt, tr, tl or tb lines, counted inward from the outer side, so a thinner
    // edge copies its outermost lines.
    slice([&](const Cuts &c) { return box(c.x1, c.y0, c.x2, c.y0 + tt); });
    slice([&](const Cuts &c) { return box(c.x3 - tr, c.y1, c.x3, c.y2); });
    slice([&](const Cuts &c) { return box(c.x0, c.y1, c.x0 + tl, c.y2); });
    slice([&](const Cuts &c) { return box(c.x1, c.y3 - tb, c.x2, c.y3); });
    if (slices.centre)
        slice([&](const Cuts &c) { return box(c.x1, c.y1, c.x2, c.y2); });
}

QSize PictureSize(const QImage &picture)
{
    const qreal r = picture.devicePixelRatio();
    // Each side is divided by the ratio and rounded: 33 pixels at ratio 2 give lround(16.5) = 17.
    return QSize(int(std::lround(picture.width() / r)), int(std::lround(picture.height() / r)));
}

QSizeF TextSize(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

void DrawText(QImage &surface, QPointF topLeft, const QString &text, const QFont &font,
              QColor color)
{
    QPainter p(&surface);
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF metrics(font);
    // drawText places text by its baseline, so adding the ascent puts the top of the text at
    // topLeft.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace platform
