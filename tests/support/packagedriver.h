#pragma once

#include <QRgb>
#include <QString>

// A test program copied next to an installed `pelvarin` (into the same bin/ folder) drives the
// main window as a user would, with the installed browser program and web view module: it
// finds them relative to itself exactly as the program does, and carries the program's desktop
// identity (so its caches are the program's). Each function is a child mode
// of such a test program and returns its exit code.
namespace packagedriver {

// Writes where the parts were found to `found` ("browser: PATH", "module: PATH" lines), then
// searches the friend service at `host` for the QQ number 123 and ends at once.
int searchFromHere(const QString &host, const QString &found);

// The colour of the page served for the online check in checkFromHere.
constexpr QRgb kPageColour = 0x1f8f3a;
// An HTML page of one colour, edge to edge.
QByteArray colourPage(QRgb colour);

// Checks whether QQ number 123 is online against the status sites at `host`, which serve a
// page of kPageColour. Succeeds (exit code 0) once the status label says "完成" and the
// real display shows the page's colour over the browser area; then saves the screen to
// `shot`. On failure, says what was seen on standard error.
int checkFromHere(const QString &host, const QString &shot);

// Runs the child mode the arguments ask for ("--search-from-here HOST FILE" or
// "--check-from-here HOST FILE") and returns its exit code, or -1 when they ask for none.
int childMode(int argc, char *argv[]);

} // namespace packagedriver
