#include "skin/titlebutton.h"

#include "platform/gdi.h"

namespace {

using Pointer = platform::PointerTracker;

// A press shows the pressed face before MouseDown; the hover timer runs from creation and its
// end shows the normal face after MouseOut. Keys are not the buttons' own, and Enabled is not
// reported.
platform::DrawnButton::Behaviour behaviour(Pointer::When releaseLook, Pointer::When clickLook)
{
    platform::DrawnButton::Behaviour b;
    Pointer::Design &d = b.pointer;
    d.hover = Pointer::Hover::RunsFromCreation;
    d.pressLook = Pointer::When::Before;
    d.releaseLook = releaseLook;
    d.clickLook = clickLook;
    d.hoverEndLook = Pointer::When::After;
    d.movesInsideOnly = true;
    return b;
}

} // namespace

bool TitleButton::inside(QPointF p, QSizeF s)
{
    return Pointer::inside(p, s);
}

TitleButton::TitleButton(QWidget *parent, Pointer::When releaseLook, Pointer::When clickLook)
    : DrawnButton(parent, behaviour(releaseLook, clickLook))
{
    setFixedSize(kSize, kSize);
}

void TitleButton::showRestingFace()
{
    pointer().rest();
    showPointerLook();
}

void TitleButton::showPointerLook()
{
    showCell(faceFor(isEnabledOwn(), pointer().down(), pointer().hot()));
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
