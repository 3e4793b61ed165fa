/*
 * Holds the main window's control table: one row per control, with its kind, container, place and
 * size in twips, caption, Tab position, row label and bind function. The lookups below work over
 * that table. `form1Definition` hands the table out in creation order. `pageOf` walks it once to
 * map each control to the page row it descends from, and `tabStops` filters that map by page and
 * sorts by Tab position. Each bind function is a template instance made for one member of
 * `Form1Controls`; it casts the widget built for its row into that member and reports whether the
 * class matched. A container's row must come before the rows it holds, because page lookup
 * resolves parents in a single forward pass.
 */
#include "app/windowdefinition.h"

#include "app/form1controls.h"
#include "browser/client/webbrowser.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/textbox.h"
#include "skin/xp_canvas.h"
#include "skin/xphelp.h"
#include "skin/xptopbuttons.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <type_traits>

namespace {

using K = ControlKind;
using Frame = FrameControls;
using Simple = SimplePageControls;
using Advanced = AdvancedPageControls;
using Status = StatusPageControls;
using Dating = DatingPageControls;
using Help = HelpPageControls;

// The member of the typed face a row's control goes into.
template <auto Member> bool into(Form1Controls &controls, QWidget *w)
{
    // `Member` is a pointer to a data member, so `member` is a reference to the field itself, and
    // assigning to it writes into `controls`.
    auto &member = controls.*Member;
    // `decltype(member)` is the field's pointer type plus a reference. Stripping the reference
    // gives the exact pointer type `qobject_cast` needs, so a widget of any other class leaves the
    // field null.
    member = qobject_cast<std::remove_reference_t<decltype(member)>>(w);
    // A null field means the widget made for the row was not of the member's class. The caller
    // learns this from the false result.
    return member != nullptr;
}
// An element of an array of the typed face.
template <auto Member, size_t Index> bool intoElement(Form1Controls &controls, QWidget *w)
{
    // `Member` points to an array member and `Index` picks one element. Each banner picture, page
    // and quick link row therefore gets its own instance, for example `intoElement<&Frame::banner,
    // 3>` for "Image1(3)".
    auto &element = (controls.*Member)[Index];
    element = qobject_cast<std::remove_reference_t<decltype(element)>>(w);
    return element != nullptr;
}

// Common sizes of the window's controls, twips.
constexpr int kLabelW = 1215, kLabelH = 255;
// Shared row sizes. Every "搜索>>" and "重置" button on the simple, advanced and dating pages is 1335
// by 375, combos are 300 high, and text boxes are 300 high inside their 560-high picture boxes.
constexpr int kButtonW = 1335, kButtonH = 375;
constexpr int kListH = 300;
constexpr int kTextH = 300;
constexpr int kTextInset = 120; // a text box sits at 120,120 inside its picture box

// Text boxes are 240 twips narrower than their picture boxes.
constexpr int textWidth(int pictureWidth)
{
    // Takes the 120-twip inset off both sides, so the margin is equal left and right. For example,
    // a 2295-wide picture box gives 2295 - 240 = 2055, and a 1575-wide one gives 1335.
    return pictureWidth - 2 * kTextInset;
}

// Rows are aggregate-initialized, so trailing fields fall back to their defaults: tab -1, no
// label, no bind. That is why labels and picture boxes stop after the caption. Tab numbers restart
// at 0 on each page, so they are only unique within one page. The five Page rows, in this order,
// become pages 0 to 4.
const std::vector<ControlDefinition> kForm1 = {
    {"xpform1", K::Canvas, nullptr, 0, 0, 6975, 6135, u"Pelvarin   V1.3", -1, nullptr,
     into<&Frame::canvas>},
    {"Image1(0)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 0>},
    {"Image1(1)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 1>},
    {"Image1(2)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 2>},
    {"Image1(3)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 3>},
    {"Image1(4)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 4>},
    {"Image1(5)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 5>},
    {"Image1(6)", K::Banner, "xpform1", 240, 480, 6375, 750, nullptr, -1, nullptr,
     intoElement<&Frame::banner, 6>},
    {"ctlTabs1", K::Tabs, "xpform1", 120, 1320, 6735, 4695, nullptr, -1, nullptr,
     into<&Frame::tabs>},
    {"xphelp1", K::HelpButton, "xpform1", 5760, 75, 315, 315, nullptr, -1, nullptr,
     into<&Frame::help>},
    {"xptopbuttons3", K::TopButton, "xpform1", 6120, 75, 315, 315, nullptr, -1, nullptr,
     into<&Frame::minimize>},
    {"xptopbuttons1", K::TopButton, "xpform1", 6480, 75, 315, 315, nullptr, -1, nullptr,
     into<&Frame::close>},

    {"xpframe1(0)", K::Page, "ctlTabs1", 120, 360, 6495, 4215, nullptr, -1, nullptr,
     intoElement<&Frame::pages, 0>},
    {"xpframe1(1)", K::Page, "ctlTabs1", 6960, 5280, 6495, 4335, nullptr, -1, nullptr,
     intoElement<&Frame::pages, 1>},
    {"xpframe1(2)", K::Page, "ctlTabs1", 0, 5520, 6495, 4215, nullptr, -1, nullptr,
     intoElement<&Frame::pages, 2>},
    {"xpframe1(3)", K::Page, "ctlTabs1", 6840, 720, 6495, 4215, nullptr, -1, nullptr,
     intoElement<&Frame::pages, 3>},
    {"xpframe1(4)", K::Page, "ctlTabs1", 6840, 5040, 6495, 4215, nullptr, -1, nullptr,
     intoElement<&Frame::pages, 4>},

    // Page 1, simple search.
    {"lblinfo(1)", K::Label, "xpframe1(0)", 360, 540, kLabelW, kLabelH, u"QQ号码"},
    {"Picture1(0)", K::PictureBox, "xpframe1(0)", 1680, 387, 2295, 560, nullptr},
    {"txt1(1)", K::TextBox, "Picture1(0)", kTextInset, kTextInset, textWidth(2295), kTextH, nullptr,
     0, "lblinfo(1)", into<&Simple::number>},
    {"Command6(0)", K::Button, "xpframe1(0)", 4440, 480, kButtonW, kButtonH, u"搜索>>", 3,
     "lblinfo(1)", into<&Simple::numberSearch>},
    {"lblinfo(0)", K::Label, "xpframe1(0)", 360, 1230, kLabelW, kLabelH, u"昵   称"},
    {"Picture1(1)", K::PictureBox, "xpframe1(0)", 1680, 1077, 2295, 560, nullptr},
    {"txt1(2)", K::TextBox, "Picture1(1)", kTextInset, kTextInset, textWidth(2295), kTextH, nullptr,
     1, "lblinfo(0)", into<&Simple::nickname>},
    {"Command7(1)", K::Button, "xpframe1(0)", 4440, 1170, kButtonW, kButtonH, u"搜索>>", 4,
     "lblinfo(0)", into<&Simple::nicknameSearch>},
    {"lblinfo(2)", K::Label, "xpframe1(0)", 360, 1920, kLabelW, kLabelH, u"电子邮件"},
    {"Picture1(2)", K::PictureBox, "xpframe1(0)", 1680, 1767, 2295, 560, nullptr},
    {"txt1(3)", K::TextBox, "Picture1(2)", kTextInset, kTextInset, textWidth(2295), kTextH, nullptr,
     2, "lblinfo(2)", into<&Simple::email>},
    {"Command8(2)", K::Button, "xpframe1(0)", 4440, 1860, kButtonW, kButtonH, u"搜索>>", 5,
     "lblinfo(2)", into<&Simple::emailSearch>},
    {"xpcmdbutton11", K::Button, "xpframe1(0)", 360, 2760, 5415, 1095,
     u"特别推荐：亚洲交友中心（免费加入）点击进入>>>>>>>>>>>", 6, nullptr,
     into<&Simple::recommended>},

    // Page 2, advanced search: left column.
    {"lblinfo(5)", K::Label, "xpframe1(1)", 360, 360, kLabelW, kLabelH, u"地    区"},
    {"Combo1", K::Combo, "xpframe1(1)", 1800, 337, 1455, kListH, nullptr, 0, "lblinfo(5)",
     into<&Advanced::region>},
    {"lblinfo(4)", K::Label, "xpframe1(1)", 360, 857, kLabelW, kLabelH, u"性    别"},
    {"Combo2", K::Combo, "xpframe1(1)", 1800, 834, 1455, kListH, nullptr, 1, "lblinfo(4)",
     into<&Advanced::gender>},
    {"lblinfo(3)", K::Label, "xpframe1(1)", 360, 1354, kLabelW, kLabelH, u"年　  龄"},
    {"Combo3", K::Combo, "xpframe1(1)", 1800, 1331, 1455, kListH, nullptr, 2, "lblinfo(3)",
     into<&Advanced::ageBand>},
    {"lblinfo(6)", K::Label, "xpframe1(1)", 360, 1851, kLabelW, kLabelH, u"邮  　编"},
    {"Picture1(6)", K::PictureBox, "xpframe1(1)", 1680, 1698, 1575, 560, nullptr},
    {"txt1(7)", K::TextBox, "Picture1(6)", kTextInset, kTextInset, textWidth(1575), kTextH, nullptr,
     3, "lblinfo(6)", into<&Advanced::postcode>},
    {"lblinfo(7)", K::Label, "xpframe1(1)", 360, 2348, kLabelW, kLabelH, u"地  　址"},
    {"Picture1(3)", K::PictureBox, "xpframe1(1)", 1680, 2195, 1575, 560, nullptr},
    {"txt1(4)", K::TextBox, "Picture1(3)", kTextInset, kTextInset, textWidth(1575), kTextH, nullptr,
     4, "lblinfo(7)", into<&Advanced::address>},
    {"lblinfo(8)", K::Label, "xpframe1(1)", 360, 2845, kLabelW, kLabelH, u"电子邮件"},
    {"Picture1(4)", K::PictureBox, "xpframe1(1)", 1680, 2692, 1575, 560, nullptr},
    {"txt1(5)", K::TextBox, "Picture1(4)", kTextInset, kTextInset, textWidth(1575), kTextH, nullptr,
     5, "lblinfo(8)", into<&Advanced::email>},
    {"lblinfo(9)", K::Label, "xpframe1(1)", 360, 3342, kLabelW, kLabelH, u"昵    称"},
    {"Picture1(5)", K::PictureBox, "xpframe1(1)", 1680, 3189, 1575, 560, nullptr},
    {"txt1(6)", K::TextBox, "Picture1(5)", kTextInset, kTextInset, textWidth(1575), kTextH, nullptr,
     6, "lblinfo(9)", into<&Advanced::nickname>},
    {"lblinfo(10)", K::Label, "xpframe1(1)", 360, 3840, kLabelW, kLabelH, u"毕业院校"},
    {"Picture1(7)", K::PictureBox, "xpframe1(1)", 1680, 3690, 1575, 555, nullptr},
    {"txt1(8)", K::TextBox, "Picture1(7)", kTextInset, kTextInset, textWidth(1575), kTextH, nullptr,
     7, "lblinfo(10)", into<&Advanced::college>},
    // Page 2, right column.
    {"lblinfo(15)", K::Label, "xpframe1(1)", 3360, 360, kLabelW, kLabelH, u"学    历"},
    {"Combo4", K::Combo, "xpframe1(1)", 4800, 337, 1455, kListH, nullptr, 8, "lblinfo(15)",
     into<&Advanced::education>},
    {"lblinfo(16)", K::Label, "xpframe1(1)", 3360, 842, kLabelW, kLabelH, u"行  　业"},
    {"Combo5", K::Combo, "xpframe1(1)", 4800, 819, 1455, kListH, nullptr, 9, "lblinfo(16)",
     into<&Advanced::vocation>},
    {"lblinfo(17)", K::Label, "xpframe1(1)", 3360, 1324, kLabelW, kLabelH, u"星    座"},
    {"Combo6", K::Combo, "xpframe1(1)", 4800, 1301, 1455, kListH, nullptr, 10, "lblinfo(17)",
     into<&Advanced::starSign>},
    {"lblinfo(14)", K::Label, "xpframe1(1)", 3360, 1806, kLabelW, kLabelH, u"血    型 "},
    {"Combo7", K::Combo, "xpframe1(1)", 4800, 1783, 1455, kListH, nullptr, 11, "lblinfo(14)",
     into<&Advanced::bloodType>},
    {"lblinfo(13)", K::Label, "xpframe1(1)", 3360, 2288, kLabelW, kLabelH, u"生　  肖"},
    {"Combo8", K::Combo, "xpframe1(1)", 4800, 2265, 1455, kListH, nullptr, 12, "lblinfo(13)",
     into<&Advanced::zodiac>},
    {"lblinfo(12)", K::Label, "xpframe1(1)", 3360, 2770, kLabelW, kLabelH, u"婚姻状况"},
    {"Combo9", K::Combo, "xpframe1(1)", 4800, 2747, 1455, kListH, nullptr, 13, "lblinfo(12)",
     into<&Advanced::marital>},
    {"lblinfo(11)", K::Label, "xpframe1(1)", 3360, 3255, kLabelW, kLabelH, u"工作状况"},
    {"Combo10", K::Combo, "xpframe1(1)", 4800, 3232, 1455, kListH, nullptr, 14, "lblinfo(11)",
     into<&Advanced::employment>},
    {"Command10(5)", K::Button, "xpframe1(1)", 3360, 3720, kButtonW, kButtonH, u"搜索>>", 15,
     nullptr, into<&Advanced::search>},
    {"Command9", K::Button, "xpframe1(1)", 4920, 3720, kButtonW, kButtonH, u"重置", 16, nullptr,
     into<&Advanced::reset>},

    // Page 3, online check.
    {"lblinfo(20)", K::Label, "xpframe1(2)", 360, 600, kLabelW, kLabelH, u"选择网站"},
    {"Combo123", K::Combo, "xpframe1(2)", 1680, 577, 2295, kListH, nullptr, 0, "lblinfo(20)",
     into<&Status::sites>},
    {"lblinfo(19)", K::Label, "xpframe1(2)", 360, 1320, kLabelW, kLabelH, u"QQ号码"},
    {"Picture1(9)", K::PictureBox, "xpframe1(2)", 1680, 1167, 2295, 560, nullptr},
    {"txt1(9)", K::TextBox, "Picture1(9)", kTextInset, kTextInset, textWidth(2295), kTextH, nullptr,
     1, "lblinfo(19)", into<&Status::number>},
    {"Command11(3)", K::Button, "xpframe1(2)", 4440, 540, kButtonW, kButtonH, u"查询>>", 2, nullptr,
     into<&Status::check>},
    {"xpcmdbutton7", K::Button, "xpframe1(2)", 4440, 1260, kButtonW, kButtonH, u"重置", 3, nullptr,
     into<&Status::reset>},
    {"xpframe3", K::GroupBox, "xpframe1(2)", 360, 1920, 1455, 2175, u"查询结果", -1, nullptr,
     into<&Status::resultBox>},
    {"WebBrowser1", K::Browser, "xpframe3", 120, 240, 1095, 1455, nullptr, -1, nullptr,
     into<&Status::result>},
    {"lblinfo(21)", K::Label, "xpframe3", 120, 1800, 1095, 255, u"", -1, nullptr,
     into<&Status::progress>},
    {"xpframe2", K::GroupBox, "xpframe1(2)", 2160, 1920, 3855, 2175, u"说明", -1, nullptr,
     into<&Status::noteBox>},
    {"lblinfo(18)", K::Label, "xpframe2", 120, 240, 3615, 1815,
     u"如果查询结果返回的是一个正常的QQ图标就表示该QQ是在线的，如果返回的是一个在睡觉的QQ图标，"
     u"则表示是不在线的。但腾讯的数据不能同步更新，所以有时一个QQ已经在线了，但查出来是不在线的。"
     u"因为服务器是隔一段时间才刷新用户状态，所以在改变一个用户的登陆状态时会有延迟，"
     u"不能立即正确显示登陆状态，这是所有查QQ在线的东东都存在的问题。"},

    // Page 4, dating search.
    {"lblinfo(24)", K::Label, "xpframe1(3)", 360, 633, kLabelW, kLabelH, u"年  龄"},
    {"Picture1(8)", K::PictureBox, "xpframe1(3)", 1920, 480, 1335, 560, nullptr},
    {"txt1(0)", K::TextBox, "Picture1(8)", kTextInset, kTextInset, 1095, kTextH, u"15", 0,
     "lblinfo(24)", into<&Dating::ageFrom>},
    {"lblinfo(25)", K::Label, "xpframe1(3)", 3420, 630, 615, 255, u"到"},
    {"Picture1(10)", K::PictureBox, "xpframe1(3)", 4200, 480, 1335, 560, nullptr},
    {"txt1(10)", K::TextBox, "Picture1(10)", kTextInset, kTextInset, 975, kTextH, u"45", 1,
     "lblinfo(25)", into<&Dating::ageTo>},
    {"lblinfo(23)", K::Label, "xpframe1(3)", 360, 1276, kLabelW, kLabelH, u"性   别"},
    {"Combo12", K::Combo, "xpframe1(3)", 1920, 1253, 1815, kListH, nullptr, 2, "lblinfo(23)",
     into<&Dating::gender>},
    {"lblinfo(22)", K::Label, "xpframe1(3)", 360, 1920, kLabelW, kLabelH, u"省   份"},
    {"Combo11", K::Combo, "xpframe1(3)", 1920, 1897, 1815, kListH, nullptr, 3, "lblinfo(22)",
     into<&Dating::province>},
    {"Command13(0)", K::Button, "xpframe1(3)", 4200, 1216, kButtonW, kButtonH, u"搜索>>", 4,
     nullptr, into<&Dating::search>},
    {"Command14(0)", K::Button, "xpframe1(3)", 4200, 1860, kButtonW, kButtonH, u"重置", 5, nullptr,
     into<&Dating::reset>},
    {"xpframe4", K::GroupBox, "xpframe1(3)", 360, 2400, 5295, 1335, u"快速通道", -1, nullptr,
     into<&Dating::linksBox>},
    {"xpcmdbutton1", K::Button, "xpframe4", 120, 360, 1575, 375, u"最新加入成员", 6, nullptr,
     intoElement<&Dating::links, 0>},
    {"xpcmdbutton2", K::Button, "xpframe4", 120, 840, 1575, 375, u"最佳情人", 7, nullptr,
     intoElement<&Dating::links, 1>},
    {"xpcmdbutton3", K::Button, "xpframe4", 1860, 360, 1575, 375, u"最新上传照片", 8, nullptr,
     intoElement<&Dating::links, 2>},
    {"xpcmdbutton4", K::Button, "xpframe4", 1860, 840, 1575, 375, u"靓照集", 9, nullptr,
     intoElement<&Dating::links, 3>},
    {"xpcmdbutton5", K::Button, "xpframe4", 3600, 360, 1575, 375, u"最新上传语音", 10, nullptr,
     intoElement<&Dating::links, 4>},
    {"xpcmdbutton6", K::Button, "xpframe4", 3600, 840, 1575, 375, u"亚洲交友中心", 11, nullptr,
     intoElement<&Dating::links, 5>},

    // Page 5, help.
    {"xpframe5", K::GroupBox, "xpframe1(4)", 120, 240, 5175, 2655, u"特别鸣谢", -1, nullptr,
     into<&Help::box>},
    {"Picture1(11)", K::PictureBox, "xpframe5", 120, 240, 4935, 2235, nullptr},
    {"Text10", K::MultiLine, "Picture1(11)", 120, 120, 4695, 2055, nullptr, 0, nullptr,
     into<&Help::text>},
    {"xpcmdbutton8", K::Button, "xpframe1(4)", 5400, 600, 855, 375, u"帮助主题", 1, nullptr,
     into<&Help::topics>},
    {"xpcmdbutton10", K::Button, "xpframe1(4)", 5400, 1125, 855, 375, u"关   于", 2, nullptr,
     into<&Help::about>},
};

} // namespace

// Returns a reference to the namespace-scope table, which lives for the whole program. This is why
// the pointers that `tabStops` returns stay valid.
const std::vector<ControlDefinition> &form1Definition()
{
    return kForm1;
}

// Looks the name up in a map built from the table, matching the name exactly as the table spells
// it.
int pageOf(const QString &name)
{
    // The map is built once, on the first call, and every later call only reads it. C++ makes the
    // initialization of a function-local static run once, even with concurrent first calls.
    static const QHash<QString, int> pages = [] {
        QHash<QString, int> map;
        // Counts Page rows in table order, so "xpframe1(0)" becomes 0 and "xpframe1(4)" becomes 4.
        // This numbering must match `kPages` and the order of `Frame::pages`.
        int page = 0;
        for (const ControlDefinition &d : kForm1) {
            // Table names are plain ASCII, so reading them as Latin-1 gives the same text the
            // window uses.
            const QString control = QLatin1String(d.name);
            // A Page row takes the next number. Any other row inherits its parent's page, if the
            // parent is already in the map. For example, "txt1(1)" goes to "Picture1(0)", then
            // "xpframe1(0)", which is 0. Rows whose parent is not mapped get no entry; these are
            // the canvas, banners, tabs, top buttons, and the pages' own parent "ctlTabs1". A
            // child listed before its container would also get no entry.
            if (d.kind == ControlKind::Page)
                map.insert(control, page++);
            else if (d.parent && map.contains(QLatin1String(d.parent)))
                map.insert(control, map.value(QLatin1String(d.parent)));
        }
        // A page box is no control of its own page.
        for (const ControlDefinition &d : kForm1) {
            // Page rows are removed only after the first loop, because their children needed them
            // in the map. Removing them during the pass would leave every control on a page
            // unmapped. Afterwards, asking for "xpframe1(2)" itself gives -1.
            if (d.kind == ControlKind::Page)
                map.remove(QLatin1String(d.name));
        }
        // Returns the finished map, which holds only controls that sit inside a page.
        return map;
    }();
    // Any name not in the map gives -1. This covers the frame's own controls, the page boxes and
    // names the table does not contain.
    return pages.value(name, -1);
}

// A page outside 0 to 4 matches no row and gives an empty list.
std::vector<const ControlDefinition *> tabStops(int page)
{
    // Collects pointers into the static table, never copies of the rows.
    std::vector<const ControlDefinition *> stops;
    // Visits every row and calls `pageOf` once per row. Each call is a hash lookup after the first
    // call has built the map.
    for (const ControlDefinition &d : kForm1) {
        // The page filter is required as well as `tab >= 0`, because Tab numbers repeat across
        // pages. "txt1(1)" and "Combo1" both have tab 0, but one is on page 0 and the other on
        // page 1.
        if (d.tab >= 0 && pageOf(QLatin1String(d.name)) == page)
            stops.push_back(&d);
    }
    // Orders by Tab position alone. Within each page the table gives distinct numbers, so the
    // result is fully determined. For example, page 2 yields "Combo123" (0), "txt1(9)" (1),
    // "Command11(3)" (2), then "xpcmdbutton7" (3).
    std::sort(
        stops.begin(), stops.end(),
        [](const ControlDefinition *a, const ControlDefinition *b) { return a->tab < b->tab; });
    // The vector is returned by value, but its elements still point into `kForm1`.
    return stops;
}
