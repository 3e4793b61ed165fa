#include "xpcmdbutton.h"

#include "gdi.h"
#include "pictures.h"
#include "seams.h"
#include "vbevents.h"
#include "xpparts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const QString kFacesPicture = QStringLiteral(":/controls/art/xpcmdbutton.png");

// The sprite cells' frame is kept unstretched at the corners; edges and centre stretch.
const platform::NineSlice kCellSlices{
    {xpcmdbutton::kFrame, xpcmdbutton::kFrame, xpcmdbutton::kFrame, xpcmdbutton::kFrame}};

} // namespace

xpcmdbutton::xpcmdbutton(QWidget *parent)
    : DrawnSurface(parent)
    , m_pc(platform::SharedPicture(kFacesPicture), 1, kSpriteCols)
    , m_lbl(new xp::CaptionLabel(this))
    , m_timer1(new QTimer(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(font());
    m_lbl->installEventFilter(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kHoverInterval);
    connect(m_timer1, &QTimer::timeout, this, &xpcmdbutton::onTimer1);
    relayout();
}

xpcmdbutton::~xpcmdbutton() = default;

short xpcmdbutton::restingCellFor(int state, short restingCell)
{
    if (state == 1)
        return Emphasised;
    if (state == 0)
        return Normal;
    return restingCell;
}

bool xpcmdbutton::Enabled() const
{
    // The control's own flag, not whether its container lets it take input.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void xpcmdbutton::setEnabled(bool enabled)
{
    // The change is reported before the look follows it.
    {
        const QScopedValueRollback<bool> holdLook(m_holdEnabledLook, true);
        QWidget::setEnabled(enabled);
    }
    const QPointer<xpcmdbutton> alive(this);
    emit PropertyChanged(QStringLiteral("Enabled"));
    if (!alive)
        return;
    showEnabledLook();
}

void xpcmdbutton::showEnabledLook()
{
    PaintRestingLook();
    m_lbl->setTextColor(
        platform::OleTranslateColor(Enabled() ? kCaptionColor : xp::kDisabledTextColor));
}

void xpcmdbutton::setState(int state)
{
    m_state = state;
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

void xpcmdbutton::setFont(const platform::FontRef &font)
{
    m_font = font;
    if (m_font)
        QWidget::setFont(m_font->toQFont());
    relayout();
    emit PropertyChanged(QStringLiteral("Font"));
}

void xpcmdbutton::InitProperties()
{
    setEnabled(true);
    setCaption(objectName());
    setFont(platform::makeFontRef(xp::hostFont(this)));
}

void xpcmdbutton::ReadProperties(const platform::PropertyBag &bag)
{
    setState(bag.read<qint32>(QStringLiteral("State"), 0));
    setEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
    setFont(platform::makeFontRef(
        bag.read<platform::StdFont>(QStringLiteral("Font"), xp::hostFont(this))));
}

void xpcmdbutton::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("State"), qint32(m_state), qint32(0));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    const platform::StdFont host = xp::hostFont(this);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font ? *m_font : host),
                      QVariant::fromValue(host));
}

void xpcmdbutton::PaintRestingLook()
{
    m_restingCell = restingCellFor(m_state, m_restingCell);
    PaintCell(Enabled() ? m_restingCell : short(Disabled));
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
    m_lblPos = QPointF((width() - label.width()) / 2.0, (height() - label.height()) / 2.0);
    m_lbl->move(m_lblPos.toPoint());
}

void xpcmdbutton::press(const QMouseEvent *event, QPointF at)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    short button = platform::buttonCode(event->button());
    short shift = platform::shiftCode(event->modifiers());
    float x = float(at.x());
    float y = float(at.y());
    // A host may answer any event by deleting the control: nothing more happens then.
    const QPointer<xpcmdbutton> alive(this);
    emit MouseDown(button, shift, x, y);
    if (!alive)
        return;
    PaintCell(Pressed);
}

void xpcmdbutton::moveTo(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF at)
{
    // A running countdown is left alone: restarting it at every move would hold back the
    // hover's end for as long as the pointer keeps moving.
    if (!m_timer1->isActive())
        m_timer1->start();
    if (at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height())
        return;
    short button = platform::buttonCode(buttons);
    short shift = platform::shiftCode(modifiers);
    float x = float(at.x());
    float y = float(at.y());
    const QPointer<xpcmdbutton> alive(this);
    emit MouseMove(button, shift, x, y);
    if (!alive)
        return;
    PaintCell(button == 1 ? Pressed : Hot);
}

void xpcmdbutton::release(const QMouseEvent *event, QPointF at)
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
    const QPointer<xpcmdbutton> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive)
        return;
    PaintRestingLook();
    if (click)
        emit Click();
}

void xpcmdbutton::secondPress()
{
    // The second press of a double click: the button has no double-click event, so it raises
    // nothing, keeps the look and gives no second Click; its release is still passed on.
    m_leftPressed = false;
}

void xpcmdbutton::onTimer1()
{
    const QPoint p = platform::ScreenToClient(this, platform::GetCursorPos());
    if (p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height()) {
        m_timer1->stop();
        const QPointer<xpcmdbutton> alive(this);
        emit MouseOut();
        if (alive)
            PaintRestingLook();
    }
}

bool xpcmdbutton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_lbl)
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
        // Over the caption the move counts at the caption's own place; a move the caption
        // receives while it holds the pointer elsewhere counts where the pointer is.
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_lbl->rect().contains(e->position().toPoint()))
            moveTo(e->buttons(), e->modifiers(), m_lblPos);
        else
            moveTo(e->buttons(), e->modifiers(), m_lbl->mapToParent(e->position()));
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

void xpcmdbutton::changeEvent(QEvent *event)
{
    DrawnSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lbl->setFont(font());
        centreCaption();
    } else if (event->type() == QEvent::EnabledChange && !m_holdEnabledLook) {
        showEnabledLook(); // also when the flag is set through QWidget
    }
}

platform::RECT xpcmdbutton::focusMarkRect() const
{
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
    DrawnSurface::focusInEvent(event);
}

void xpcmdbutton::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_focusMark = false;
    DrawnSurface::focusOutEvent(event);
}

void xpcmdbutton::paintEvent(QPaintEvent *event)
{
    if (!showsFocusMark()) {
        DrawnSurface::paintEvent(event);
        return;
    }
    QImage shown = surface();
    platform::DrawFocusRect(shown, focusMarkRect());
    QPainter(this).drawImage(0, 0, shown);
}

void xpcmdbutton::keyPressEvent(QKeyEvent *event)
{
    platform::raiseKeyPress(this, event);
}

void xpcmdbutton::keyReleaseEvent(QKeyEvent *event)
{
    platform::raiseKeyRelease(this, event);
}

void xpcmdbutton::mousePressEvent(QMouseEvent *event)
{
    press(event, event->position());
}

void xpcmdbutton::mouseDoubleClickEvent(QMouseEvent *)
{
    secondPress();
}

void xpcmdbutton::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->buttons(), event->modifiers(), event->position());
}

void xpcmdbutton::mouseReleaseEvent(QMouseEvent *event)
{
    release(event, event->position());
}

void xpcmdbutton::resizeEvent(QResizeEvent *event)
{
    DrawnSurface::resizeEvent(event);
    relayout();
}

void xpcmdbutton::showEvent(QShowEvent *event)
{
    DrawnSurface::showEvent(event);
    PaintRestingLook();
}
