#include "form1.h"

#include "access.h"
#include "banner.h"
#include "ctlTabs.h"
#include "designsettings.h"
#include "fonts.h"
#include "frmlogo.h"
#include "gbk.h"
#include "helptexts.h"
#include "olecolor.h"
#include "picturebox.h"
#include "pictures.h"
#include "seams.h"
#include "searches.h"
#include "services.h"
#include "textbox.h"
#include "transport.h"
#include "twips.h"
#include "webbrowser.h"
#include "windowdefinition.h"
#include "xp_canvas.h"
#include "xpcmdbutton.h"
#include "xpgroupbox.h"
#include "xphelp.h"
#include "xptextbox.h"
#include "xptopbuttons.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <climits>

namespace {

using platform::RGB;

constexpr platform::OLE_COLOR kLabelTextColor = RGB(0, 0, 192);
constexpr platform::OLE_COLOR kListBackColor = RGB(255, 224, 192);
constexpr platform::OLE_COLOR kHelpTextColor = RGB(64, 0, 0);

// Shown in place of sending when code page 936 cannot be written (a Qt built without ICU).
const QString kNoConverterMessage =
    QStringLiteral("缺少 GBK（代码页 936）文字转换器，无法发送查询。请安装带 ICU 的 Qt。");

// Arrays of the window definition: "txt1(7)" is element 7 of "txt1".
QString element(const char *array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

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

// What a page switch does for one SelectedTab: the page moved to page 1's place (or -1), the
// page shown, and the pages hidden, in order. Page 1 is shown before the others are hidden,
// every other page after.
struct PageSwitch
{
    int moved;
    int shown;
    bool shownFirst;
    std::array<int, 4> hidden;
};

constexpr std::array<PageSwitch, 5> kPageSwitch = {{
    {-1, 0, true, {1, 4, 2, 3}},
    {1, 1, false, {0, 2, 4, 3}},
    {2, 2, false, {0, 1, 3, 4}},
    {3, 3, false, {0, 1, 2, 4}},
    {4, 4, false, {0, 1, 2, 3}},
}};

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Form1"));
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    setWindowTitle(QStringLiteral("Pelvarin   V1.3"));
    setWindowIcon(QIcon(QPixmap::fromImage(windowPicture(QStringLiteral("icon.png")))));
    setFixedSize(platform::twipsToPixelsX(kForm1Width), platform::twipsToPixelsY(kForm1Height));
    move(platform::twipsToPixelsX(kForm1Left), platform::twipsToPixelsY(kForm1Top));
    buildControls();
    connectHandlers();
    access::setUp(*this);
    // The banner timer runs from the window's creation. A coarse timer may fire up to 5 % of
    // its interval early or late, 200 ms on the 4000 ms step: the steps keep their lengths.
    m_timer1->setTimerType(Qt::PreciseTimer);
    m_timer1->setInterval(1000);
    m_timer1->start();
    Form_Initialize();
}

Form1::~Form1()
{
    if (m_logo)
        delete m_logo;
}

QWidget *Form1::createControl(const ControlDefinition &d)
{
    QWidget *parent = d.parent ? m_controls.value(QLatin1String(d.parent)) : this;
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
    case ControlKind::Tabs: {
        m_ctlTabs1 = new ctlTabs(parent);
        w = m_ctlTabs1;
        break;
    }
    case ControlKind::HelpButton:
        m_xphelp1 = new xphelp(parent);
        w = m_xphelp1;
        break;
    case ControlKind::TopButton: {
        auto *button = new xptopbuttons(parent);
        w = button;
        break;
    }
    case ControlKind::Page:
    case ControlKind::GroupBox: {
        auto *box = new xpgroupbox(parent);
        box->setFont(platform::makeFontRef(platform::StdFont(platform::kSongTi, 9)));
        box->setCaption(caption);
        w = box;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(caption, parent);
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
        box->setBackColor(platform::SysColor::WindowBackground);
        w = box;
        break;
    }
    case ControlKind::TextBox: {
        auto *edit = new QLineEdit(caption, parent);
        edit->setFrame(false);
        edit->setFont(platform::makeFont(platform::kSongTi, 12));
        edit->setMaxLength(INT_MAX); // no limit, as the window's text boxes have
        edit->installEventFilter(this);
        w = edit;
        break;
    }
    case ControlKind::MultiLine: {
        m_text10 = new platform::MultiLineTextBox(parent);
        m_text10->setFont(platform::makeFont(platform::kSongTi, 12));
        m_text10->setLocked(true);
        setTextColor(m_text10, kHelpTextColor);
        w = m_text10;
        break;
    }
    case ControlKind::Combo: {
        auto *list = new QComboBox(parent);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        // What is typed stays as typed: no completion from the entries, and Enter picks an
        // entry only when the text equals it exactly.
        list->setCompleter(nullptr);
        list->setFont(platform::makeFont(platform::kSongTi, 9));
        setBaseColor(list, kListBackColor);
        w = list;
        break;
    }
    case ControlKind::Button: {
        auto *button = new xpcmdbutton(parent);
        button->setFont(platform::makeFontRef(platform::StdFont(platform::kSongTi, 9)));
        button->setCaption(caption);
        w = button;
        break;
    }
    case ControlKind::Browser:
        m_webBrowser1 = new platform::WebBrowser(parent);
        w = m_webBrowser1;
        break;
    }
    w->setObjectName(QLatin1String(d.name));
    w->setGeometry(platform::twipsToPixels(d.left, d.top, d.width, d.height));
    m_controls.insert(QLatin1String(d.name), w);
    return w;
}

void Form1::buildControls()
{
    for (const ControlDefinition &d : form1Definition()) {
        if (pageOf(QLatin1String(d.name)) < 0)
            createControl(d);
    }

    m_xptopbuttons1 = control<xptopbuttons>(QStringLiteral("xptopbuttons1"));
    m_xptopbuttons3 = control<xptopbuttons>(QStringLiteral("xptopbuttons3"));
    m_xptopbuttons1->setValue(0);
    m_xptopbuttons3->setValue(2);
    Image1(5)->hide();
    Image1(6)->hide();
    for (int i = 0; i < banner::kPictures; ++i) {
        Image1(i)->setPixmap(QPixmap::fromImage(
            platform::PictureForScreen(banner::picture(i), devicePixelRatioF())));
        Image1(i)->setCursor(banner::pointer());
    }

    m_ctlTabs1->ReadProperties(ctlTabs1DesignSettings());
}

void Form1::connectHandlers()
{
    connect(m_timer1, &QTimer::timeout, this, &Form1::onBannerStep);
    for (int i = 0; i < banner::kPictures; ++i)
        banner::onClick(Image1(i), [this] { onBannerClick(); });
    connect(m_xphelp1, &xphelp::Click, this, &Form1::onTitleBarHelp);
    connect(m_ctlTabs1, &ctlTabs::TabClick, this, &Form1::onPageSwitch);
    connect(m_xptopbuttons1, &xptopbuttons::Click, this, [] {
        // Ends the program at once; nothing is saved.
        QApplication::exit(0);
    });
    connect(m_xptopbuttons3, &xptopbuttons::Click, this,
            [this] { setWindowState(windowState() | Qt::WindowMinimized); });
}

void Form1::connectPage(int page)
{
    static const char *const simpleButtons[] = {"Command6(0)", "Command7(1)", "Command8(2)"};
    for (int i = 0; i < 3; ++i) {
        if (onPage(page, QLatin1String(simpleButtons[i])))
            connect(button(QLatin1String(simpleButtons[i])), &xpcmdbutton::Click, this,
                    [this, i] { onSimpleSearch(i); });
    }
    // The buttons whose Click has a handler of its own.
    static const std::pair<const char *, void (Form1::*)()> clickHandlers[] = {
        {"Command10(5)", &Form1::onAdvancedSearch}, // advanced page
        {"Command9", &Form1::onAdvancedReset},
        {"Command13(0)", &Form1::onDatingSearch}, // dating page
        {"Command14(0)", &Form1::onDatingReset},
        {"Command11(3)", &Form1::onStatusCheck}, // online check page
        {"xpcmdbutton7", &Form1::onStatusReset},
        {"xpcmdbutton8", &Form1::onHelpTopics}, // help page
        {"xpcmdbutton10", &Form1::onAbout},
    };
    for (const auto &[name, handler] : clickHandlers) {
        if (onPage(page, QLatin1String(name)))
            connect(button(QLatin1String(name)), &xpcmdbutton::Click, this, handler);
    }
    for (const QString &name : search::linkButtons()) {
        if (onPage(page, name))
            connect(button(name), &xpcmdbutton::Click, this, [this, name] { onQuickLink(name); });
    }
    if (onPage(page, QStringLiteral("WebBrowser1"))) {
        connect(m_webBrowser1, &platform::WebBrowser::ProgressChange, this,
                &Form1::onStatusProgress);
        connect(m_webBrowser1, &platform::WebBrowser::DocumentComplete, this,
                &Form1::onStatusComplete);
        connect(m_webBrowser1, &platform::WebBrowser::NavigateError, this, &Form1::onStatusError);
    }
}

void Form1::Form_Initialize()
{
    m_logo = new frmlogo([this] { Show(); });
    m_logo->Show();
}

void Form1::Show()
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    show();
}

void Form1::Form_Load()
{
    if (m_logo)
        m_logo->Unload();
    // Shows the designed page, which makes its controls and loads them.
    m_ctlTabs1->setSelectedTab(2);
    m_bannerState = 0;
    for (int page = 0; page < kPages; ++page) {
        if (m_pageMade[size_t(page)])
            loadPage(page);
    }
    constexpr platform::OLE_COLOR frameColor = RGB(240, 232, 216);
    for (int i = 0; i < kPages; ++i)
        xpframe1(i)->setBackColor(frameColor);
    m_ctlTabs1->setTabColorActive(RGB(240, 236, 216));
}

void Form1::loadPage(int page)
{
    if (m_pageLoaded[size_t(page)])
        return;
    m_pageLoaded[size_t(page)] = true;
    if (onPage(page, QStringLiteral("Combo123")))
        combo(QStringLiteral("Combo123"))->setCurrentIndex(0);
    for (const QString &name : search::fillOrder()) {
        if (!onPage(page, name))
            continue;
        QComboBox *list = combo(name);
        list->addItems(search::choiceList(name)->texts());
        list->setCurrentIndex(0);
    }

    // The text fields, framed in the order of the window's pages, each in the picture box that
    // holds it; the help text box too, which makes it editable.
    constexpr platform::OLE_COLOR containerColor = RGB(240, 232, 224);
    for (const search::PageField &field : search::pageFields()) {
        if (field.kind != search::FieldKind::Text && field.kind != search::FieldKind::Number)
            continue;
        if (!onPage(page, QLatin1String(field.control)))
            continue;
        auto *edit = control<QLineEdit>(QLatin1String(field.control));
        DrawTextBoxFrame(edit, qobject_cast<platform::PictureBox *>(edit->parentWidget()),
                         containerColor, 0);
    }
    if (onPage(page, QStringLiteral("Text10")))
        DrawTextBoxFrame(m_text10, Picture1(11), containerColor, 0);

    constexpr platform::OLE_COLOR frameColor = RGB(240, 232, 216);
    for (const char *name : {"xpframe4", "xpframe2", "xpframe3", "xpframe5"}) {
        if (onPage(page, QLatin1String(name)))
            control<xpgroupbox>(QLatin1String(name))->setBackColor(frameColor);
    }
    if (onPage(page, QStringLiteral("Text10")))
        m_text10->setText(helptexts::specialThanksText());
}

void Form1::makePage(int page)
{
    if (m_pageMade[size_t(page)])
        return;
    m_pageMade[size_t(page)] = true;
    for (const ControlDefinition &d : form1Definition()) {
        if (onPage(page, QLatin1String(d.name)))
            createControl(d)->show();
    }
    if (onPage(page, QStringLiteral("Combo123")))
        combo(QStringLiteral("Combo123"))
            ->addItems({QStringLiteral("网站一"), QStringLiteral("网站二")});
    connectPage(page);
    // Tab reaches the page's stops after those of the nearest page before it that is made.
    QWidget *after = m_ctlTabs1;
    for (int before = page - 1; before >= 0; --before) {
        const QStringList stops = access::tabStops(before);
        if (m_pageMade[size_t(before)] && !stops.isEmpty()) {
            after = m_controls.value(stops.constLast());
            break;
        }
    }
    access::setUpPage(*this, page, after);
    if (m_loaded)
        loadPage(page);
}

int Form1::pageOf(const QString &name)
{
    // Each control of the definition with the page it lies on, found through its containers.
    static const QHash<QString, int> pages = [] {
        QHash<QString, int> map;
        for (const ControlDefinition &d : form1Definition()) {
            int page = -1;
            if (d.parent) {
                const QString parent = QLatin1String(d.parent);
                for (int i = 0; i < kPages; ++i) {
                    if (parent == element("xpframe1", i))
                        page = i;
                }
                if (page < 0)
                    page = map.value(parent, -1);
            }
            map.insert(QLatin1String(d.name), page);
        }
        return map;
    }();
    return pages.value(name, -1);
}

bool Form1::onPage(int page, const QString &name)
{
    return pageOf(name) == page;
}

xpgroupbox *Form1::xpframe1(int index) const
{
    return control<xpgroupbox>(element("xpframe1", index));
}

QLineEdit *Form1::txt1(int index) const
{
    return control<QLineEdit>(element("txt1", index));
}

platform::PictureBox *Form1::Picture1(int index) const
{
    return control<platform::PictureBox>(element("Picture1", index));
}

QLabel *Form1::lblinfo(int index) const
{
    return control<QLabel>(element("lblinfo", index));
}

QLabel *Form1::Image1(int index) const
{
    return control<QLabel>(element("Image1", index));
}

platform::MultiLineTextBox *Form1::Text10() const
{
    return control<platform::MultiLineTextBox>(QStringLiteral("Text10"));
}

QWidget *Form1::control(const QString &name) const
{
    if (QWidget *w = m_controls.value(name))
        return w;
    // A control of a page not shown yet is made with its page when first asked for.
    const int page = pageOf(name);
    if (page < 0 || m_pageMade[size_t(page)])
        return nullptr;
    const_cast<Form1 *>(this)->makePage(page);
    return m_controls.value(name);
}

xpcmdbutton *Form1::button(const QString &name) const
{
    return control<xpcmdbutton>(name);
}

QComboBox *Form1::combo(const QString &name) const
{
    return control<QComboBox>(name);
}

void Form1::onPageSwitch()
{
    const int selected = m_ctlTabs1->SelectedTab();
    if (selected < 1 || selected > int(kPageSwitch.size()))
        return;
    const PageSwitch &s = kPageSwitch[selected - 1];
    if (s.moved >= 0) {
        xpgroupbox *page = xpframe1(s.moved);
        page->move(xpframe1(0)->x(), page->y());
        page->move(page->x(), xpframe1(0)->y());
    }
    makePage(s.shown);
    if (s.shownFirst)
        xpframe1(s.shown)->setVisible(true);
    for (int hidden : s.hidden)
        xpframe1(hidden)->setVisible(false);
    if (!s.shownFirst)
        xpframe1(s.shown)->setVisible(true);
}

QString Form1::textOf(const QString &name) const
{
    QWidget *w = control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    return {};
}

search::PageValues Form1::readPage(search::Page page) const
{
    search::PageValues values;
    for (const search::PageField *field : search::fieldsOf(page)) {
        const QString name = QLatin1String(field->control);
        values.insert(name, textOf(name));
    }
    return values;
}

void Form1::resetPage(search::Page page)
{
    for (const search::PageField *field : search::fieldsOf(page)) {
        const QString name = QLatin1String(field->control);
        switch (field->reset) {
        case search::Reset::Kept:
            break;
        case search::Reset::FirstEntry:
            combo(name)->setCurrentIndex(0);
            break;
        case search::Reset::Empty:
            control<QLineEdit>(name)->setText(QString());
            break;
        }
    }
}

void Form1::submit(const search::SearchOutcome &outcome)
{
    if (!outcome.message.isEmpty()) {
        platform::MsgBox(this, outcome.message, search::kPromptCaption);
        return;
    }
    if (outcome.request && requestsCanBeEncoded())
        search::PostRequest(outcome.request->url, outcome.request->names, outcome.request->values);
}

bool Form1::requestsCanBeEncoded()
{
    // Requests are sent in code page 936: without its converter they would carry other
    // bytes, so nothing is sent. Looked at on the first request, not at start: the rest of the
    // window works without it, and opening the converter costs memory that a start that
    // never searches does not need.
    if (platform::gbkAvailable())
        return true;
    platform::MsgBox(this, kNoConverterMessage, search::kPromptCaption);
    return false;
}

void Form1::onSimpleSearch(int search)
{
    submit(search::simpleSearch(search, readPage(search::Page::Simple)));
}

void Form1::onAdvancedSearch()
{
    submit(search::advancedSearch(readPage(search::Page::Advanced), m_rememberedCodes));
}

void Form1::onAdvancedReset()
{
    resetPage(search::Page::Advanced);
}

void Form1::onDatingSearch()
{
    submit(search::datingSearch(readPage(search::Page::Dating), m_rememberedCodes));
}

void Form1::onDatingReset()
{
    resetPage(search::Page::Dating);
}

void Form1::onStatusCheck()
{
    const QString number = txt1(9)->text();
    if (number.isEmpty()) {
        platform::MsgBox(this, search::kEmptyNumberMessage, search::kPromptCaption);
        return;
    }
    if (!requestsCanBeEncoded())
        return;
    // A site list holding typed text has no entry selected: the last address is loaded again.
    QComboBox *sites = combo(QStringLiteral("Combo123"));
    const int site =
        sites->currentText() == sites->itemText(sites->currentIndex()) ? sites->currentIndex() : -1;
    if (const std::optional<QString> address = search::statusAddress(site, number))
        m_statusUrl = *address;
    control<platform::WebBrowser>(QStringLiteral("WebBrowser1"))->Navigate(m_statusUrl);
}

void Form1::onStatusReset()
{
    resetPage(search::Page::Status);
}

void Form1::onQuickLink(const QString &name)
{
    platform::ShellOpen(this, search::linkAddress(name));
}

void Form1::onStatusProgress(int Progress, int ProgressMax)
{
    if (Progress != ProgressMax)
        lblinfo(21)->setText(QStringLiteral("查询中..."));
}

void Form1::onStatusComplete()
{
    lblinfo(21)->setText(QStringLiteral("完成"));
}

// The page could not be shown and the area says why: the label goes back to its empty start
// text, which claims neither a load under way nor one that succeeded.
void Form1::onStatusError()
{
    lblinfo(21)->clear();
}

void Form1::onBannerStep()
{
    QList<QWidget *> pictures;
    for (int i = 0; i < banner::kPictures; ++i)
        pictures << Image1(i);
    banner::Tick(m_bannerState, pictures, *m_timer1);
}

void Form1::onBannerClick()
{
    platform::ShellOpen(this, search::services().sponsorUrl);
}

void Form1::onHelpTopics()
{
    control<xpgroupbox>(QStringLiteral("xpframe5"))->setCaption(helptexts::kHelpTopicsCaption);
    platform::MultiLineTextBox *text = Text10();
    text->setText(helptexts::helpTopicsStart());
    text->setText(text->Text() + helptexts::helpTopicsRest());
}

void Form1::onAbout()
{
    control<xpgroupbox>(QStringLiteral("xpframe5"))->setCaption(helptexts::kAboutCaption);
    Text10()->setText(helptexts::aboutText());
}

void Form1::onTitleBarHelp()
{
    m_ctlTabs1->setSelectedTab(5);
    onHelpTopics();
}

void Form1::txt1_KeyPress(int index, QString &keyAscii)
{
    for (const QChar ch : std::as_const(keyAscii)) {
        if (!search::keyAllowed(index, ch)) {
            keyAscii.clear();
            return;
        }
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // The key press of the txt1 array: a character key may be cancelled before it reaches
    // the field. Keys without a character are never filtered.
    const QString name = watched->objectName();
    if (!name.startsWith(QLatin1String("txt1(")))
        return QWidget::eventFilter(watched, event);
    const int index = name.mid(5, name.size() - 6).toInt();
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QString keyAscii = key->text();
        // Tab moves the focus and Delete edits: neither is a character key.
        if (keyAscii.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        txt1_KeyPress(index, keyAscii);
        return keyAscii.isEmpty();
    }
    if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        QString keyAscii = im->commitString();
        if (keyAscii.isEmpty())
            return false;
        txt1_KeyPress(index, keyAscii);
        if (!keyAscii.isEmpty())
            return false;
        // The refused commit takes the text being composed with it, which would otherwise
        // stay drawn in the field: an event with neither commit nor composition clears it.
        QInputMethodEvent clear;
        QCoreApplication::sendEvent(watched, &clear);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
