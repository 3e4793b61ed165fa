#pragma once

#include <QString>

// The drawn controls as assistive technology sees them: the command button as a push button,
// the check box and radio button with their checked state and a toggle action, the group box
// as a grouping named by its caption, and the tab strip as a page tab list whose children are
// its tabs (then the pages it contains). Changes of a checked state, of the selected tab and
// of captions are announced as they happen.
namespace xp {

// Registers the controls' accessible faces with Qt. Safe to call more than once.
void installAccessibility();

// The action of a page tab that selects it, as a click on the tab does.
inline const QString kSelectAction = QStringLiteral("Select");

} // namespace xp
