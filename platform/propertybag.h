#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace platform {

// The persisted designer settings of one control instance: named values, keys matched
// without regard to case (held in lower case). A value written equal to its default is not
// stored, and a stored value equal to it is removed. Typed values: qint32, qint16, bool,
// QString, OLE_COLOR (quint32), StdFont, QImage.
class PropertyBag
{
public:
    // The stored value converted to the type of defaultValue, or defaultValue when the key is
    // missing or its value cannot be converted.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = {}) const;
    template <typename T> T read(const QString &name, const T &defaultValue) const
    {
        return ReadProperty(name, QVariant::fromValue(defaultValue)).template value<T>();
    }

    // Stores value under name unless it equals defaultValue (an invalid default never equals).
    void WriteProperty(const QString &name, const QVariant &value,
                       const QVariant &defaultValue = {});

    bool contains(const QString &name) const { return m_values.contains(name.toLower()); }
    QStringList keys() const { return m_values.keys(); }
    QVariant value(const QString &name) const { return m_values.value(name.toLower()); }
    void remove(const QString &name) { m_values.remove(name.toLower()); }
    void clear() { m_values.clear(); }
    int count() const { return int(m_values.size()); }

private:
    QMap<QString, QVariant> m_values;
};

} // namespace platform
