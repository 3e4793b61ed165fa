#pragma once

#include <QRect>
#include <QString>

#include <vector>

// The main window's definition: every control by name, kind, container, designed place and
// size (twips, relative to its container) and designed caption, in creation order.
enum class ControlKind {
    Canvas,     // xp_canvas
    Banner,     // one picture of the banner
    Tabs,       // ctlTabs
    HelpButton, // xphelp
    TopButton,  // xptopbuttons
    Page,       // xpgroupbox used as a page, no caption
    GroupBox,   // xpgroupbox with a caption
    Label,      // lblinfo(n)
    PictureBox, // borderless picture box holding one text box
    TextBox,    // txt1(n)
    MultiLine,  // Text10
    Combo,      // editable drop-down list
    Button,     // xpcmdbutton
    Browser,    // embedded browser control
};

struct ControlDefinition
{
    const char *name; // as the window names it: "txt1(1)", "Command6(0)"
    ControlKind kind;
    const char *parent;           // container's name; nullptr for the window itself
    int left, top, width, height; // twips
    const char16_t *caption;      // designed caption or text; nullptr for none
};

const std::vector<ControlDefinition> &form1Definition();
const ControlDefinition *findDefinition(const QString &name);

// Designed place of the main window itself, twips.
inline constexpr int kForm1Left = 4260;
inline constexpr int kForm1Top = 2415;
inline constexpr int kForm1Width = 6990;
inline constexpr int kForm1Height = 6135;
// The splash window, twips.
inline constexpr int kLogoWidth = 5895;
inline constexpr int kLogoHeight = 2970;
