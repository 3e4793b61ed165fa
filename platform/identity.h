#pragma once

// The program on the desktop. Both programs, the main window and the search windows, carry
// the menu entry's id and the program's readable name: the Wayland app id is the entry's id
// (its file name), and the X11 window class (WM_CLASS) is the name, which the entry gives as
// its StartupWMClass. So a desktop matches every window to the menu entry and its icon, groups
// the search windows with the main window, and task lists and screen readers say "Pelvarin".

namespace platform {

// Call once the application object exists, before the first window is made.
void applyDesktopIdentity();

} // namespace platform
