#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The Chinese face the window definitions name.
inline const QString kSongTi = QStringLiteral("宋体");

// The faces "宋体" resolves to, best first: the design font itself where it is installed,
// then the installed faces closest to it.
QStringList songTiStandIns();

// A font by its designed name and size in points. "宋体" (SimSun) is not installed on Linux:
// it resolves to a family list that ends in the installed Chinese fonts.
QFont makeFont(const QString &name, double pointSize, bool bold = false);

} // namespace platform
