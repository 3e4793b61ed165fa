#pragma once

#include "platform/olecolor.h"

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>

namespace platform {

// Drawing routines with the window system's semantics, on a control's surface. Rectangles
// have exclusive right and bottom edges; a line stops one pixel short of its end point;
// stretching copies without smoothing.
struct RECT
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const RECT &a, const RECT &b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// Border kinds and edge sets of DrawEdge.
enum : unsigned {
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
};
enum : unsigned {
    BF_LEFT = 0x1,
    BF_TOP = 0x2,
    BF_RIGHT = 0x4,
    BF_BOTTOM = 0x8,
    BF_RECT = 0xF,
};

// Fills left..right-1, top..bottom-1. An empty or inverted rectangle fills nothing.
void FillRect(QImage &surface, const RECT &rect, QColor color);

// One-pixel borders on the chosen sides: raised inner = 3D highlight on the left and top,
// button shadow on the right and bottom (these win at the corners they share); sunken inner
// the other way round. Outer borders use 3D light and 3D dark shadow likewise.
void DrawEdge(QImage &surface, const RECT &rect, unsigned edge, unsigned flags);

// The dotted focus rectangle: every other pixel of the rectangle's outline inverted, so a
// second call restores the pixels.
void DrawFocusRect(QImage &surface, const RECT &rect);

// A line from `from` towards `to`, the end point itself not drawn.
void DrawLine(QImage &surface, QPoint from, QPoint to, QColor color);

// Copies the source rectangle of a picture onto the target rectangle, stretched without
// smoothing, as a plain copy (no transparency). Both rectangles are in logical pixels: a
// picture drawn for a higher device pixel ratio gives all its own pixels to a surface of the
// same ratio. Only a picture for another ratio that does not map each of its pixels onto a
// whole number of the surface's (ScalesSmoothly: ratio 2 on 1.5 or 1) is scaled smoothly.
void StretchCopy(QImage &surface, const QRect &target, const QImage &source,
                 const QRect &sourceRect);
// The same, drawn over the surface: transparent pixels of the picture leave it as it is.
void StretchDraw(QImage &surface, const QRect &target, const QImage &source,
                 const QRect &sourceRect);

// How a picture rectangle is cut into nine slices: the corners (sizes given by the margins)
// are copied unscaled, the edges stretched along their length, the centre both ways. An edge
// may be drawn thinner than its margin, as its outermost lines only; the centre may be left
// out. Slices go in a fixed order (corners top-left, top-right, bottom-right, bottom-left;
// edges top, right, left, bottom; the centre), which decides the overlap of a target smaller
// than its corners; an empty slice draws nothing.
struct NineSlice
{
    QMargins corners;
    int edgeWidth = -1; // edges this many pixels thick; -1: as thick as their margins
    bool centre = true;
    bool overlay = false; // StretchDraw (transparency kept) instead of StretchCopy
};
void NineSliceCopy(QImage &surface, const QRect &target, const QImage &source,
                   const QRect &sourceRect, const NineSlice &slices);

// A picture's size and rectangle in logical pixels (its own pixels over its device pixel ratio).
QSize PictureSize(const QImage &picture);
inline QRect PictureRect(const QImage &picture)
{
    return QRect(QPoint(0, 0), PictureSize(picture));
}

// Text measured and drawn in a font: TextSize gives the width and height the text takes;
// DrawText puts its top-left corner at the point, without a background.
QSizeF TextSize(const QString &text, const QFont &font);
void DrawText(QImage &surface, QPointF topLeft, const QString &text, const QFont &font,
              QColor color);

} // namespace platform
