#pragma once

class Form1;

// How the main window is used from the keyboard and by assistive technology: Tab through each
// page's stops in the order the window definition gives them, the names and descriptions the
// fields and buttons take from the labels of their rows, and Space pressing the window's
// buttons.
namespace access {

// Sets up the window's keyboard use and accessibility; called once, when it is built.
void setUp(Form1 &form);
// The same for the controls of one page, made after the window.
void setUpPage(Form1 &form, int page);

} // namespace access
