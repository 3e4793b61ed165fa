#include "xpoption.h"

#include "seams.h"
#include "twips.h"
#include "vbevents.h"
#include "xpparts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace xp {

OptionControl::OptionControl(QWidget *parent, Behaviour behaviour)
    : DrawnSurface(parent)
    , m_behaviour(behaviour)
    , m_p(new PictureView(this))
    , m_lbl(new CaptionLabel(this))
    , m_timer1(new QTimer(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_p->setObjectName(QStringLiteral("p"));
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_lbl->setFont(font());
    m_p->installEventFilter(this);
    m_lbl->installEventFilter(this);
    showCaptionColour();
    m_timer1->setInterval(kHoverInterval);
    connect(m_timer1, &QTimer::timeout, this, &OptionControl::onTimer1);
    m_timer1->start();
}

OptionControl::~OptionControl() = default;

void OptionControl::start()
{
    layOut();
    ShowResting();
    setSurfaceBackColor(m_backColor);
    Cls();
}

QString OptionControl::Caption() const
{
    return m_lbl->text();
}

void OptionControl::setCaption(const QString &caption)
{
    m_lbl->setText(caption);
    layOut();
    emit PropertyChanged(QStringLiteral("Caption"));
}

bool OptionControl::Enabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

void OptionControl::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    if (enabled)
        ShowResting();
    else
        ShowDisabled();
    showCaptionColour();
}

void OptionControl::setFont(const platform::FontRef &font)
{
    m_font = font;
    if (m_font)
        QWidget::setFont(m_font->toQFont());
    layOut();
    emit PropertyChanged(QStringLiteral("Font"));
}

void OptionControl::setBackColor(platform::OLE_COLOR color)
{
    m_backColor = color;
    const QPointer<OptionControl> alive(this);
    emit PropertyChanged(QStringLiteral("BackColor"));
    if (!alive)
        return;
    setSurfaceBackColor(color);
    Cls();
}

void OptionControl::setForeColor(platform::OLE_COLOR color)
{
    m_foreColor = color;
    const QPointer<OptionControl> alive(this);
    emit PropertyChanged(QStringLiteral("ForeColor"));
    if (alive)
        showCaptionColour();
}

void OptionControl::InitProperties()
{
    setCaption(objectName());
    setEnabled(true);
    initValue();
    setFont(platform::makeFontRef(hostFont(this)));
    setBackColor(kDefaultBackColor);
    setForeColor(kDefaultForeColor);
}

void OptionControl::ReadProperties(const platform::PropertyBag &bag)
{
    readValue(bag);
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
    setEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    setFont(
        platform::makeFontRef(bag.read<platform::StdFont>(QStringLiteral("Font"), hostFont(this))));
    setBackColor(bag.read<platform::OLE_COLOR>(QStringLiteral("BackColor"), kDefaultBackColor));
    setForeColor(bag.read<platform::OLE_COLOR>(QStringLiteral("ForeColor"), kDefaultForeColor));
}

void OptionControl::WriteProperties(platform::PropertyBag &bag) const
{
    const platform::StdFont host = hostFont(this);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font ? *m_font : host),
                      QVariant::fromValue(host));
    writeValue(bag);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(m_backColor),
                      QVariant::fromValue(kDefaultBackColor));
    bag.WriteProperty(QStringLiteral("ForeColor"), QVariant::fromValue(m_foreColor),
                      QVariant::fromValue(kDefaultForeColor));
}

void OptionControl::ShowResting()
{
    if (Enabled())
        showLook(NormalLook);
    else
        ShowDisabled();
}

void OptionControl::ShowDisabled()
{
    showLook(DisabledLook);
}

void OptionControl::showLook(int look)
{
    const int base = pictureBase();
    if (base < 0)
        return; // a value without a picture keeps the one shown
    m_shown = base + look;
    m_p->setPicture(picture(m_shown));
}

void OptionControl::showCaptionColour()
{
    m_lbl->setTextColor(platform::OleTranslateColor(Enabled() ? m_foreColor : kDisabledTextColor));
}

void OptionControl::layOut()
{
    // Places are worked out in twips, as the control was designed, then shown in pixels.
    const int heightTwips = height() * platform::TwipsPerPixelY();
    const auto centredTop = [&](int partTwips) {
        const long top = std::lround((heightTwips - partTwips) / 2.0);
        return platform::twipsToPixelsY(int(top));
    };
    m_p->setGeometry(0, centredTop(kBoxTwips), platform::twipsToPixelsX(kBoxTwips),
                     platform::twipsToPixelsY(kBoxTwips));
    m_lbl->move(platform::twipsToPixelsX(kCaptionLeftTwips),
                centredTop(m_lbl->height() * platform::TwipsPerPixelY()));
}

void OptionControl::onTimer1()
{
    const QPoint at = platform::ScreenToClient(this, platform::GetCursorPos());
    if (at.x() >= 0 && at.y() >= 0 && at.x() <= width() && at.y() <= height())
        return;
    if (m_behaviour.restBeforeMouseOut)
        ShowResting();
    m_timer1->stop();
    const QPointer<OptionControl> alive(this);
    emit MouseOut();
    if (alive && !m_behaviour.restBeforeMouseOut)
        ShowResting();
}

void OptionControl::press(const QMouseEvent *event, QPointF at)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    if (Enabled())
        showLook(PressedLook);
    short button = platform::buttonCode(event->button());
    short shift = platform::shiftCode(event->modifiers());
    float x = float(at.x());
    float y = float(at.y());
    emit MouseDown(button, shift, x, y);
}

void OptionControl::moveTo(const QMouseEvent *event, QPointF at)
{
    // A running countdown is left alone: restarting it at every move would hold back the
    // hover's end for as long as the pointer keeps moving.
    if (!m_timer1->isActive())
        m_timer1->start();
    if (at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height())
        return;
    short button = platform::buttonCode(event->buttons());
    short shift = platform::shiftCode(event->modifiers());
    float x = float(at.x());
    float y = float(at.y());
    const QPointer<OptionControl> alive(this);
    emit MouseMove(button, shift, x, y);
    if (alive && Enabled())
        showLook(button == 1 ? PressedLook : HotLook);
}

void OptionControl::release(const QMouseEvent *event, QPointF at)
{
    const QPoint onControl = mapFromGlobal(event->globalPosition().toPoint());
    const bool click =
        event->button() == Qt::LeftButton && m_leftPressed && rect().contains(onControl);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    short button = platform::buttonCode(event->button());
    short shift = platform::shiftCode(event->modifiers());
    float x = float(at.x());
    float y = float(at.y());
    // A host may answer any event by deleting the control: nothing more happens then.
    const QPointer<OptionControl> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!click || !alive)
        return;
    emit Click();
    if (alive)
        clickAction();
}

void OptionControl::secondPress()
{
    // The second press of a double click: these controls have no double-click event, so it
    // raises nothing, keeps the look and gives no second Click; its release is still passed on.
    m_leftPressed = false;
}

bool OptionControl::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *part = watched == m_p     ? static_cast<QWidget *>(m_p)
                    : watched == m_lbl ? static_cast<QWidget *>(m_lbl)
                                       : nullptr;
    if (!part)
        return DrawnSurface::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        press(e, e->position());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        secondPress();
        return true;
    case QEvent::MouseMove: {
        // A move over the caption (and over the radio button's bullet) counts at the part's
        // top-left corner; the check box's picture passes its own coordinates. A move the part
        // receives while it holds the pointer elsewhere counts where the pointer is.
        auto *e = static_cast<QMouseEvent *>(event);
        if (!part->rect().contains(e->position().toPoint()))
            moveTo(e, part->mapToParent(e->position()));
        else if (part == m_lbl || m_behaviour.boxMovesAtTopLeft)
            moveTo(e, QPointF(part->pos()));
        else
            moveTo(e, e->position());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        release(e, e->position());
        return true;
    }
    default:
        return DrawnSurface::eventFilter(watched, event);
    }
}

void OptionControl::changeEvent(QEvent *event)
{
    DrawnSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lbl->setFont(font());
        layOut();
    }
}

void OptionControl::keyPressEvent(QKeyEvent *event)
{
    platform::raiseKeyPress(this, event);
}

void OptionControl::keyReleaseEvent(QKeyEvent *event)
{
    platform::raiseKeyRelease(this, event);
}

void OptionControl::mousePressEvent(QMouseEvent *event)
{
    press(event, event->position());
}

void OptionControl::mouseDoubleClickEvent(QMouseEvent *)
{
    secondPress();
}

void OptionControl::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event, event->position());
}

void OptionControl::mouseReleaseEvent(QMouseEvent *event)
{
    release(event, event->position());
}

void OptionControl::resizeEvent(QResizeEvent *event)
{
    DrawnSurface::resizeEvent(event);
    layOut();
}

} // namespace xp
