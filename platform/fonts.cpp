#include "platform/fonts.h"

#include "platform/logging.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

// Without any font that holds Chinese every caption is drawn as boxes: say so once, and what
// to install.
void sayOnceIfNoChineseFont()
{
    static const bool said = [] {
        if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
            return false;
        qCWarning(lcPlatform, "pelvarin: no Chinese font is installed, so the captions show as "
                              "boxes; install fonts-arphic-uming");
        return true;
    }();
    Q_UNUSED(said);
}

} // namespace

QStringList songTiStandIns()
{
    // AR PL UMing is a Ming face drawn on 宋体's grid: an ideograph is as wide as the pixel
    // size, a Latin letter half of that, and a line is as high as the pixel size. The others
    // are as wide but space their lines a third to a half more.
    return QStringList{QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                       QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                       QStringLiteral("WenQuanYi Zen Hei")};
}

QFont makeFont(const QString &name, double pointSize, bool bold)
{
    QFont font;
    QStringList families{name};
    if (name == kSongTi || name.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0) {
        sayOnceIfNoChineseFont();
        families = songTiStandIns();
    }
    font.setFamilies(families);
    font.setPointSizeF(pointSize > 0 ? pointSize : 9);
    font.setBold(bold);
    return font;
}

} // namespace platform
