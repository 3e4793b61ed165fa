#pragma once

// Settings the web engine needs before the first QApplication exists.

namespace platform {

// Chromium refuses to run as root with its sandbox on: turn the sandbox off for root only
// (containers, CI) and say so on standard error. Every other user keeps the sandbox.
void configureEngineSandbox();

// Call before constructing QApplication in any process that may show a web view later.
void prepareForWebEngine();

} // namespace platform
