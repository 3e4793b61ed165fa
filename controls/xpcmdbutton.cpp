/*
 * Draws the command button from a one-row sprite of faces, stretched over the button by a
 * nine-slice copy, with a centred caption label on top. Every look change runs PaintRestingLook,
 * then showPointerLook, then PaintCell, which stores the shown cell and redraws it. restingCellFor
 * and cellFor pick that cell from State, the button's own Enabled, and the pointer tracker's down
 * and hot flags. Caption, font and size changes re-centre the label. The focus mark is painted
 * over a copy of the surface when showsFocusMark returns true, with m_focusMark set from the focus
 * reason.
 */
#include "controls/xpcmdbutton.h"

#include "controls/xpparts.h"
#include "platform/gdi.h"
#include "platform/pictures.h"
#include "platform/seams.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPointer>

namespace {

const QString kFacesPicture = QStringLiteral(":/controls/art/xpcmdbutton.png");

// The sprite cells' frame is kept unstretched at the corners; edges and centre stretch.
const platform::NineSlice kCellSlices{
    {xpcmdbutton::kFrame, xpcmdbutton::kFrame, xpcmdbutton::kFrame, xpcmdbutton::kFrame}};

using Pointer = platform::PointerTracker;

// A press shows the pressed look after MouseDown, a release the resting look after MouseUp and
// before Click, the hover's end after MouseOut; the hover timer waits for the first move. Keys
// are passed on; Enabled is reported.
platform::DrawnButton::Behaviour behaviour()
{
    platform::DrawnButton::Behaviour b;
    Pointer::Design &d = b.pointer;
    d.hover = Pointer::Hover::StartsStopped;
    d.pressLook = Pointer::When::After;
    d.releaseLook = Pointer::When::After;
    d.hoverEndLook = Pointer::When::After;
    d.movesInsideOnly = true;
    b.passesKeys = true;
    b.reportsEnabled = true;
    return b;
}

} // namespace

xpcmdbutton::xpcmdbutton(QWidget *parent)
    : DrawnButton(parent, behaviour())
    , m_pc(platform::SharedPicture(kFacesPicture), 1, kSpriteCols)
    , m_lbl(new xp::CaptionLabel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(font());
    // A move over the caption counts at the caption's own place.
    pointer().watchPart(m_lbl, [this] { return m_lblPos; });
    relayout();
}

xpcmdbutton::~xpcmdbutton() = default;

short xpcmdbutton::restingCellFor(int state, short restingCell)
{
    // State 1 rests as Emphasised and 0 as Normal. Any other State keeps the previous resting
    // cell.
    if (state == 1)
        return Emphasised;
    if (state == 0)
        return Normal;
    return restingCell;
}

short xpcmdbutton::cellFor(bool enabled, bool down, bool hot, short restingCell)
{
    // Disabled wins over pressed, and pressed over hot, so an enabled button held under the
    // pointer shows Pressed.
    if (!enabled)
        return Disabled;
    if (down)
        return Pressed;
    if (hot)
        return Hot;
    return restingCell;
}

void xpcmdbutton::showEnabledLook()
{
    PaintRestingLook();
    m_lbl->setTextColor(isEnabledOwn() ? kCaptionColor : xp::kDisabledTextColor);
}

void xpcmdbutton::setState(int state)
{
    m_state = state;
    // PropertyChanged handlers may delete the button, and the guard stops the repaint on a
    // destroyed object.
    const QPointer<xpcmdbutton> alive(this);
    emit PropertyChanged(QStringLiteral("State"));
    if (!alive)
        return;
    PaintRestingLook();
}

QString xpcmdbutton::Caption() const
{
    return m_lbl->text();
}

void xpcmdbutton::setCaption(const QString &caption)
{
    m_lbl->setText(caption);
    relayout();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void xpcmdbutton::letFont(const platform::FontRef &font)
{
    m_font = font;
    // A null font reference leaves the widget's current font in place.
    if (m_font)
        QWidget::setFont(m_font->toQFont());
    relayout();
    emit PropertyChanged(QStringLiteral("Font"));
}

void xpcmdbutton::InitProperties()
{
    writeEnabled(true);
    // A new button's caption starts as its object name, the same default that ReadProperties and
    // WriteProperties use.
    setCaption(objectName());
    letFont(platform::makeFontRef(xp::hostFont(this)));
}

void xpcmdbutton::ReadProperties(const platform::PropertyBag &bag)
{
    setState(bag.read<qint32>(QStringLiteral("State"), 0));
    writeEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
    letFont(platform::makeFontRef(
        bag.read<platform::StdFont>(QStringLiteral("Font"), xp::hostFont(this))));
}

void xpcmdbutton::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("State"), qint32(m_state), qint32(0));
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabledOwn(), true);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    const platform::StdFont host = xp::hostFont(this);
    // A button without its own font writes the host font, which is also the default passed.
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font ? *m_font : host),
                      QVariant::fromValue(host));
}

void xpcmdbutton::PaintRestingLook()
{
    m_restingCell = restingCellFor(m_state, m_restingCell);
    pointer().rest();
    showPointerLook();
}

void xpcmdbutton::showPointerLook()
{
    PaintCell(cellFor(isEnabledOwn(), pointer().down(), pointer().hot(), m_restingCell));
}

void xpcmdbutton::PaintCell(short n)
{
    m_shownCell = n;
    redraw();
}

void xpcmdbutton::drawSurface()
{
    Cls();
    const QImage cell = m_pc.GraphicCell(m_shownCell);
    // When the cell is missing, the surface stays cleared.
    if (cell.isNull())
        return;
    platform::NineSliceCopy(surface(), rect(), cell, QRect(0, 0, kCellWidth, kCellHeight),
                            kCellSlices);
    update();
}

void xpcmdbutton::relayout()
{
    PaintRestingLook();
    centreCaption();
}

void xpcmdbutton::centreCaption()
{
    const QSizeF label = m_lbl->size();
    // The position is worked out in fractional pixels and rounded. A 60 x 20 label on a 75 x 23
    // button gives (7.5, 1.5), which moves it to (8, 2).
    m_lblPos = QPointF((width() - label.width()) / 2.0, (height() - label.height()) / 2.0);
    m_lbl->move(m_lblPos.toPoint());
}

void xpcmdbutton::changeEvent(QEvent *event)
{
    DrawnButton::changeEvent(event);
    // A font change on the button is copied to the label, and then the label is re-centred.
    if (event->type() == QEvent::FontChange) {
        m_lbl->setFont(font());
        centreCaption();
    }
}

platform::RECT xpcmdbutton::focusMarkRect() const
{
    // The mark is inset by kFrame on every side, inside the drawn frame.
    return platform::RECT{kFrame, kFrame, width() - kFrame, height() - kFrame};
}

void xpcmdbutton::focusInEvent(QFocusEvent *event)
{
    // As on the desktop the buttons were drawn for, the mark shows once the keyboard is used
    // (Tab, Shift+Tab, a shortcut) and stays while the window comes and goes.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_focusMark = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        m_focusMark = false;
        break;
    }
    DrawnButton::focusInEvent(event);
}

void xpcmdbutton::focusOutEvent(QFocusEvent *event)
{
    // Losing focus to another window or a popup keeps the mark for when the focus returns.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_focusMark = false;
    DrawnButton::focusOutEvent(event);
}

void xpcmdbutton::paintEvent(QPaintEvent *event)
{
    if (!showsFocusMark()) {
        DrawnButton::paintEvent(event);
        return;
    }
    // The mark is drawn on a copy, so the stored surface keeps the plain cell for later paints.
    QImage shown = surface();
    platform::DrawFocusRect(shown, focusMarkRect());
    QPainter(this).drawImage(0, 0, shown);
}

void xpcmdbutton::resizeEvent(QResizeEvent *event)
{
    DrawnButton::resizeEvent(event);
    // The nine-slice cell is redrawn at the new size and the caption is re-centred.
    relayout();
}

void xpcmdbutton::showEvent(QShowEvent *event)
{
    DrawnButton::showEvent(event);
    // Each show returns the button to its resting look.
    PaintRestingLook();
}
