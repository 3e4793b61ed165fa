#pragma once

// What every part of the browser shares: the settings the web engine needs before the first
// QApplication exists, and the logging category the parts write under.

#include <QLoggingCategory>

namespace browser {

// "pelvarin.browser": the hand-over, the browser program, the web view and its module.
Q_DECLARE_LOGGING_CATEGORY(lcBrowser)

// Chromium refuses to run as root with its sandbox on: turn the sandbox off for root only
// (containers, CI) and say so on standard error. Every other user keeps the sandbox; where user
// namespaces are refused its namespace half cannot be had, and one line on standard error says
// so and what is missing.
void configureEngineSandbox();

// Chromium writes its own log (a renderer's lost GPU channel, say) straight to standard error.
// Keeps it to fatal errors unless the web engine's lines are asked for
// (QT_LOGGING_RULES="qt.webenginecontext.info=true"). Call before the engine starts; programs
// started from here inherit it.
void quietEngineLog();

// Call before constructing QApplication in a program that links the web engine itself (the
// browser program). The main program does not: its web view module sets up what the engine
// needs on the first page.
void prepareForWebEngine();

} // namespace browser
