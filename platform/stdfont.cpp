/*
 * Implements StdFont's size rounding, its conversion to and from a Qt font, equality over every
 * attribute, and CopyFont, which copies attribute by attribute through the setters.
 */
#include "platform/stdfont.h"

#include "platform/fonts.h"

#include <QStringList>

#include <cmath>

namespace platform {

StdFont::StdFont(const QString &name, double points, bool bold, short charset)
    : m_name(name)
    , m_charset(charset)
{
    // Fixes the weight at 700 or 400.
    setSize(points);
    setBold(bold);
}

void StdFont::setSize(double points)
{
    // Rounds to the nearest ten-thousandth of a point, e.g. 8.25 becomes 82500 and 9.00004 becomes
    // 90000, so sizes closer than that compare equal.
    m_size = std::llround(points * 10000.0);
}

QFont StdFont::toQFont() const
{
    QFont font = makeFont(m_name, Size(), Bold());
    // The exact weight replaces makeFont's bold choice, held within Qt's 1 to 1000 range.
    font.setWeight(QFont::Weight(qBound(1, int(m_weight), 1000)));
    font.setItalic(m_italic);
    font.setStrikeOut(m_strikethrough);
    font.setUnderline(m_underline);
    return font;
}

StdFont StdFont::fromQFont(const QFont &font)
{
    StdFont result;
    const QStringList families = font.families();
    result.m_name = families.isEmpty() ? font.family() : families.first();
    // A font given in pixels has no point size; the screens the program was laid out on have
    // 96 pixels per inch.
    const double points =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    // A 12 px font gives 12 × 72 / 96 = 9 points; a font with neither size also falls back to 9
    // points.
    result.setSize(points > 0 ? points : 9);
    result.m_weight = short(font.weight());
    result.m_italic = font.italic();
    result.m_strikethrough = font.strikeOut();
    result.m_underline = font.underline();
    const bool chinese = result.m_name == kSongTi ||
                         result.m_name.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0;
    // Set from the family name alone, whatever the Qt font's writing system.
    result.m_charset = chinese ? 134 : 0;
    return result;
}

bool operator==(const StdFont &a, const StdFont &b)
{
    return a.m_name == b.m_name && a.m_size == b.m_size && a.m_charset == b.m_charset &&
           a.m_weight == b.m_weight && a.m_italic == b.m_italic &&
           a.m_strikethrough == b.m_strikethrough && a.m_underline == b.m_underline;
}

void CopyFont(StdFont &target, const StdFont &source)
{
    target.setBold(source.Bold());
    target.setCharset(source.Charset());
    target.setItalic(source.Italic());
    target.setName(source.Name());
    target.setSize(source.Size());
    target.setStrikethrough(source.Strikethrough());
    target.setUnderline(source.Underline());
    // Weight is copied last, so it overrides the 700 or 400 that setBold wrote from source's Bold.
    target.setWeight(source.Weight());
}

} // namespace platform
