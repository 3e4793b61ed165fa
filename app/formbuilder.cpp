#include "app/formbuilder.h"

#include "app/banner.h"
#include "app/designsettings.h"
#include "browser/client/webbrowser.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/olecolor.h"
#include "platform/picturebox.h"
#include "platform/pictures.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "search/searches.h"
#include "skin/xp_canvas.h"
#include "skin/xphelp.h"
#include "skin/xptopbuttons.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <climits>

namespace {

using platform::RGB;

constexpr platform::OLE_COLOR kLabelTextColor = RGB(0, 0, 192);
constexpr platform::OLE_COLOR kListBackColor = RGB(255, 224, 192);
constexpr platform::OLE_COLOR kHelpTextColor = RGB(64, 0, 0);

void setTextColor(QWidget *w, platform::OLE_COLOR color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, platform::OleTranslateColor(color));
    pal.setColor(QPalette::Text, platform::OleTranslateColor(color));
    w->setPalette(pal);
}

void setBaseColor(QWidget *w, platform::OLE_COLOR color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, platform::OleTranslateColor(color));
    pal.setColor(QPalette::Button, platform::OleTranslateColor(color));
    w->setPalette(pal);
}

} // namespace

FormBuilder::FormBuilder(QWidget *window)
    : m_window(window)
    , m_noCompletion(new QCompleter(window))
{
    m_face.bannerTimer = new QTimer(window);
    m_face.bannerTimer->setObjectName(QStringLiteral("Timer1"));
}

void FormBuilder::setupUi()
{
    for (const ControlDefinition &d : form1Definition()) {
        if (pageOf(QLatin1String(d.name)) < 0)
            create(d);
    }

    m_face.close->setValue(0);
    m_face.minimize->setValue(2);
    m_face.banner[5]->hide();
    m_face.banner[6]->hide();
    const QCursor pointer = banner::pointer();
    for (QLabel *picture : m_face.banner)
        picture->setCursor(pointer);
    // Only the picture on top is seen before the first tick; each other one is loaded when the
    // banner first shows it.
    loadBannerPicture(banner::kOnTopAtStart);

    m_face.tabs->ReadProperties(ctlTabs1DesignSettings());

    // A coarse timer may fire up to 5 % of its interval early or late, 200 ms on the banner's
    // 4000 ms step: the steps keep their lengths.
    m_face.bannerTimer->setTimerType(Qt::PreciseTimer);
    m_face.bannerTimer->setInterval(1000);
}

QWidget *FormBuilder::create(const ControlDefinition &d)
{
    QWidget *parent = d.parent ? m_controls.value(QLatin1String(d.parent)) : m_window;
    Q_ASSERT(parent);
    const QString caption = d.caption ? QString::fromUtf16(d.caption) : QString();
    QWidget *w = nullptr;
    switch (d.kind) {
    case ControlKind::Canvas: {
        auto *canvas = new xp_canvas(parent);
        canvas->setCaption(caption);
        canvas->setFixed_Single(true);
        canvas->setIcon(windowPicture(QStringLiteral("icon16.png")));
        w = canvas;
        break;
    }
    case ControlKind::Banner: {
        auto *image = new QLabel(parent);
        image->setCursor(Qt::PointingHandCursor);
        w = image;
        break;
    }
    case ControlKind::Tabs:
        w = new ctlTabs(parent);
        break;
    case ControlKind::HelpButton:
        w = new xphelp(parent);
        break;
    case ControlKind::TopButton: {
        auto *button = new xptopbuttons(parent);
        w = button;
        break;
    }
    case ControlKind::Page:
    case ControlKind::GroupBox: {
        auto *box =
            new xpgroupbox(platform::makeFontRef(platform::StdFont(platform::kSongTi, 9)), parent);
        box->setCaption(caption);
        w = box;
        break;
    }
    case ControlKind::Label: {
        auto *label = new platform::Label(caption, parent);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(platform::makeFont(platform::kSongTi, 9.75));
        setTextColor(label, kLabelTextColor);
        w = label;
        break;
    }
    case ControlKind::PictureBox: {
        auto *box = new platform::PictureBox(parent);
        box->setBackColor(platform::OleTranslateColor(platform::SysColor::WindowBackground));
        // The box draws no text; it carries the font of the text box it holds, which is laid
        // out as it is made, so that the text box is never first laid out in the window's
        // default font, loaded for that alone.
        box->setFont(platform::makeFont(platform::kSongTi, 12));
        w = box;
        break;
    }
    case ControlKind::TextBox: {
        auto *edit = new QLineEdit(caption, parent);
        edit->setFrame(false);
        edit->setFont(platform::makeFont(platform::kSongTi, 12));
        edit->setMaxLength(INT_MAX); // no limit, as the window's text boxes have
        w = edit;
        break;
    }
    case ControlKind::MultiLine: {
        auto *text = new platform::MultiLineTextBox(parent);
        text->setFont(platform::makeFont(platform::kSongTi, 12));
        text->setLocked(true);
        setTextColor(text, kHelpTextColor);
        w = text;
        break;
    }
    case ControlKind::Combo: {
        auto *list = new QComboBox(parent);
        // Editable, and what is typed stays as typed: no completion from the entries, and Enter
        // picks an entry only when the text equals it exactly. A list makes its popup when it is
        // first opened, unless it is made editable with setEditable or given a font, and it
        // gives a line edit without a completer one of its own. So the line edit comes with the
        // builder's stand-in completer, which the list then drops, and the designed font is set
        // only where the page does not give it already.
        auto *edit = new QLineEdit(list);
        edit->setCompleter(m_noCompletion);
        list->setLineEdit(edit);
        list->setCompleter(nullptr);
        list->setInsertPolicy(QComboBox::NoInsert);
        if (const QFont designed = platform::makeFont(platform::kSongTi, 9);
            list->font() != designed)
            list->setFont(designed);
        setBaseColor(list, kListBackColor);
        w = list;
        break;
    }
    case ControlKind::Button: {
        auto *button = new xpcmdbutton(parent);
        button->letFont(platform::makeFontRef(platform::StdFont(platform::kSongTi, 9)));
        button->setCaption(caption);
        w = button;
        break;
    }
    case ControlKind::Browser:
        w = new browser::WebBrowser(parent);
        break;
    }
    w->setObjectName(QLatin1String(d.name));
    w->setGeometry(platform::twipsToPixels(d.left, d.top, d.width, d.height));
    m_controls.insert(QLatin1String(d.name), w);
    if (d.bind) {
        [[maybe_unused]] const bool bound = d.bind(m_face, w);
        Q_ASSERT(bound);
    }
    return w;
}

void FormBuilder::ensurePage(int page)
{
    if (m_pageMade[size_t(page)])
        return;
    m_pageMade[size_t(page)] = true;
    for (const ControlDefinition &d : form1Definition()) {
        if (pageOf(QLatin1String(d.name)) == page)
            create(d)->show();
    }
    // The site list's designed entries.
    if (page == kStatusPage)
        m_face.sites->addItems(search::statusSiteNames());
    if (onPageMade)
        onPageMade(page);
}

QWidget *FormBuilder::control(const QString &name)
{
    if (QWidget *w = m_controls.value(name))
        return w;
    // A control of a page not made yet is made with its page when first asked for.
    const int page = pageOf(name);
    if (page < 0 || m_pageMade[size_t(page)])
        return nullptr;
    ensurePage(page);
    return m_controls.value(name);
}

QWidget *FormBuilder::tabStopBefore(int page)
{
    for (int before = page - 1; before >= 0; --before) {
        const std::vector<const ControlDefinition *> stops = tabStops(before);
        if (m_pageMade[size_t(before)] && !stops.empty())
            return m_controls.value(QLatin1String(stops.back()->name));
    }
    return m_face.tabs;
}

void FormBuilder::loadBannerPicture(int index)
{
    QLabel *image = m_face.banner[size_t(index)];
    if (!image->pixmap().isNull())
        return;
    image->setPixmap(QPixmap::fromImage(
        platform::PictureForScreen(banner::picture(index), m_window->devicePixelRatioF())));
}
