/*
 * Builds the title bar's caption buttons. Each button holds one face strip per glyph; Value picks
 * the strip, and cellFor picks the cell from the enabled, pressed and hover states. setValue, the
 * constructor and each show bring the glyph in line with Value, while loading only stores it.
 */
#include "skin/xptopbuttons.h"

#include "skin/skinart.h"

#include <QPointer>

namespace {

// A glyph's strip: one row of its cells, Normal to Disabled.
constexpr int kStripCells = TitleButton::Disabled + 1;

platform::PictureClip glyphStrip(const char *file)
{
    return platform::PictureClip(skinPicture(file), 1, kStripCells);
}

} // namespace

// A release shows the normal face before MouseUp; a click changes nothing more.
xptopbuttons::xptopbuttons(QWidget *parent)
    : TitleButton(parent, platform::PointerTracker::When::Before,
                  platform::PointerTracker::When::Never)
    , m_pc{glyphStrip("close.png"), glyphStrip("maximize.png"), glyphStrip("minimize.png"),
           glyphStrip("restore.png")}
{
    // Refresh runs first so that the strip is chosen from m_value before the first face is shown.
    Refresh();
    showCell(Normal);
}

int xptopbuttons::cellFor(bool enabled, bool down, bool hot)
{
    if (!enabled)
        return Disabled;
    if (down)
        return Pressed;
    if (hot)
        return Hover;
    return Normal;
}

void xptopbuttons::InitProperties()
{
    setValue(0);
    writeEnabled(true);
}

void xptopbuttons::ReadProperties(const platform::PropertyBag &bag)
{
    m_value = bag.read<qint32>(QStringLiteral("Value"), 0);
    writeEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
}

void xptopbuttons::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Value"), qint32(m_value), qint32(0));
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabledOwn(), true);
}

void xptopbuttons::setValue(int value)
{
    m_value = value;
    // A handler of PropertyChanged may delete this button; the QPointer is then null and Refresh
    // is skipped.
    const QPointer<xptopbuttons> alive(this);
    emit PropertyChanged(QStringLiteral("Value"));
    if (alive)
        Refresh();
}

void xptopbuttons::showEnabledLook()
{
    showRestingFace();
}

void xptopbuttons::Refresh()
{
    // Out-of-range values keep the previous glyph: with the glyph at 3, a Value of 7 leaves the
    // restore strip in use.
    if (m_value >= Close && m_value <= Restore)
        m_glyph = short(m_value);
    showRestingFace();
}

void xptopbuttons::showEvent(QShowEvent *event)
{
    TitleButton::showEvent(event);
    // ReadProperties stores Value without refreshing, so showing is where a loaded Value reaches
    // the glyph.
    Refresh();
}
