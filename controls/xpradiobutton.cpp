#include "controls/xpradiobutton.h"

#include "platform/pictures.h"

#include <QList>
#include <QPointer>

xpradiobutton::xpradiobutton(QWidget *parent)
    : OptionControl(parent, {/*restBeforeMouseOut=*/false, /*boxMovesAtTopLeft=*/true})
{
    for (int i = 0; i < kPictures; ++i)
        m_img.at(size_t(i)) =
            platform::SharedPicture(QStringLiteral(":/controls/art/xpradiobutton_%1.png").arg(i));
    start();
}

xpradiobutton::~xpradiobutton() = default;

int xpradiobutton::pictureBaseFor(short value)
{
    if (value == 0)
        return FalsePictures;
    if (value == -1)
        return TruePictures;
    return -1;
}

void xpradiobutton::clickAction()
{
    // The radio buttons placed directly on the same parent form one group. Each change is
    // reported, and a host may answer by adding or deleting buttons, this one included: the
    // group is taken before the first change, and a button that has gone is left alone.
    const QPointer<xpradiobutton> alive(this);
    if (QWidget *parent = parentWidget()) {
        QList<QPointer<xpradiobutton>> group;
        for (QObject *child : parent->children()) {
            if (auto *radio = qobject_cast<xpradiobutton *>(child))
                group.append(radio);
        }
        for (const QPointer<xpradiobutton> &radio : group) {
            if (radio)
                radio->setValue(0);
        }
    } else {
        setValue(0);
    }
    if (alive)
        setValue(-1);
}

void xpradiobutton::initValue()
{
    setValue(0);
}

void xpradiobutton::readValue(const platform::PropertyBag &bag)
{
    // Stored as a boolean; a value that is not True or False is kept as a number.
    const QVariant stored = bag.ReadProperty(QStringLiteral("Value"));
    if (!stored.isValid())
        setValue(0);
    else if (stored.metaType() == QMetaType::fromType<bool>())
        setValue(stored.toBool() ? -1 : 0);
    else
        setValue(short(stored.toInt()));
}

void xpradiobutton::writeValue(platform::PropertyBag &bag) const
{
    if (Value() == 0 || Value() == -1)
        bag.WriteProperty(QStringLiteral("Value"), Value() != 0, false);
    else
        bag.WriteProperty(QStringLiteral("Value"), qint16(Value()), false);
}
