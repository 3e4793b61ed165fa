#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Loads a picture of the program's artwork. Each picture may have a version drawn at N times
// the size beside it ("close@2x.png" beside "close.png"); on a screen whose device pixel ratio
// is above 1 the version for the next whole ratio up, or the largest one below it, is taken,
// as Qt picks the variants of icons, and carries that ratio as its device pixel ratio. At
// ratio 1, or with QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING set, the picture itself is loaded.
QImage LoadPicture(const QString &path);
// The same for a given device pixel ratio.
QImage LoadPicture(const QString &path, qreal devicePixelRatio);

// A picture to be shown unscaled (a label's picture) on a screen of the given device pixel
// ratio: where that ratio is not whole (1.5) and the picture was drawn for another one, it is
// scaled to the screen's ratio smoothly, since a label would drop or double whole rows and
// columns of it; otherwise the picture itself.
QImage PictureForScreen(const QImage &picture, qreal devicePixelRatio);

} // namespace platform
