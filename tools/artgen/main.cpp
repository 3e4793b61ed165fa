// artgen: draws the program's artwork (sprites, frame pieces, banner, icons) into PNG files.
// Each picture is written twice, at its designed size and drawn again at twice that size
// (name@2x.png). The PNG files are checked in and built into the program as resources (and
// kept decoded beside them, by artstore at build time); run
//   artgen <repository root>
// after changing a drawing to write them again.

#include "tools/artgen/artgen.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

bool writePicture(const QDir &dir, const QString &name, const Drawing &draw)
{
    QString scaled = name;
    scaled.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    const bool ok = draw(1).save(dir.filePath(name), "PNG");
    return draw(2).save(dir.filePath(scaled), "PNG") && ok;
}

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
