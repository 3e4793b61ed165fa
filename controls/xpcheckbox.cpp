#include "controls/xpcheckbox.h"

#include "platform/pictures.h"

xpcheckbox::xpcheckbox(QWidget *parent)
    : OptionControl(parent, {/*restBeforeMouseOut=*/true, /*boxMovesAtTopLeft=*/false})
    , m_pc(platform::SharedPicture(QStringLiteral(":/controls/art/xpcheckbox.png")), kSpriteRows, 1)
{
    start();
}

xpcheckbox::~xpcheckbox() = default;

int xpcheckbox::cellBase(int value)
{
    switch (value) {
    case 0:
        return UncheckedCells;
    case 1:
        return CheckedCells;
    case 2:
        return GrayedCells;
    default:
        return -1;
    }
}

int xpcheckbox::valueAfterClick(int value)
{
    switch (value) {
    case 0:
        return 1;
    case 1:
    case 2:
        return 0;
    default:
        return value;
    }
}

int xpcheckbox::cellFor(bool enabled, bool down, bool hot, int value)
{
    return lookPicture(cellBase(value), enabled, down, hot);
}

void xpcheckbox::setValue(int value)
{
    m_value = value;
    ShowResting();
    emit PropertyChanged(QStringLiteral("Value"));
}

void xpcheckbox::clickAction()
{
    if (valueAfterClick(m_value) != m_value)
        setValue(valueAfterClick(m_value)); // its PropertyChanged may delete this box
}

void xpcheckbox::initValue()
{
    setValue(0);
}

void xpcheckbox::readValue(const platform::PropertyBag &bag)
{
    setValue(bag.read<qint32>(QStringLiteral("Value"), 0));
}

void xpcheckbox::writeValue(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Value"), qint32(m_value), qint32(0));
}
