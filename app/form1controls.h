#pragma once

#include "app/windowdefinition.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class ctlTabs;
class xp_canvas;
class xpcmdbutton;
class xpgroupbox;
class xphelp;
class xptopbuttons;
namespace browser {
class WebBrowser;
} // namespace browser
namespace platform {
class MultiLineTextBox;
} // namespace platform

// The main window's controls by what they are for: the window's typed face. Each member is
// filled by the builder from the definition row that names it (its `bind`); the members of a
// page once the page is made.

// The pages, in the order of the tab strip.
inline constexpr int kSimplePage = 0;
inline constexpr int kAdvancedPage = 1;
inline constexpr int kStatusPage = 2;
inline constexpr int kDatingPage = 3;
inline constexpr int kHelpPage = 4;

// What lies off the pages: the frame, the banner, the tab strip and the page boxes.
struct FrameControls
{
    xp_canvas *canvas = nullptr;
    std::array<QLabel *, 7> banner{}; // its pictures, the one on top first to show
    ctlTabs *tabs = nullptr;
    xphelp *help = nullptr;
    xptopbuttons *minimize = nullptr;
    xptopbuttons *close = nullptr;
    std::array<xpgroupbox *, kPages> pages{};
    QTimer *bannerTimer = nullptr; // steps the banner; no control of its own
};

struct SimplePageControls
{
    QLineEdit *number = nullptr;
    QLineEdit *nickname = nullptr;
    QLineEdit *email = nullptr;
    xpcmdbutton *numberSearch = nullptr;
    xpcmdbutton *nicknameSearch = nullptr;
    xpcmdbutton *emailSearch = nullptr;
    xpcmdbutton *recommended = nullptr; // the partner site's advertisement
};

struct AdvancedPageControls
{
    QComboBox *region = nullptr;
    QComboBox *gender = nullptr;
    QComboBox *ageBand = nullptr;
    QLineEdit *postcode = nullptr;
    QLineEdit *address = nullptr;
    QLineEdit *email = nullptr;
    QLineEdit *nickname = nullptr;
    QLineEdit *college = nullptr;
    QComboBox *education = nullptr;
    QComboBox *vocation = nullptr;
    QComboBox *starSign = nullptr;
    QComboBox *bloodType = nullptr;
    QComboBox *zodiac = nullptr;
    QComboBox *marital = nullptr;
    QComboBox *employment = nullptr;
    xpcmdbutton *search = nullptr;
    xpcmdbutton *reset = nullptr;
};

struct StatusPageControls
{
    QComboBox *sites = nullptr;
    QLineEdit *number = nullptr;
    xpcmdbutton *check = nullptr;
    xpcmdbutton *reset = nullptr;
    xpgroupbox *resultBox = nullptr;
    browser::WebBrowser *result = nullptr;
    QLabel *progress = nullptr; // how the check goes: empty, "查询中...", "完成"
    xpgroupbox *noteBox = nullptr;
};

struct DatingPageControls
{
    QLineEdit *ageFrom = nullptr;
    QLineEdit *ageTo = nullptr;
    QComboBox *gender = nullptr;
    QComboBox *province = nullptr;
    xpcmdbutton *search = nullptr;
    xpcmdbutton *reset = nullptr;
    xpgroupbox *linksBox = nullptr;
    // The quick links: newest members, best lovers, newest photos, beauties, newest voices, the
    // partner site.
    std::array<xpcmdbutton *, 6> links{};
};

struct HelpPageControls
{
    xpgroupbox *box = nullptr;
    platform::MultiLineTextBox *text = nullptr;
    xpcmdbutton *topics = nullptr;
    xpcmdbutton *about = nullptr;
};

struct Form1Controls : FrameControls,
                       SimplePageControls,
                       AdvancedPageControls,
                       StatusPageControls,
                       DatingPageControls,
                       HelpPageControls
{
};
