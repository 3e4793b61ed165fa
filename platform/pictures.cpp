#include "platform/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// The stored pictures by path, and the whole pages of the program's file that hold their pixels.
struct Store
{
    QHash<QStringView, const StoredPicture *> pictures;
    quintptr firstPage = 0, endPage = 0;
};

Store &store()
{
    static Store stored;
    return stored;
}

// A copy of the stored picture's pixels. Reading them maps not only their own pages of the
// program's file but the pages around them too (the kernel maps a fault's neighbours): once
// copied, the pages are handed back, so that the picture costs its copy and no more, as a
// decoded one does. They are read again from the file, should another picture need them.
QImage storedImage(const StoredPicture &p)
{
    QImage picture(p.width, p.height, QImage::Format(p.format));
    if (picture.isNull() || picture.bytesPerLine() != p.bytesPerLine)
        return {};
    memcpy(picture.bits(), p.bits, size_t(picture.sizeInBytes()));
    if (const Store &s = store(); s.endPage > s.firstPage)
        madvise(reinterpret_cast<void *>(s.firstPage), s.endPage - s.firstPage, MADV_DONTNEED);
    if (picture.dotsPerMeterX() != p.dotsPerMeterX)
        picture.setDotsPerMeterX(p.dotsPerMeterX);
    if (picture.dotsPerMeterY() != p.dotsPerMeterY)
        picture.setDotsPerMeterY(p.dotsPerMeterY);
    return picture;
}

QImage readPicture(const QString &path)
{
    if (const StoredPicture *stored = FindStoredPicture(path)) {
        if (QImage picture = storedImage(*stored); !picture.isNull())
            return picture;
    }
    return QImage(path);
}

} // namespace

bool StorePictures(const StoredPicture *pictures, int count)
{
    quintptr first = ~quintptr(0), end = 0;
    for (int i = 0; i < count; ++i) {
        const StoredPicture &p = pictures[i];
        store().pictures.insert(QStringView(p.path), &p);
        first = std::min(first, quintptr(p.bits));
        end = std::max(end, quintptr(p.bits) + quintptr(p.height) * quintptr(p.bytesPerLine));
    }
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    store().firstPage = (first + page - 1) & ~(page - 1);
    store().endPage = end & ~(page - 1);
    return true;
}

const StoredPicture *FindStoredPicture(const QString &path)
{
    return store().pictures.value(QStringView(path));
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
