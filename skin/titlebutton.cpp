#include "skin/titlebutton.h"

#include "platform/gdi.h"
#include "platform/twips.h"

#include <QMouseEvent>

namespace {

using Pointer = platform::PointerTracker;

// A press shows the pressed face before MouseDown; the hover timer runs from creation and its
// end shows the normal face after MouseOut.
Pointer::Design pointerDesign(Pointer::When releaseLook, Pointer::When clickLook)
{
    Pointer::Design d;
    d.hover = Pointer::Hover::RunsFromCreation;
    d.pressLook = Pointer::When::Before;
    d.releaseLook = releaseLook;
    d.clickLook = clickLook;
    d.hoverEndLook = Pointer::When::After;
    d.movesInsideOnly = true;
    return d;
}

} // namespace

bool TitleButton::inside(QPointF p, QSizeF s)
{
    return Pointer::inside(p, s);
}

TitleButton::TitleButton(QWidget *parent, Pointer::When releaseLook, Pointer::When clickLook)
    : DrawnSurface(parent)
    , m_pointer(this, pointerDesign(releaseLook, clickLook), [this] { showFace(); })
{
    setFixedSize(platform::twipsToPixelsX(kSizeTwips), platform::twipsToPixelsY(kSizeTwips));
    connect(&m_pointer, &Pointer::Click, this, &TitleButton::Click);
    connect(&m_pointer, &Pointer::MouseOut, this, &TitleButton::MouseOut);
    connect(&m_pointer, &Pointer::MouseDown, this, &TitleButton::MouseDown);
    connect(&m_pointer, &Pointer::MouseMove, this, &TitleButton::MouseMove);
    connect(&m_pointer, &Pointer::MouseUp, this, &TitleButton::MouseUp);
}

void TitleButton::showRestingFace()
{
    m_pointer.rest();
    showFace();
}

void TitleButton::showFace()
{
    showCell(faceFor(ownEnabled(), m_pointer.down(), m_pointer.hot()));
}

void TitleButton::showCell(int cell)
{
    m_cell = cell;
    const QImage face = strip().GraphicCell(cell);
    Cls();
    platform::StretchCopy(surface(), platform::PictureRect(face), face,
                          platform::PictureRect(face));
    update();
}

void TitleButton::changeEvent(QEvent *event)
{
    DrawnSurface::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        enabledChanged();
}

void TitleButton::mousePressEvent(QMouseEvent *event)
{
    m_pointer.press(event);
}

void TitleButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pointer.secondPress(event);
}

void TitleButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_pointer.release(event);
}

void TitleButton::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer.move(event);
}
