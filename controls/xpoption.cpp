#include "controls/xpoption.h"

#include "controls/xpparts.h"
#include "platform/seams.h"
#include "platform/twips.h"
#include "platform/vbevents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include <cmath>

namespace xp {

namespace {

using Pointer = platform::PointerTracker;

// A press shows the pressed look before MouseDown; a release leaves the look to the click,
// which shows the resting look once the value has changed; the hover timer runs from creation.
Pointer::Design pointerDesign(bool restBeforeMouseOut)
{
    Pointer::Design d;
    d.hover = Pointer::Hover::RunsFromCreation;
    d.pressLook = Pointer::When::Before;
    d.clickLook = Pointer::When::After;
    d.hoverEndLook = restBeforeMouseOut ? Pointer::When::Before : Pointer::When::After;
    d.movesInsideOnly = true;
    return d;
}

} // namespace

OptionControl::OptionControl(QWidget *parent, Behaviour behaviour)
    : DrawnSurface(parent)
    , m_p(new PictureView(this))
    , m_lbl(new CaptionLabel(this))
    , m_pointer(this, pointerDesign(behaviour.restBeforeMouseOut), [this] { showLook(); })
{
    setFocusPolicy(Qt::StrongFocus);
    m_p->setObjectName(QStringLiteral("p"));
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(font());
    // A move over the caption (and over the radio button's bullet) counts at the part's
    // top-left corner; the check box's picture passes its own coordinates.
    const auto topLeftOf = [](const QWidget *part) {
        return [part] {
            return QPointF(part->pos());
        };
    };
    if (behaviour.boxMovesAtTopLeft)
        m_pointer.watchPart(m_p, topLeftOf(m_p));
    else
        m_pointer.watchPart(m_p);
    m_pointer.watchPart(m_lbl, topLeftOf(m_lbl));
    m_pointer.setClickAction([this] { clickAction(); });
    connect(&m_pointer, &Pointer::Click, this, &OptionControl::Click);
    connect(&m_pointer, &Pointer::MouseOut, this, &OptionControl::MouseOut);
    connect(&m_pointer, &Pointer::MouseDown, this, &OptionControl::MouseDown);
    connect(&m_pointer, &Pointer::MouseMove, this, &OptionControl::MouseMove);
    connect(&m_pointer, &Pointer::MouseUp, this, &OptionControl::MouseUp);
    showCaptionColour();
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

void OptionControl::letEnabled(bool enabled)
{
    {
        const QScopedValueRollback<bool> writing(m_writingEnabled, true);
        QWidget::setEnabled(enabled);
    }
    showEnabled();
}

void OptionControl::showEnabled()
{
    if (Enabled())
        ShowResting();
    else
        ShowDisabled();
    showCaptionColour();
}

void OptionControl::letFont(const platform::FontRef &font)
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
    letEnabled(true);
    initValue();
    letFont(platform::makeFontRef(hostFont(this)));
    setBackColor(kDefaultBackColor);
    setForeColor(kDefaultForeColor);
}

void OptionControl::ReadProperties(const platform::PropertyBag &bag)
{
    readValue(bag);
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
    letEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    letFont(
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

int OptionControl::lookPicture(int base, bool enabled, bool down, bool hot)
{
    if (base < 0)
        return -1;
    if (!enabled)
        return base + DisabledLook;
    if (down)
        return base + PressedLook;
    if (hot)
        return base + HotLook;
    return base + NormalLook;
}

void OptionControl::ShowResting()
{
    m_pointer.rest();
    showLook();
}

void OptionControl::ShowDisabled()
{
    m_pointer.rest();
    const int shown = pictureFor(false, false, false);
    if (shown < 0)
        return; // a value without a picture keeps the one shown
    m_shown = shown;
    m_p->setPicture(picture(m_shown));
}

void OptionControl::showLook()
{
    const int shown = pictureFor(Enabled(), m_pointer.down(), m_pointer.hot());
    if (shown < 0)
        return;
    m_shown = shown;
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

void OptionControl::changeEvent(QEvent *event)
{
    DrawnSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lbl->setFont(font());
        layOut();
    } else if (event->type() == QEvent::EnabledChange && !m_writingEnabled) {
        showEnabled(); // set through QWidget, or the container's flag changed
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
    m_pointer.press(event);
}

void OptionControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pointer.secondPress(event);
}

void OptionControl::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer.move(event);
}

void OptionControl::mouseReleaseEvent(QMouseEvent *event)
{
    m_pointer.release(event);
}

void OptionControl::resizeEvent(QResizeEvent *event)
{
    DrawnSurface::resizeEvent(event);
    layOut();
}

} // namespace xp
