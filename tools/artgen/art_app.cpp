// The main window's artwork: the seven banner pictures, the banner's hand pointer, the splash
// picture and the window icon.

#include "tools/artgen/artgen.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

constexpr int kBannerWidth = 425;
constexpr int kBannerHeight = 50;
constexpr int kLogoWidth = 350;
constexpr int kLogoHeight = 200;

QFont sans(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The sponsor's banner, one step of seven: a sweep of light crosses the bar, the name comes in
// from the left and the address fades in under it, always whole inside the picture; the last
// picture holds the whole message.
QImage banner(int step, int scale)
{
    const QRect area(0, 0, kBannerWidth, kBannerHeight);
    QImage img(area.size() * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, kBannerHeight);
    back.setColorAt(0, QColor(255, 236, 196));
    back.setColorAt(1, QColor(244, 178, 92));
    p.fillRect(area, back);

    // The light sweep.
    const double sweep = -60 + step * 85.0;
    QLinearGradient light(sweep, 0, sweep + 60, 0);
    light.setColorAt(0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 255, 150));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(area, light);

    // Circles for people meeting: they move closer at each step.
    const double gap = 28 - step * 3.5;
    for (int i = 0; i < 2; ++i) {
        const QPointF c(388 + (i ? gap : -gap) / 2, 25);
        QRadialGradient ball(c - QPointF(4, 4), 14);
        ball.setColorAt(0, i ? QColor(255, 160, 200) : QColor(150, 200, 255));
        ball.setColorAt(1, i ? QColor(214, 40, 110) : QColor(30, 90, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
        p.drawEllipse(c, 12, 12);
    }

    const int nameX = std::min(16, -220 + step * 80);
    p.setFont(sans(24, true));
    p.setPen(QColor(120, 50, 0));
    p.drawText(QPoint(nameX + 1, 29), QStringLiteral("Pelvarin"));
    p.setPen(QColor(190, 40, 10));
    p.drawText(QPoint(nameX, 28), QStringLiteral("Pelvarin"));
    if (step >= 5) {
        p.setFont(sans(12, false));
        p.setPen(step == 5 ? QColor(70, 40, 10, 110) : QColor(70, 40, 10));
        p.drawText(QPoint(nameX + 2, 44), QStringLiteral("www.pelvarin.example"));
    }
    if (step >= 5) {
        p.setFont(sans(14, true));
        p.setPen(QColor(20, 70, 160));
        p.drawText(QRect(170, 0, 190, kBannerHeight), Qt::AlignCenter,
                   step == 5 ? QStringLiteral("Meet new friends") : QStringLiteral("Join free >>"));
    }
    p.setPen(QColor(180, 110, 40));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    return img;
}

// A pointing hand, 32 x 32, white with a black outline; its hot spot is the fingertip (7, 1).
QImage pointer(int scale)
{
    QImage img(32 * scale, 32 * scale, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath hand;
    hand.moveTo(6, 2);
    hand.lineTo(9, 2);
    hand.lineTo(9, 10);
    hand.lineTo(12, 9);
    hand.lineTo(15, 10);
    hand.lineTo(18, 11);
    hand.lineTo(21, 12);
    hand.lineTo(21, 21);
    hand.lineTo(18, 26);
    hand.lineTo(8, 26);
    hand.lineTo(3, 18);
    hand.lineTo(2, 14);
    hand.lineTo(4, 13);
    hand.lineTo(6, 16);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.drawLine(12, 10, 12, 16);
    p.drawLine(15, 11, 15, 16);
    p.drawLine(18, 12, 18, 16);
    return img;
}

// The program's icon: a magnifier over a page of names.
QImage icon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(80, 80, 80), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 1.5, 20, 26), 2, 2);
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    for (int y = 7; y <= 19; y += 4)
        p.drawLine(QPointF(7, y), QPointF(19, y));
    p.setPen(QPen(QColor(20, 60, 180), 3));
    p.setBrush(QColor(170, 210, 255, 210));
    p.drawEllipse(QPointF(19, 17), 7, 7);
    p.setPen(QPen(QColor(130, 70, 20), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 22.5), QPointF(29, 28.5));
    return img;
}

// The splash picture: the name, the version and the icon on a sky-blue field.
QImage logo(int scale)
{
    QImage img(kLogoWidth * scale, kLogoHeight * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, kLogoHeight);
    back.setColorAt(0, QColor(48, 116, 228));
    back.setColorAt(1, QColor(12, 48, 150));
    p.fillRect(QRect(0, 0, kLogoWidth, kLogoHeight), back);
    for (int i = 0; i < 9; ++i) {
        const double a = i * 0.7;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 18 + i * 3));
        p.drawEllipse(QPointF(270 + 60 * std::cos(a), 70 + 40 * std::sin(a)), 18 + i * 2,
                      18 + i * 2);
    }
    p.drawImage(QRect(28, 42, 64, 64), icon(64 * scale));
    p.setFont(sans(40, true));
    p.setPen(QColor(0, 20, 80));
    p.drawText(QPoint(110, 92), QStringLiteral("Pelvarin"));
    p.setPen(Qt::white);
    p.drawText(QPoint(108, 90), QStringLiteral("Pelvarin"));
    p.setFont(sans(16, false));
    p.setPen(QColor(210, 230, 255));
    p.drawText(QPoint(112, 118), QStringLiteral("V1.3"));
    p.setFont(sans(11, false));
    p.drawText(QRect(0, 150, kLogoWidth, 20), Qt::AlignCenter, QStringLiteral("Loading..."));
    p.setPen(QColor(255, 255, 255, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kLogoWidth - 1, kLogoHeight - 1));
    return img;
}

} // namespace

bool writeAppArt(const QDir &dir)
{
    bool ok = true;
    for (int i = 0; i < 7; ++i)
        ok = writePicture(dir, QStringLiteral("banner%1.png").arg(i),
                          [i](int scale) { return banner(i, scale); }) &&
             ok;
    ok = writePicture(dir, QStringLiteral("pointer.png"), pointer) && ok;
    ok = writePicture(dir, QStringLiteral("logo.png"), logo) && ok;
    // The icon is drawn for its size, so its larger versions are drawings of their own.
    ok =
        writePicture(dir, QStringLiteral("icon.png"), [](int scale) { return icon(32 * scale); }) &&
        ok;
    ok = writePicture(dir, QStringLiteral("icon16.png"),
                      [](int scale) { return icon(16 * scale); }) &&
         ok;
    return ok;
}
