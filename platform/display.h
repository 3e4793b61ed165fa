#pragma once

namespace platform {

// Qt ends a program that cannot reach a display with an abort and a page of advice. Between
// these two calls, which stand around the making of the application object, a program without
// a display instead says so in one line on standard error and ends with exit status 1; what Qt
// says meanwhile is held back and passed on once the display is open.
void expectDisplay();
void displayOpened();

} // namespace platform
