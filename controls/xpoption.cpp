/*
 * Implements what the check box and the radio button share: a picture part and a caption part laid
 * out side by side, a pointer tracker that chooses the looks, and the persisted properties other
 * than Value. A derived control supplies the pictures, where a value's pictures start and what a
 * click does, and calls start once its pictures are in place. From then on every look goes through
 * showPointerLook or ShowDisabled into showPicture, which shows the picture at base plus look.
 * Setters that emit PropertyChanged check that the control still exists before they go on.
 */
#include "controls/xpoption.h"

#include "controls/xpparts.h"

#include <QEvent>
#include <QPointer>

#include <cmath>

namespace xp {

namespace {

using Pointer = platform::PointerTracker;

// A press shows the pressed look before MouseDown; a release leaves the look to the click,
// which shows the resting look once the value has changed; the hover timer runs from creation.
// Keys are passed on; Enabled is not reported.
platform::DrawnButton::Behaviour buttonBehaviour(bool restBeforeMouseOut)
{
    platform::DrawnButton::Behaviour b;
    b.passesKeys = true;
    Pointer::Design &d = b.pointer;
    d.hover = Pointer::Hover::RunsFromCreation;
    d.pressLook = Pointer::When::Before;
    d.clickLook = Pointer::When::After;
    // The only setting that differs between the two controls: whether hover end shows the resting
    // look before or after MouseOut.
    d.hoverEndLook = restBeforeMouseOut ? Pointer::When::Before : Pointer::When::After;
    d.movesInsideOnly = true;
    return b;
}

} // namespace

// The resting look is not shown here: cellBase and picture are pure virtual and cannot reach the
// derived control from this constructor, so start shows it later.
OptionControl::OptionControl(QWidget *parent, Differences differences)
    : DrawnButton(parent, buttonBehaviour(differences.restBeforeMouseOut))
    , m_p(new PictureView(this))
    , m_lbl(new CaptionLabel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_p->setObjectName(QStringLiteral("p"));
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(font());
    // A move over the caption (and over the radio button's bullet) counts at the part's
    // top-left corner; the check box's picture passes its own coordinates.
    const auto topLeftOf = [](const QWidget *part) {
        // The returned callable reads the position at each move, so the point follows the part
        // after layOut moves it.
        return [part] {
            return QPointF(part->pos());
        };
    };
    if (differences.boxMovesAtTopLeft)
        pointer().watchPart(m_p, topLeftOf(m_p));
    else
        pointer().watchPart(m_p);
    pointer().watchPart(m_lbl, topLeftOf(m_lbl));
    pointer().setClickAction([this] { clickAction(); });
    // The caption colour needs only the enabled flag and the fore colour, both of which already
    // hold their defaults here.
    showCaptionColour();
}

OptionControl::~OptionControl() = default;

void OptionControl::start()
{
    // The parts are placed first, then the resting picture is shown, and the surface is cleared in
    // the back colour set just before.
    layOut();
    ShowResting();
    setSurfaceBackColor(m_backColor.color());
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

void OptionControl::storeValue(int value)
{
    m_value = value;
    ShowResting();
    emit PropertyChanged(QStringLiteral("Value"));
}

void OptionControl::showEnabledLook()
{
    if (isEnabledOwn())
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

void OptionControl::setBackColor(const QColor &color)
{
    m_backColor.setColor(color);
    // A handler of PropertyChanged may destroy the control; the QPointer then becomes null and the
    // rest is skipped.
    const QPointer<OptionControl> alive(this);
    emit PropertyChanged(QStringLiteral("BackColor"));
    if (!alive)
        return;
    setSurfaceBackColor(color);
    Cls();
}

void OptionControl::setForeColor(const QColor &color)
{
    m_foreColor.setColor(color);
    const QPointer<OptionControl> alive(this);
    emit PropertyChanged(QStringLiteral("ForeColor"));
    if (alive)
        showCaptionColour();
}

void OptionControl::InitProperties()
{
    setCaption(objectName());
    writeEnabled(true);
    // The derived control's value is set before the shared properties, so the looks shown while
    // those are set already use it.
    initValue();
    letFont(platform::makeFontRef(hostFont(this)));
    m_backColor.setStored(kDefaultBackColor);
    setBackColor(m_backColor.color());
    m_foreColor.setStored(kDefaultForeColor);
    setForeColor(m_foreColor.color());
}

void OptionControl::ReadProperties(const platform::PropertyBag &bag)
{
    readValue(bag);
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
    writeEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    letFont(
        platform::makeFontRef(bag.read<platform::StdFont>(QStringLiteral("Font"), hostFont(this))));
    m_backColor.setStored(
        bag.read<platform::OLE_COLOR>(QStringLiteral("BackColor"), kDefaultBackColor));
    setBackColor(m_backColor.color());
    m_foreColor.setStored(
        bag.read<platform::OLE_COLOR>(QStringLiteral("ForeColor"), kDefaultForeColor));
    setForeColor(m_foreColor.color());
}

void OptionControl::WriteProperties(platform::PropertyBag &bag) const
{
    const platform::StdFont host = hostFont(this);
    // The host's font serves as the default both here and in ReadProperties, so a control without
    // a font object of its own is written as the host's font.
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font ? *m_font : host),
                      QVariant::fromValue(host));
    writeValue(bag);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabledOwn(), true);
    bag.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(m_backColor.stored()),
                      QVariant::fromValue(kDefaultBackColor));
    bag.WriteProperty(QStringLiteral("ForeColor"), QVariant::fromValue(m_foreColor.stored()),
                      QVariant::fromValue(kDefaultForeColor));
}

// For example, with base 4: enabled and down gives 4 + 2 = 6, disabled gives 7 whatever the
// pointer does, and a base of -1 gives -1.
int OptionControl::cellFor(bool enabled, bool down, bool hot, int base)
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
    // The tracker is put at rest before showPointerLook reads its down and hot flags.
    pointer().rest();
    showPointerLook();
}

void OptionControl::ShowDisabled()
{
    pointer().rest();
    // All flags are false, so the disabled picture of the current value is shown whatever the
    // pointer does.
    showPicture(cellFor(false, false, false, cellBase(m_value)));
}

void OptionControl::showPointerLook()
{
    showPicture(cellFor(isEnabledOwn(), pointer().down(), pointer().hot(), cellBase(m_value)));
}

void OptionControl::showPicture(int index)
{
    if (index < 0)
        return; // a value without a picture keeps the one shown
    // m_shown changes only when a picture is actually shown.
    m_shown = index;
    m_p->setPicture(picture(index));
}

void OptionControl::showCaptionColour()
{
    m_lbl->setTextColor(isEnabledOwn() ? m_foreColor.color() : kDisabledTextColor);
}

void OptionControl::layOut()
{
    // Vertically centred; half a pixel left over goes down (up when the part is the higher).
    const auto centredTop = [this](int partHeight) {
        // For example, a height of 21 and a part of 16 gives 2.5, rounded to 3. A height of 13 and
        // a part of 16 gives -1.5, rounded to -2.
        return int(std::lround((height() - partHeight) / 2.0));
    };
    m_p->setGeometry(0, centredTop(kBoxSize), kBoxSize, kBoxSize);
    m_lbl->move(kCaptionLeft, centredTop(m_lbl->height()));
}

void OptionControl::changeEvent(QEvent *event)
{
    DrawnButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The caption resizes itself on its own font change, so layOut recentres it by its new
        // height.
        m_lbl->setFont(font());
        layOut();
    }
}

void OptionControl::resizeEvent(QResizeEvent *event)
{
    DrawnButton::resizeEvent(event);
    // Both parts are recentred for the new height.
    layOut();
}

} // namespace xp
