#pragma once

#include <QStringList>

namespace platform {

// Qt's own texts (the buttons of a message box, the menu of a text field, the web view's menu)
// in Simplified Chinese, whatever the locale: the windows speak Chinese throughout. Takes the
// catalogues of Qt's translations ("qtbase", "qtwebengine"); call once the application object
// exists, before the first window is made. A catalogue that is not installed is said once on
// standard error, and Qt's texts stay English.
void installQtTranslations(const QStringList &catalogues);

} // namespace platform
