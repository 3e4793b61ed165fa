/*
 * Supplies the check box's value hooks for OptionControl: the sprite cell base for each value, the
 * click cycle, the starting value, and Value read from and written to a property bag as a 32-bit
 * integer defaulting to 0.
 */
#include "controls/xpcheckbox.h"

#include "platform/pictures.h"

xpcheckbox::xpcheckbox(QWidget *parent)
    : OptionControl(parent, {/*restBeforeMouseOut=*/true, /*boxMovesAtTopLeft=*/false})
    , m_pc(platform::SharedPicture(QStringLiteral(":/controls/art/xpcheckbox.png")), kSpriteRows, 1)
{
    start();
}

xpcheckbox::~xpcheckbox() = default;

int xpcheckbox::valueCells(int value)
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

void xpcheckbox::clickAction()
{
    // Values outside 0 to 2 stay as they are, so they cause no setValue.
    if (valueAfterClick(Value()) != Value())
        setValue(valueAfterClick(Value())); // its PropertyChanged may delete this box
}

void xpcheckbox::initValue()
{
    setValue(0);
}

void xpcheckbox::readValue(const platform::PropertyBag &bag)
{
    // A missing Value reads as 0, the same default the write passes.
    setValue(bag.read<qint32>(QStringLiteral("Value"), 0));
}

void xpcheckbox::writeValue(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Value"), qint32(Value()), qint32(0));
}
