#pragma once

class FormBuilder;
class QWidget;

// How the main window is used from the keyboard and by assistive technology: Tab through each
// page's stops in the order the window definition gives them, the names and descriptions the
// fields and buttons take from the labels of their rows, and Space pressing the window's
// buttons.
namespace access {

// Sets up the window's keyboard use and accessibility; called once, when it is built.
void setUp(QWidget &window);
// The same for the controls of one page of the window, made after it by its builder.
void setUpPage(FormBuilder &ui, QWidget &window, int page);

} // namespace access
