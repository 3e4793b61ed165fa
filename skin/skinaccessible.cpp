#include "skin/skinaccessible.h"

#include "platform/accessiblecontrol.h"
#include "skin/xp_canvas.h"
#include "skin/xphelp.h"
#include "skin/xptopbuttons.h"

#include <QAccessible>
#include <QLabel>

#include <array>

namespace skin {
namespace {

using platform::AccessibleControl;

// What each glyph of a caption button does, by glyph index.
constexpr std::array<const char16_t *, 4> kGlyphNames = {u"关闭", u"最大化", u"最小化", u"还原"};
constexpr const char16_t *kHelpName = u"帮助";

QString buttonName(const QWidget *w)
{
    if (auto *top = qobject_cast<const xptopbuttons *>(w))
        return QString::fromUtf16(kGlyphNames.at(size_t(top->GlyphIndex())));
    return QString::fromUtf16(kHelpName);
}

// The frame's own pieces, by their object names: the four strips (the caption and shadow
// labels, the icon and the resize handles lie on the strips).
QList<const QWidget *> framePieces(const QWidget *w)
{
    return platform::partsNamed(w, {"pictop", "picbottom", "picleft", "picright"});
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<TitleButton *>(object)) {
        if (platform::firstAnnouncer(button)) {
            // A new Value may show another glyph, and so another name.
            QObject::connect(button, &TitleButton::PropertyChanged, button,
                             [button](const QString &key) {
                                 if (key == QLatin1String("Value"))
                                     platform::announceName(button);
                             });
        }
        return new AccessibleControl(
            button,
            {QAccessible::PushButton, buttonName, {}, {AccessibleControl::pressAction()}, {}});
    }
    if (auto *frame = qobject_cast<xp_canvas *>(object))
        return new AccessibleControl(frame, {QAccessible::Client, {}, {}, {}, framePieces});
    return nullptr;
}

} // namespace

void installAccessibility()
{
    platform::installFactoryOnce(factory);
}

} // namespace skin
