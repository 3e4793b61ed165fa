/*
 * Builds the tab strip's designed property bag: sizes, tab count, selection and styles, one
 * caption per tab under tabcaption1 to tabcaption5, then the fonts and colours for inactive and
 * active tabs. Each value is written under its lower-case key and returned in one bag.
 */
#include "app/designsettings.h"

#include "platform/fonts.h"
#include "platform/olecolor.h"
#include "platform/stdfont.h"

#include <QVariant>

using platform::OLE_COLOR;
using platform::RGB;
using platform::StdFont;

platform::PropertyBag ctlTabs1DesignSettings()
{
    platform::PropertyBag bag;
    // Each number is wrapped with an explicit width, 32 bits for the sizes and 16 for the counts
    // and styles, so the stored type does not follow the literal's int.
    bag.WriteProperty(QStringLiteral("tabwide"), QVariant::fromValue<qint32>(90));
    bag.WriteProperty(QStringLiteral("tabhigh"), QVariant::fromValue<qint32>(20));
    bag.WriteProperty(QStringLiteral("tabcount"), QVariant::fromValue<qint16>(5));
    bag.WriteProperty(QStringLiteral("tabselected"), QVariant::fromValue<qint16>(1));
    bag.WriteProperty(QStringLiteral("tabstyle"), QVariant::fromValue<qint16>(0));
    bag.WriteProperty(QStringLiteral("captionstyle"), QVariant::fromValue<qint16>(4));
    bag.WriteProperty(QStringLiteral("focusrect"), false);
    static const char16_t *const captions[] = {u"简单搜索", u"高级搜索", u"QQ在线查询",
                                               u"QQ交友查询", u"帮助"};
    // The key counts from 1 while captions counts from 0: i = 1 writes captions[0] under
    // "tabcaption1".
    for (int i = 1; i <= 5; ++i)
        bag.WriteProperty(QStringLiteral("tabcaption%1").arg(i),
                          QString::fromUtf16(captions[i - 1]), QString());
    // The inactive tab font is size 9 and not bold; the active one below is 10.5 and bold.
    bag.WriteProperty(QStringLiteral("tabfont"),
                      QVariant::fromValue(StdFont(platform::kSongTi, 9, false, 134)));
    bag.WriteProperty(QStringLiteral("tabfontactive"),
                      QVariant::fromValue(StdFont(platform::kSongTi, 10.5, true, 134)));
    bag.WriteProperty(QStringLiteral("tabcolor"),
                      QVariant::fromValue<OLE_COLOR>(RGB(128, 128, 255)));
    // The active tab colour is a system colour reference, not a fixed RGB value like the others.
    bag.WriteProperty(QStringLiteral("tabcoloractive"),
                      QVariant::fromValue<OLE_COLOR>(platform::SysColor::ButtonFace));
    bag.WriteProperty(QStringLiteral("textcolor"),
                      QVariant::fromValue<OLE_COLOR>(RGB(255, 255, 255)));
    bag.WriteProperty(QStringLiteral("textcoloractive"),
                      QVariant::fromValue<OLE_COLOR>(RGB(128, 64, 0)));
    return bag;
}
