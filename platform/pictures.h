#pragma once

#include <QImage>
#include <QString>

namespace platform {

// A picture kept decoded in the program (written by tools/artgen/storepictures.cpp at build
// time): its resource path and its pixels exactly as the PNG decoder gives them.
struct StoredPicture
{
    const char16_t *path; // ":/skin/close.png"
    int width, height, bytesPerLine;
    int format; // QImage::Format
    int dotsPerMeterX, dotsPerMeterY;
    const char *bits;
};

// Makes the pictures of the table (kept for the program's life) the ones LoadPicture gives for
// their paths, without decoding. Returns true.
bool StorePictures(const StoredPicture *pictures, int count);
// The stored picture of a path, nullptr for none.
const StoredPicture *FindStoredPicture(const QString &path);

// Loads a picture of the program's artwork: a stored picture without decoding, where one is
// stored for the path, the PNG file otherwise; both give the same image. Each picture may have a
// version drawn at N times the size beside it ("close@2x.png" beside "close.png"); on a screen
// whose device pixel ratio is above 1 the version for the next whole ratio up, or the largest one
// below it, is taken, as Qt picks the variants of icons, and carries that ratio as its device pixel
// ratio. At ratio 1, or with QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING set, the picture itself is loaded.
QImage LoadPicture(const QString &path);
// The same for a given device pixel ratio.
QImage LoadPicture(const QString &path, qreal devicePixelRatio);
// A picture of the controls' artwork, which every control of a kind draws from: loaded once
// for the application's device pixel ratio and then shared (copies of a QImage share its
// pixels until one is changed). Pictures shown once (the window's own) go through
// LoadPicture, so that nothing keeps them beside what shows them.
QImage SharedPicture(const QString &path);

// Whether a picture drawn for one device pixel ratio is scaled smoothly onto a surface of
// another: only where its pixels would not each become a whole number of the surface's (a
// picture for ratio 2 on a surface of 1.5 or 1, one for ratio 1 on 1.5). Nearest-pixel scaling
// by such a factor drops or doubles whole rows and columns; by a whole factor it keeps every
// pixel sharp, and at the same ratio it copies them.
bool ScalesSmoothly(qreal pictureRatio, qreal surfaceRatio);

// A picture to be shown unscaled (a label's picture) on a screen of the given device pixel
// ratio: where ScalesSmoothly holds, it is scaled to the screen's ratio smoothly, since a label
// would drop or double whole rows and columns of it; otherwise the picture itself.
QImage PictureForScreen(const QImage &picture, qreal devicePixelRatio);

} // namespace platform
