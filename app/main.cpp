#include "engine.h"
#include "form1.h"
#include "gbk.h"
#include "options.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The web view sets up what the engine needs on its first page, not here: a program that
    // never checks a status pays nothing for it.
    platform::configureEngineSandbox();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelvarin"));
    QApplication::setApplicationVersion(QStringLiteral("1.3"));

    const Options options = parseOptions(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "pelvarin: %s\n", qPrintable(options.error));
        return 2;
    }
    // Requests are sent in code page 936; without its converter they would carry other bytes.
    if (!platform::gbkAvailable()) {
        std::fputs("pelvarin: the GBK (code page 936) text converter is missing; "
                   "install Qt built with ICU. Nothing was started.\n",
                   stderr);
        return 3;
    }

    Form1 form;
    form.Show();

    if (!options.screenshotFile.isEmpty()) {
        QTimer::singleShot(0, &form, [&form, file = options.screenshotFile] {
            const bool saved = form.grab().save(file, "PNG");
            if (!saved)
                std::fprintf(stderr, "pelvarin: cannot write %s\n", qPrintable(file));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
