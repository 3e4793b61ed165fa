#include "fonts.h"

#include "logging.h"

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
                              "boxes; install fonts-wqy-zenhei or fonts-noto-cjk");
        return true;
    }();
    Q_UNUSED(said);
}

} // namespace

QFont makeFont(const QString &name, double pointSize, bool bold)
{
    QFont font;
    QStringList families{name};
    if (name == kSongTi || name.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0) {
        sayOnceIfNoChineseFont();
        families =
            QStringList{QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    }
    font.setFamilies(families);
    font.setPointSizeF(pointSize > 0 ? pointSize : 9);
    font.setBold(bold);
    return font;
}

} // namespace platform
