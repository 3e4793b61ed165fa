#include "xptopbuttons.h"

#include "skinart.h"

#include <QPointer>

namespace {

// A glyph's strip: one row of its cells, Normal to Disabled.
constexpr int kStripCells = TitleButton::Disabled + 1;

platform::PictureClip glyphStrip(const char *file)
{
    return platform::PictureClip(skinPicture(file), 1, kStripCells);
}

} // namespace

xptopbuttons::xptopbuttons(QWidget *parent)
    : TitleButton(parent)
    , m_pc{glyphStrip("close.png"), glyphStrip("maximize.png"), glyphStrip("minimize.png"),
           glyphStrip("restore.png")}
{
    Refresh();
    showCell(Normal);
}

void xptopbuttons::InitProperties()
{
    setValue(0);
    setEnabled(true);
}

void xptopbuttons::ReadProperties(const platform::PropertyBag &bag)
{
    m_value = bag.read<qint32>(QStringLiteral("Value"), 0);
    setEnabled(bag.read<bool>(QStringLiteral("Enabled"), true));
}

void xptopbuttons::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Value"), qint32(m_value), qint32(0));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
}

void xptopbuttons::setValue(int value)
{
    m_value = value;
    const QPointer<xptopbuttons> alive(this);
    emit PropertyChanged(QStringLiteral("Value"));
    if (alive)
        Refresh();
}

void xptopbuttons::setEnabled(bool enabled)
{
    setOwnEnabled(enabled);
    showCell(enabled ? Normal : Disabled);
}

void xptopbuttons::Refresh()
{
    if (m_value >= Close && m_value <= Restore)
        m_glyph = short(m_value);
    showCell(Enabled() ? Normal : Disabled);
}

void xptopbuttons::faceAtRelease()
{
    showCell(Normal);
}

void xptopbuttons::faceAtClick() {}

void xptopbuttons::showEvent(QShowEvent *event)
{
    TitleButton::showEvent(event);
    Refresh();
}
