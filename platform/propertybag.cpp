/*
 * Keeps a control's persisted settings in a map keyed by lower-cased names. WriteProperty compares
 * a value with its default through sameValue and drops the key when they match. ReadProperty
 * converts what is stored back to the default's type.
 */
#include "platform/propertybag.h"

#include "platform/stdfont.h"

#include <QImage>

namespace platform {

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    // Fonts compare by value through StdFont's equality, and only when both sides convert to
    // StdFont; a font against anything else counts as different.
    if (a.metaType() == QMetaType::fromType<StdFont>() ||
        b.metaType() == QMetaType::fromType<StdFont>())
        return a.canConvert<StdFont>() && b.canConvert<StdFont>() &&
               a.value<StdFont>() == b.value<StdFont>();
    if (a.metaType() == QMetaType::fromType<QImage>() ||
        b.metaType() == QMetaType::fromType<QImage>())
        return a.value<QImage>() == b.value<QImage>();
    // Values of different types compare after a is converted to b's type, so a qint16 5 matches a
    // qint32 5; a failed conversion counts as different.
    if (a.metaType() != b.metaType()) {
        QVariant converted = a;
        if (!converted.convert(b.metaType()))
            return false;
        return converted == b;
    }
    return a == b;
}

} // namespace

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const auto it = m_values.constFind(name.toLower());
    if (it == m_values.constEnd())
        return defaultValue;
    // An invalid default asks for the stored value with its own type.
    if (!defaultValue.isValid() || it->metaType() == defaultValue.metaType())
        return *it;
    QVariant converted = *it;
    if (!converted.convert(defaultValue.metaType()))
        return defaultValue;
    return converted;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value,
                                const QVariant &defaultValue)
{
    const QString key = name.toLower();
    if (sameValue(value, defaultValue))
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

} // namespace platform
