#include "app/form1.h"
#include "app/options.h"
#include "browser/engine/engine.h"
#include "platform/display.h"
#include "platform/identity.h"
#include "platform/logging.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    platform::installMessageOutput();
    // The command line is settled before anything needs a display: help, version and every
    // refusal work on a machine without one.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const Options options = parseOptions(arguments);
    switch (options.action) {
    case Options::Action::Refuse:
        std::fprintf(stderr, "pelvarin: %s\n", options.message.toUtf8().constData());
        return 2;
    case Options::Action::ShowHelp:
    case Options::Action::ShowVersion:
        std::fputs(options.message.toUtf8().constData(), stdout);
        return 0;
    case Options::Action::Run:
        break;
    }
    search::services() = options.services;

    // Until the display is open what is said waits: without one the program ends with a line
    // of its own.
    platform::expectDisplay();
    // The web view sets up what the engine needs on its first page, not here: a program that
    // never checks a status pays nothing for it.
    browser::configureEngineSandbox();
    // Qt sees the program's name only: every argument has been read above, and none of them
    // may be taken for one of Qt's own options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::applyDesktopIdentity();
    platform::displayOpened();
    platform::installQtTranslations({QStringLiteral("qtbase")});
    QApplication::setApplicationVersion(QStringLiteral(PELVARIN_VERSION));

    Form1 form;
    form.Show();

    if (!options.screenshotFile.isEmpty()) {
        QTimer::singleShot(0, &form, [&form, file = options.screenshotFile] {
            const QPixmap frame = form.grab();
            platform::markHop("frame");
            const bool saved = frame.save(file, "PNG");
            if (!saved)
                std::fprintf(stderr, "pelvarin: cannot write %s\n", qPrintable(file));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
