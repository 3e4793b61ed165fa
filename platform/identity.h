#pragma once

// The program's name on the desktop. Both programs, the main window and the search windows,
// carry the desktop entry's id, so that a desktop matches every window to the menu entry
// and shows it under the program's icon: the X11 window class (WM_CLASS) and the Wayland app
// id are that id.

namespace platform {

// Call once the application object exists, before the first window is made.
void applyDesktopIdentity();

} // namespace platform
