#pragma once

// Settings the web engine needs before the first QApplication exists.

namespace platform {

// Chromium refuses to run as root with its sandbox on: turn the sandbox off for root only
// (containers, CI) and say so on standard error. Every other user keeps the sandbox.
void configureEngineSandbox();

// Call before constructing QApplication in a program that links the web engine itself (the
// browser program). The main program does not: its web view module sets up what the engine
// needs on the first page.
void prepareForWebEngine();

} // namespace platform
