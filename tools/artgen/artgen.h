#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <functional>

// The artwork generator: each part writes its PNG files into the given folder.
bool writeControlArt(const QDir &dir); // controls/art
bool writeSkinArt(const QDir &dir);    // skin/art
bool writeAppArt(const QDir &dir);     // app/art

// Draws one picture at a scale: 1 for the designed size, 2 for a screen with twice the pixel
// density. Each drawing computes its own pixels at the scale it is given; nothing is resized
// afterwards.
using Drawing = std::function<QImage(int scale)>;

// Writes a picture as `name` (scale 1) and as the same name with "@2x" before its extension
// (scale 2), where the program finds it on high-density screens.
bool writePicture(const QDir &dir, const QString &name, const Drawing &draw);
// dist/icons: the desktop icon at every size of the hicolor theme, as <name>.png.
bool writeDesktopIcons(const QDir &themeDir, const QString &name);
