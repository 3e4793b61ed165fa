#include "xphelp.h"

#include "skinart.h"

namespace {

// The strip: one row of its cells, Normal to Pressed; the help button has no disabled face.
constexpr int kStripCells = TitleButton::Pressed + 1;

} // namespace

xphelp::xphelp(QWidget *parent)
    : TitleButton(parent)
    , m_pc1(skinPicture("help.png"), 1, kStripCells)
{
    showCell(Normal);
}

void xphelp::ReadProperties(const platform::PropertyBag &bag)
{
    setOwnEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
}

void xphelp::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), ownEnabled(), true);
}

void xphelp::faceAtClick()
{
    showCell(Normal);
}
