#pragma once

#include <QFont>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

// A font object as the window definitions hold it. Size is in points, fixed point with four
// decimals (stored as ten-thousandths). Bold and Weight go together: Bold sets 700 or 400,
// a Weight above 550 reads as Bold.
class StdFont
{
public:
    StdFont() = default;
    StdFont(const QString &name, double points, bool bold = false, short charset = 134);

    bool Bold() const { return m_weight > 550; }
    void setBold(bool bold) { m_weight = bold ? 700 : 400; }
    short Charset() const { return m_charset; }
    void setCharset(short charset) { m_charset = charset; }
    bool Italic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }
    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    double Size() const { return double(m_size) / 10000.0; }
    void setSize(double points);
    std::int64_t sizeTenThousandths() const { return m_size; }
    bool Strikethrough() const { return m_strikethrough; }
    void setStrikethrough(bool value) { m_strikethrough = value; }
    bool Underline() const { return m_underline; }
    void setUnderline(bool value) { m_underline = value; }
    short Weight() const { return m_weight; }
    void setWeight(short weight) { m_weight = weight; }

    // The Qt font for drawing; "宋体" resolves to an installed Chinese font.
    QFont toQFont() const;
    // A font object with the attributes of a Qt font (a widget's own font): its first family,
    // size in points, weight and styles. The Chinese faces get character set 134, others 0.
    static StdFont fromQFont(const QFont &font);

    friend bool operator==(const StdFont &a, const StdFont &b);
    friend bool operator!=(const StdFont &a, const StdFont &b) { return !(a == b); }

private:
    QString m_name = QStringLiteral("MS Sans Serif");
    std::int64_t m_size = 82500; // 8.25 pt
    short m_charset = 0;
    short m_weight = 400;
    bool m_italic = false;
    bool m_strikethrough = false;
    bool m_underline = false;
};

// Font objects are shared by reference between a control and its host.
using FontRef = std::shared_ptr<StdFont>;

inline FontRef makeFontRef(const StdFont &font)
{
    return std::make_shared<StdFont>(font);
}

// Sets on target, from source and in this order, Bold, Charset, Italic, Name, Size,
// Strikethrough, Underline, Weight. target keeps its identity; source is not changed.
void CopyFont(StdFont &target, const StdFont &source);

} // namespace platform

Q_DECLARE_METATYPE(platform::StdFont)
