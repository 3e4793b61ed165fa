#pragma once

// The program's messages: each folder writes under a logging category of its own
// ("pelvarin.platform", "pelvarin.browser"), so that they can be filtered with
// QT_LOGGING_RULES and expected in tests. The console messages of status pages go to the
// debug level of "pelvarin.page" (browser/webview/webview.qml), off unless asked for.

#include <QLoggingCategory>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcTiming)

// Notes that a user's action has reached `hop` (a short name without blanks), as "hop NAME
// MICROSECONDS" on the monotonic clock, which both programs share, under "pelvarin.timing":
// off unless asked for ("pelvarin.timing.debug=true"), and then a bench can line up the hops
// of the main program and the browser against the moment of the click.
void markHop(const char *hop);
// The clock of the marks: microseconds on the monotonic clock.
qint64 markClockUs();

// Shows the messages of the program's own categories as their bare text, one line each on
// standard error, the way the programs have always written them; other messages keep Qt's
// format. Each program's main installs it first thing; it also turns off the web engine's and
// the QML engine's informational messages: its set-up under "qt.webenginecontext", the notes
// on its value types under "qt.qml.typeregistration" (QT_LOGGING_RULES can turn them on).
void installMessageOutput();

} // namespace platform
