#pragma once

// The skin's built-in pictures.

#include <QImage>

// The skin's pictures, built into the program: frame pieces, the default icon and the button
// strips, by file name ("imgtop1.png", "close.png").
QImage skinPicture(const char *name);
