#include "xphelp.h"

#include "skinart.h"

xphelp::xphelp(QWidget *parent)
    : TitleButton(parent)
    , m_pc1(skinPicture("help.png"), 1, 3)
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
