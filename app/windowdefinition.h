#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;
struct Form1Controls;

// The main window's definition: every control by name, kind, container, designed place and
// size (twips, relative to its container), designed caption, and for the controls Tab stops
// at, their place in the page's Tab order and the label beside them, in creation order.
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

// Puts a made control into its member of the window's typed face (`Form1Controls`); false when
// the control is not of the member's class.
using Bind = bool (*)(Form1Controls &, QWidget *);

struct ControlDefinition
{
    const char *name; // as the window names it: "txt1(1)", "Command6(0)"
    ControlKind kind;
    const char *parent;           // container's name; nullptr for the window itself
    int left, top, width, height; // twips
    const char16_t *caption;      // designed caption or text; nullptr for none
    // Place in its page's Tab order, from 0; -1: Tab passes it by.
    int tab = -1;
    // The label of its row ("lblinfo(5)"), nullptr for none: it names a field (its buddy);
    // it describes a button, where several buttons of a page share one caption.
    const char *label = nullptr;
    // Its member of the typed face; nullptr for a control reached only through its row.
    Bind bind = nullptr;
};

const std::vector<ControlDefinition> &form1Definition();

// The window's pages, the controls of kind Page in definition order.
inline constexpr int kPages = 5;
// The page (0 to 4) a control lies on, found through its containers; -1 for none.
int pageOf(const QString &name);
// A page's Tab stops in their order. Tab positions run down the left column, then the right
// column, then through what spans the page below them; on the dating page along the age row
// (from, to) first, and through the quick links column by column.
std::vector<const ControlDefinition *> tabStops(int page);

// Designed place of the main window itself, twips.
inline constexpr int kForm1Left = 4260;
inline constexpr int kForm1Top = 2415;
inline constexpr int kForm1Width = 6990;
inline constexpr int kForm1Height = 6135;
// The splash window, twips.
inline constexpr int kLogoWidth = 5895;
inline constexpr int kLogoHeight = 2970;
