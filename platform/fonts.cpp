#include "fonts.h"

#include <QStringList>

namespace platform {

QFont makeFont(const QString &name, double pointSize, bool bold)
{
    QFont font;
    QStringList families{name};
    if (name == kSongTi || name.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0)
        families =
            QStringList{QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    font.setFamilies(families);
    font.setPointSizeF(pointSize > 0 ? pointSize : 9);
    font.setBold(bold);
    return font;
}

} // namespace platform
