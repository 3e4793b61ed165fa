#include "controls/xpgroupbox.h"

#include "controls/xpparts.h"
#include "platform/gdi.h"
#include "platform/pictures.h"

#include <QMetaMethod>
#include <QPointer>

namespace {

// The frame picture: 22 x 20 pixels, outline, shade and transparent pixels. Premultiplied, as
// the surface is: a picture of straight alpha is stretched through Qt's generic path, row by row
// on a thread pool that it starts for the purpose.
QImage framePicture()
{
    return platform::SharedPicture(QStringLiteral(":/controls/art/xpgroupbox_frame.png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture's corners unscaled and its outermost lines stretched along the edges, drawn over
// the background with their transparency; the middle is left out.
const platform::NineSlice kFrameSlices{
    {xpgroupbox::kCorner, xpgroupbox::kCorner, xpgroupbox::kCorner, xpgroupbox::kCorner},
    xpgroupbox::kLine,
    /*centre=*/false,
    /*overlay=*/true};

// No looks and no hover: every press, move and release on the box's own surface or its caption
// is passed on, in the coordinates of the element that received it; the caption alone gives
// Click and DblClick. Enabled is reported.
platform::DrawnButton::Behaviour behaviour()
{
    platform::DrawnButton::Behaviour b;
    b.pointer.doubleClicks = true;
    b.reportsEnabled = true;
    b.ownSurfaceOnly = true;
    return b;
}

} // namespace

xpgroupbox::xpgroupbox(QWidget *parent)
    : xpgroupbox(nullptr, parent)
{}

xpgroupbox::xpgroupbox(const platform::FontRef &givenFont, QWidget *parent)
    : DrawnButton(parent, behaviour())
    , m_img(framePicture())
    , m_font(givenFont)
{
    // The font before the caption: the caption inherits it when made.
    if (m_font)
        QWidget::setFont(m_font->toQFont());
    m_lbl = new xp::CaptionLabel(this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(font());
    m_lbl->move(kCaptionLeft, 0);
    m_lbl->setText(QStringLiteral("Label1"));
    pointer().watchPart(m_lbl);
    pointer().setClickArea(m_lbl);
    m_lbl->setBackground(m_backColor.color());
    showEnabledLook();
    setSurfaceBackColor(m_backColor.color());
    redraw();
}

xpgroupbox::~xpgroupbox() = default;

QString xpgroupbox::Caption() const
{
    return m_lbl->text();
}

void xpgroupbox::setCaption(const QString &caption)
{
    m_lbl->setText(caption);
    redraw();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void xpgroupbox::letFont(const platform::FontRef &font)
{
    m_font = font;
    if (m_font)
        QWidget::setFont(m_font->toQFont());
    redraw();
    emit PropertyChanged(QStringLiteral("Font"));
}

void xpgroupbox::setBackColor(const QColor &color)
{
    m_backColor.setColor(color);
    const QPointer<xpgroupbox> alive(this);
    emit PropertyChanged(QStringLiteral("BackColor"));
    if (!alive)
        return;
    setSurfaceBackColor(color);
    m_lbl->setBackground(color);
    redraw();
    notifyAmbientBackColor();
}

void xpgroupbox::notifyAmbientBackColor()
{
    const QByteArray slot = QMetaObject::normalizedSignature("AmbientChanged(QString)");
    for (QObject *child : children()) {
        if (child == m_lbl || child->metaObject()->indexOfMethod(slot.constData()) < 0)
            continue;
        QMetaObject::invokeMethod(child, "AmbientChanged", Qt::DirectConnection,
                                  Q_ARG(QString, QStringLiteral("BackColor")));
    }
}

void xpgroupbox::InitProperties()
{
    setCaption(objectName());
    writeEnabled(true);
    letFont(platform::makeFontRef(xp::hostFont(this)));
    m_backColor.setStored(kDefaultBackColor);
    setBackColor(m_backColor.color());
}

void xpgroupbox::ReadProperties(const platform::PropertyBag &bag)
{
    writeEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    letFont(platform::makeFontRef(
        bag.read<platform::StdFont>(QStringLiteral("Font"), xp::hostFont(this))));
    m_backColor.setStored(
        bag.read<platform::OLE_COLOR>(QStringLiteral("BackColor"), kDefaultBackColor));
    setBackColor(m_backColor.color());
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
}

void xpgroupbox::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabledOwn(), true);
    const platform::StdFont host = xp::hostFont(this);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font ? *m_font : host),
                      QVariant::fromValue(host));
    bag.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(m_backColor.stored()),
                      QVariant::fromValue(kDefaultBackColor));
}

void xpgroupbox::drawSurface()
{
    Cls();
    const int w = width();
    const int h = height();
    const int half = m_lbl->height() / 2;
    // A frame that does not fit (its edges would have negative lengths) is left out: the
    // control then shows its background and caption only.
    if (w < 2 * kCorner || h < 2 * kCorner + half) {
        update();
        return;
    }
    platform::NineSliceCopy(surface(), QRect(0, half, w, h - half), m_img,
                            platform::PictureRect(m_img), kFrameSlices);
    update();
}

void xpgroupbox::showEnabledLook()
{
    m_lbl->setTextColor(isEnabledOwn() ? kCaptionColor : xp::kDisabledTextColor);
}

void xpgroupbox::changeEvent(QEvent *event)
{
    DrawnButton::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_lbl) {
        m_lbl->setFont(font());
        redraw();
    }
}

void xpgroupbox::resizeEvent(QResizeEvent *event)
{
    DrawnButton::resizeEvent(event);
    redraw();
}
