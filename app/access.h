#pragma once

#include <QStringList>

class Form1;
class QWidget;

// How the main window is used from the keyboard and by assistive technology: the order in which
// Tab visits each page's fields, lists and buttons, the names the fields take from their
// labels, and Space pressing the window's buttons.
namespace access {

// The tab stops of a page (0 to 4) in order: left column top to bottom, then the right
// column, then what spans the page below them.
QStringList tabStops(int page);

// Sets up the window's keyboard use and accessibility; called once, when it is built.
void setUp(Form1 &form);
// The same for the controls of one page, made after the window; `after` is the Tab stop the
// page's stops follow.
void setUpPage(Form1 &form, int page, QWidget *after);

} // namespace access
