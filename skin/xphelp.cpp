#include "skin/xphelp.h"

#include "skin/skinart.h"

namespace {

// The strip: one row of its cells, Normal to Pressed; the help button has no disabled face.
constexpr int kStripCells = TitleButton::Pressed + 1;

} // namespace

// A release leaves the face as it is; a click shows the normal face before Click.
xphelp::xphelp(QWidget *parent)
    : TitleButton(parent, platform::PointerTracker::When::Never,
                  platform::PointerTracker::When::Before)
    , m_pc1(skinPicture("help.png"), 1, kStripCells)
{
    showCell(Normal);
}

int xphelp::cellFor(bool down, bool hot)
{
    if (down)
        return Pressed;
    if (hot)
        return Hover;
    return Normal;
}

void xphelp::ReadProperties(const platform::PropertyBag &bag)
{
    // The state alone: the face is not changed.
    setEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
}

void xphelp::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabledOwn(), true);
}
