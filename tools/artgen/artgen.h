#pragma once

#include <QDir>

// The artwork generator: each part writes its PNG files into the given folder.
bool writeControlArt(const QDir &dir); // controls/art
bool writeSkinArt(const QDir &dir);    // skin/art
bool writeAppArt(const QDir &dir);     // app/art
// dist/icons: the desktop icon at every size of the hicolor theme, as <name>.png.
bool writeDesktopIcons(const QDir &themeDir, const QString &name);
