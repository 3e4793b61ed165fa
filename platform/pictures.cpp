#include "platform/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QHash<QStringView, const StoredPicture *> &storedPictures()
{
    static QHash<QStringView, const StoredPicture *> stored;
    return stored;
}

// The stored picture's pixels, read where they lie: the image copies them only when changed.
QImage storedImage(const StoredPicture &p)
{
    QImage picture(reinterpret_cast<const uchar *>(p.bits), p.width, p.height, p.bytesPerLine,
                   QImage::Format(p.format));
    if (picture.dotsPerMeterX() != p.dotsPerMeterX)
        picture.setDotsPerMeterX(p.dotsPerMeterX);
    if (picture.dotsPerMeterY() != p.dotsPerMeterY)
        picture.setDotsPerMeterY(p.dotsPerMeterY);
    return picture;
}

QImage readPicture(const QString &path)
{
    if (const StoredPicture *stored = FindStoredPicture(path))
        return storedImage(*stored);
    return QImage(path);
}

} // namespace

bool StorePictures(const StoredPicture *pictures, int count)
{
    for (int i = 0; i < count; ++i)
        storedPictures().insert(QStringView(pictures[i].path), &pictures[i]);
    return true;
}

const StoredPicture *FindStoredPicture(const QString &path)
{
    return storedPictures().value(QStringView(path));
}

QImage LoadPicture(const QString &path)
{
    return LoadPicture(path, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QImage LoadPicture(const QString &path, qreal devicePixelRatio)
{
    static const bool disabled =
        !qEnvironmentVariableIsEmpty("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING");
    if (devicePixelRatio > 1.0 && !disabled) {
        qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
            dot = path.size();
        for (int n = std::min(int(std::ceil(devicePixelRatio)), 9); n > 1; --n) {
            QString scaled = path;
            scaled.insert(dot, QStringLiteral("@%1x").arg(n));
            if (!FindStoredPicture(scaled) && !QFile::exists(scaled))
                continue;
            QImage picture = readPicture(scaled);
            if (picture.isNull())
                break;
            picture.setDevicePixelRatio(n);
            return picture;
        }
    }
    return readPicture(path);
}

QImage SharedPicture(const QString &path)
{
    static QHash<QPair<QString, qreal>, QImage> loaded;
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QPair<QString, qreal> key(path, ratio);
    auto it = loaded.constFind(key);
    if (it == loaded.constEnd())
        it = loaded.insert(key, LoadPicture(path, ratio));
    return *it;
}

bool ScalesSmoothly(qreal pictureRatio, qreal surfaceRatio)
{
    const qreal factor = surfaceRatio / pictureRatio;
    return factor < 1.0 || !qFuzzyCompare(factor, std::round(factor));
}

QImage PictureForScreen(const QImage &picture, qreal devicePixelRatio)
{
    const qreal own = picture.devicePixelRatio();
    if (picture.isNull() || !ScalesSmoothly(own, devicePixelRatio))
        return picture;
    const QSize logical(int(std::lround(picture.width() / own)),
                        int(std::lround(picture.height() / own)));
    QImage scaled = picture.scaled((QSizeF(logical) * devicePixelRatio).toSize(),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

} // namespace platform
