#include "xpgroupbox.h"

#include "gdi.h"
#include "pictures.h"
#include "vbevents.h"
#include "xpparts.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace {

// The frame picture: 22 x 20 pixels, outline, shade and transparent pixels.
QImage framePicture()
{
    return platform::SharedPicture(QStringLiteral(":/controls/art/xpgroupbox_frame.png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The picture's corners unscaled and its outermost lines stretched along the edges, drawn over
// the background with their transparency; the middle is left out.
const platform::NineSlice kFrameSlices{
    {xpgroupbox::kCorner, xpgroupbox::kCorner, xpgroupbox::kCorner, xpgroupbox::kCorner},
    xpgroupbox::kLine,
    /*centre=*/false,
    /*overlay=*/true};

} // namespace

xpgroupbox::xpgroupbox(QWidget *parent)
    : DrawnSurface(parent)
    , m_img(framePicture())
    , m_lbl(new xp::CaptionLabel(this))
{
    setMouseTracking(true);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(font());
    m_lbl->move(kCaptionLeft, 0);
    m_lbl->setText(QStringLiteral("Label1"));
    m_lbl->installEventFilter(this);
    m_lbl->setBackground(platform::OleTranslateColor(m_backColor));
    showCaptionColour();
    setSurfaceBackColor(m_backColor);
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

bool xpgroupbox::Enabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

void xpgroupbox::setEnabled(bool enabled)
{
    // The change is reported before the caption's colour follows it.
    {
        const QScopedValueRollback<bool> holdColour(m_holdCaptionColour, true);
        QWidget::setEnabled(enabled);
    }
    const QPointer<xpgroupbox> alive(this);
    emit PropertyChanged(QStringLiteral("Enabled"));
    if (alive)
        showCaptionColour();
}

void xpgroupbox::setFont(const platform::FontRef &font)
{
    m_font = font;
    if (m_font)
        QWidget::setFont(m_font->toQFont());
    redraw();
    emit PropertyChanged(QStringLiteral("Font"));
}

void xpgroupbox::setBackColor(platform::OLE_COLOR color)
{
    m_backColor = color;
    const QPointer<xpgroupbox> alive(this);
    emit PropertyChanged(QStringLiteral("BackColor"));
    if (!alive)
        return;
    setSurfaceBackColor(color);
    m_lbl->setBackground(platform::OleTranslateColor(color));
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
    setEnabled(true);
    setFont(platform::makeFontRef(xp::hostFont(this)));
    setBackColor(kDefaultBackColor);
}

void xpgroupbox::ReadProperties(const platform::PropertyBag &bag)
{
    setEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    setFont(platform::makeFontRef(
        bag.read<platform::StdFont>(QStringLiteral("Font"), xp::hostFont(this))));
    setBackColor(bag.read<platform::OLE_COLOR>(QStringLiteral("BackColor"), kDefaultBackColor));
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
}

void xpgroupbox::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    const platform::StdFont host = xp::hostFont(this);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font ? *m_font : host),
                      QVariant::fromValue(host));
    bag.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(m_backColor),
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

void xpgroupbox::showCaptionColour()
{
    m_lbl->setTextColor(
        platform::OleTranslateColor(Enabled() ? kCaptionColor : xp::kDisabledTextColor));
}

void xpgroupbox::raiseMouse(QEvent::Type type, const QMouseEvent *event)
{
    short button =
        platform::buttonCode(type == QEvent::MouseMove ? event->buttons() : event->button());
    short shift = platform::shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    if (type == QEvent::MouseButtonPress)
        emit MouseDown(button, shift, x, y);
    else if (type == QEvent::MouseMove)
        emit MouseMove(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
}

bool xpgroupbox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_lbl)
        return DrawnSurface::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton)
            m_labelPressed = true;
        raiseMouse(QEvent::MouseButtonPress, e);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click raises DblClick in place of MouseDown, and its
        // release raises no Click.
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            m_labelDoubleClicked = true;
            emit DblClick();
        }
        return true;
    }
    case QEvent::MouseMove:
        raiseMouse(QEvent::MouseMove, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        const bool left = e->button() == Qt::LeftButton;
        const bool click = left && m_labelPressed && !m_labelDoubleClicked &&
                           m_lbl->rect().contains(e->position().toPoint());
        if (left)
            m_labelPressed = m_labelDoubleClicked = false;
        // A host may answer MouseUp by deleting the control: then there is no Click.
        const QPointer<xpgroupbox> alive(this);
        raiseMouse(QEvent::MouseButtonRelease, e);
        if (click && alive)
            emit Click();
        return true;
    }
    default:
        return DrawnSurface::eventFilter(watched, event);
    }
}

void xpgroupbox::changeEvent(QEvent *event)
{
    DrawnSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lbl->setFont(font());
        redraw();
    } else if (event->type() == QEvent::EnabledChange && !m_holdCaptionColour) {
        showCaptionColour();
    }
}

void xpgroupbox::mousePressEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    raiseMouse(QEvent::MouseButtonPress, event);
}

void xpgroupbox::mouseDoubleClickEvent(QMouseEvent *event)
{
    mouseOnOwnSurface(event);
    // The second press of a double click on the frame area raises nothing: the control's
    // double-click event belongs to the caption.
}

void xpgroupbox::mouseMoveEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    raiseMouse(QEvent::MouseMove, event);
}

void xpgroupbox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    raiseMouse(QEvent::MouseButtonRelease, event);
}

void xpgroupbox::resizeEvent(QResizeEvent *event)
{
    DrawnSurface::resizeEvent(event);
    redraw();
}
