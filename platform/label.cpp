/*
 * Paints wrapped text at a fixed line pitch when the font's own line height is taller than its
 * pixel size, and leaves every other case to QLabel. linePitch takes the smaller of the metrics
 * height and the pixel size. paintEvent then lays out the lines with QTextLayout, each baseline at
 * the same fraction of the pitch, and aligns the block vertically.
 */
#include "platform/label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace platform {

namespace {

// Where 宋体 puts the baseline in its em box: 220 of 256 units below the top.
constexpr double kDesignAscent = 220.0 / 256.0;

} // namespace

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{}

int Label::naturalPitch() const
{
    return QFontMetrics(font()).height();
}

int Label::linePitch() const
{
    // For pixel size 12 and metrics height 16 the pitch is 12; a font whose height is already 12
    // or less keeps its own.
    return std::min(naturalPitch(), QFontInfo(font()).pixelSize());
}

void Label::paintEvent(QPaintEvent *event)
{
    const int pitch = linePitch();
    if (!wordWrap() || pitch >= naturalPitch()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect area = contentsRect();

    QString shown = text();
    // A line separator makes QTextLayout break the line there, inside this single layout.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    QTextOption option(Qt::Alignment(alignment() & Qt::AlignHorizontal_Mask));
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double baseline = std::round(pitch * kDesignAscent);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, lines * pitch + baseline - line.ascent()));
        ++lines;
    }
    layout.endLayout();

    // Alignment uses lines times pitch, and the clip below cuts off text taller than the area.
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - lines * pitch) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - lines * pitch;
    p.setPen(palette().color(foregroundRole()));
    p.setClipRect(area);
    layout.draw(&p, QPointF(area.left(), top));
}

} // namespace platform
