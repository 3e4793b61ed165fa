/*
 * For each named catalogue, loads the Simplified Chinese file from Qt's translations folder and
 * installs it on the application; a catalogue that fails to load is deleted and named in a
 * warning.
 */
#include "platform/qttranslations.h"

#include "platform/logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void installQtTranslations(const QStringList &catalogues)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : catalogues) {
        // Parented to the application object, so an installed translator lives as long as it does.
        auto *translator = new QTranslator(QCoreApplication::instance());
        const QString file = catalogue + QStringLiteral("_zh_CN");
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator);
            continue;
        }
        delete translator;
        qCWarning(lcPlatform,
                  "pelvarin: %s.qm is not in %s, so Qt's own buttons and menus show in English; "
                  "install qt6-translations-l10n",
                  qPrintable(file), qPrintable(folder));
    }
}

} // namespace platform
