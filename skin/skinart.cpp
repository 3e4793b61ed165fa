#include "skin/skinart.h"

#include "platform/pictures.h"

#include <QString>

QImage skinPicture(const char *name)
{
    // Naming the resource here also links it in from this static library.
    static const bool registered = [] {
        Q_INIT_RESOURCE(skin);
        return true;
    }();
    Q_UNUSED(registered);
    return platform::SharedPicture(QStringLiteral(":/skin/") + QLatin1String(name));
}
