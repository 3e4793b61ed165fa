// artstore: keeps the program's artwork decoded, so that start-up reads pictures instead of
// decoding PNG files. Writes a C++ source that holds every picture's pixels as the PNG decoder
// gives them (same format, same bytes, same resolution) and hands the table to
// platform::StorePictures before main. Run by the build:
//   artstore OUT.cpp PREFIX FOLDER [PREFIX FOLDER...]
// stores each FOLDER/NAME.png as the resource PREFIX/NAME.png (":/skin/close.png"). A picture
// that needs more than its pixels to come out the same (a colour table, a colour space, texts)
// is left out: the program decodes it as before.

#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Whether the file states its resolution (a pHYs chunk before the pixels): where it does not,
// the decoder gives the screen's, known only at run time.
bool statesResolution(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray png = file.readAll();
    const qsizetype physical = png.indexOf("pHYs");
    return physical > 0 && physical < png.indexOf("IDAT");
}

bool storable(const QImage &picture)
{
    return !picture.isNull() && picture.colorCount() == 0 && !picture.colorSpace().isValid() &&
           picture.textKeys().isEmpty() && picture.depth() == 32;
}

// The pixels as a string literal, a line of escapes per 32 bytes.
void writeBytes(QTextStream &out, const uchar *bytes, qsizetype size)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray line;
    for (qsizetype i = 0; i < size; ++i) {
        if (i % 32 == 0) {
            if (i > 0)
                out << line << "\"\n";
            line = "    \"";
        }
        line += "\\x";
        line += hex[bytes[i] >> 4];
        line += hex[bytes[i] & 15];
    }
    out << line << "\"\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4 || args.size() % 2 != 0) {
        std::fputs("usage: artstore OUT.cpp PREFIX FOLDER [PREFIX FOLDER...]\n", stderr);
        return 2;
    }
    QByteArray source;
    QTextStream out(&source);
    out << "// Written by artstore at build time from the PNG files of the artwork: the program's\n"
           "// pictures as the PNG decoder gives them.\n\n"
           "#include \"platform/pictures.h\"\n\n"
           "#include <iterator>\n\nnamespace {\n\n";
    struct Entry
    {
        QString path;
        QImage picture;
    };
    std::vector<Entry> entries;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        const QString prefix = args.at(i);
        const QDir folder(args.at(i + 1));
        const QStringList files =
            folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            const QImage picture(folder.filePath(file));
            if (!storable(picture) || !statesResolution(folder.filePath(file))) {
                std::fprintf(stderr, "artstore: %s is decoded at run time\n",
                             qPrintable(folder.filePath(file)));
                continue;
            }
            entries.push_back({QStringLiteral(":%1/%2").arg(prefix, file), picture});
        }
    }
    // One block of pixels: the pages a picture is read from bring in their neighbours (the
    // kernel maps the pages around a fault), so the designed size comes before the @2x
    // drawings, and small pictures, which a window reads many of, before large ones.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const bool aLarge = a.path.contains(QLatin1String("@2x"));
        const bool bLarge = b.path.contains(QLatin1String("@2x"));
        if (aLarge != bLarge)
            return bLarge;
        return a.picture.sizeInBytes() < b.picture.sizeInBytes();
    });
    QStringList rows;
    qsizetype offset = 0;
    out << "alignas(16) const char kPixels[] =\n";
    for (const Entry &e : entries) {
        // Every picture starts 16 bytes aligned.
        QByteArray bytes(reinterpret_cast<const char *>(e.picture.constBits()),
                         e.picture.sizeInBytes());
        bytes.append((16 - bytes.size() % 16) % 16, '\0');
        writeBytes(out, reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
        rows << QStringLiteral("    {u\"%1\", %2, %3, %4, %5, %6, %7, kPixels + %8},\n")
                    .arg(e.path)
                    .arg(e.picture.width())
                    .arg(e.picture.height())
                    .arg(e.picture.bytesPerLine())
                    .arg(int(e.picture.format()))
                    .arg(e.picture.dotsPerMeterX())
                    .arg(e.picture.dotsPerMeterY())
                    .arg(offset);
        offset += bytes.size();
    }
    out << "    \"\";\n";
    out << "\nconst platform::StoredPicture kPictures[] = {\n";
    for (const QString &row : rows)
        out << row;
    out << "};\n\n"
           "[[maybe_unused]] const bool stored = platform::StorePictures(kPictures, "
           "int(std::size(kPictures)));\n\n"
           "} // namespace\n";
    out.flush();
    QFile file(args.at(1));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(source) != source.size()) {
        std::fprintf(stderr, "artstore: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
