// artgen: draws the program's artwork (sprites, frame pieces, banner, icons) into PNG files.
// The PNG files are checked in and built into the program as resources; run
//   artgen <repository root>
// after changing a drawing to write them again.

#include "artgen.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: artgen <repository root>\n", stderr);
        return 2;
    }
    const QDir root(args.at(1));
    bool ok = true;
    for (const char *sub : {"controls/art", "skin/art", "app/art"})
        ok = root.mkpath(QLatin1String(sub)) && ok;
    ok = writeControlArt(QDir(root.filePath(QStringLiteral("controls/art")))) && ok;
    ok = writeSkinArt(QDir(root.filePath(QStringLiteral("skin/art")))) && ok;
    ok = writeAppArt(QDir(root.filePath(QStringLiteral("app/art")))) && ok;
    ok = writeDesktopIcons(QDir(root.filePath(QStringLiteral("dist/icons"))),
                           QStringLiteral(PELVARIN_APP_ID)) &&
         ok;
    return ok ? 0 : 1;
}
