#include "app/form1.h"

#include "app/access.h"
#include "app/banner.h"
#include "app/helptexts.h"
#include "app/transport.h"
#include "browser/client/webbrowser.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xptextbox.h"
#include "platform/gbk.h"
#include "platform/olecolor.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "search/searches.h"
#include "search/services.h"
#include "skin/titlebutton.h"
#include "skin/xphelp.h"
#include "skin/xptopbuttons.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

namespace {

using platform::RGB;

// The colour of the pages and of the group boxes on them.
constexpr platform::OLE_COLOR kPageColor = RGB(240, 232, 216);

// Shown in place of sending when code page 936 cannot be written (a Qt built without ICU).
const QString kNoConverterMessage =
    QStringLiteral("缺少 GBK（代码页 936）文字转换器，无法发送查询。请安装带 ICU 的 Qt。");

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

// The window's page that holds a search page.
constexpr int windowPage(search::Page page)
{
    switch (page) {
    case search::Page::Simple:
        return kSimplePage;
    case search::Page::Advanced:
        return kAdvancedPage;
    case search::Page::Status:
        return kStatusPage;
    case search::Page::Dating:
        return kDatingPage;
    }
    return -1;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_ui(this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QPixmap::fromImage(windowPicture(QStringLiteral("icon.png")))));
    setFixedSize(platform::twipsToPixelsX(kForm1Width), platform::twipsToPixelsY(kForm1Height));
    move(platform::twipsToPixelsX(kForm1Left), platform::twipsToPixelsY(kForm1Top));
    // The frame's caption is the window's title.
    m_ui.setupUi();
    m_ui.onPageMade = [this](int page) {
        onPageMade(page);
    };
    connectFrame();
    access::setUp(*this);
    // The banner timer runs from the window's creation.
    m_ui.frame().bannerTimer->start();
    Form_Initialize();
}

Form1::~Form1()
{
    if (m_logo)
        delete m_logo;
}

void Form1::connectFrame()
{
    const FrameControls &frame = m_ui.frame();
    connect(frame.bannerTimer, &QTimer::timeout, this, &Form1::onBannerStep);
    for (QLabel *picture : frame.banner)
        banner::onClick(picture, [this] { onBannerClick(); });
    connect(frame.help, &TitleButton::Click, this, &Form1::onTitleBarHelp);
    connect(frame.tabs, &ctlTabs::TabClick, this, &Form1::onPageSwitch);
    connect(frame.close, &TitleButton::Click, this, &Form1::onClose);
    connect(frame.minimize, &TitleButton::Click, this, &Form1::onMinimize);
}

void Form1::connectPage(int page)
{
    // Every text field: the number fields refuse other characters.
    for (const search::PageField &field : search::pageFields()) {
        if (field.kind != search::FieldKind::Text && field.kind != search::FieldKind::Number)
            continue;
        if (windowPage(field.page) != page)
            continue;
        QWidget *edit = fieldControl(field.field);
        m_keyPress.insert(edit, field.field);
        edit->installEventFilter(this);
    }
    const auto onClick = [this](xpcmdbutton *button, auto handler) {
        connect(button, &xpcmdbutton::Click, this, handler);
    };
    switch (page) {
    case kSimplePage: {
        const SimplePageControls &p = m_ui.simple();
        onClick(p.numberSearch, [this] { onSimpleSearch(search::SimpleSearch::ByNumber); });
        onClick(p.nicknameSearch, [this] { onSimpleSearch(search::SimpleSearch::ByNickname); });
        onClick(p.emailSearch, [this] { onSimpleSearch(search::SimpleSearch::ByEmail); });
        onClick(p.recommended, [this] { onQuickLink(search::Link::PartnerRecommended); });
        break;
    }
    case kAdvancedPage: {
        const AdvancedPageControls &p = m_ui.advanced();
        onClick(p.search, [this] { onAdvancedSearch(); });
        onClick(p.reset, [this] { onAdvancedReset(); });
        break;
    }
    case kStatusPage: {
        const StatusPageControls &p = m_ui.status();
        onClick(p.check, [this] { onStatusCheck(); });
        onClick(p.reset, [this] { onStatusReset(); });
        connect(p.result, &browser::WebBrowser::ProgressChange, this, &Form1::onStatusProgress);
        connect(p.result, &browser::WebBrowser::DocumentComplete, this, &Form1::onStatusComplete);
        connect(p.result, &browser::WebBrowser::NavigateError, this, &Form1::onStatusError);
        break;
    }
    case kDatingPage: {
        const DatingPageControls &p = m_ui.dating();
        onClick(p.search, [this] { onDatingSearch(); });
        onClick(p.reset, [this] { onDatingReset(); });
        // The quick links, in the order of the page's buttons.
        constexpr std::array<search::Link, 6> links = {
            search::Link::NewMembers, search::Link::BestLovers, search::Link::NewPhotos,
            search::Link::Beauties,   search::Link::NewVoices,  search::Link::Partner};
        for (size_t i = 0; i < links.size(); ++i)
            onClick(p.links[i], [this, link = links[i]] { onQuickLink(link); });
        break;
    }
    case kHelpPage: {
        const HelpPageControls &p = m_ui.help();
        onClick(p.topics, [this] { onHelpTopics(); });
        onClick(p.about, [this] { onAbout(); });
        break;
    }
    }
}

QWidget *Form1::fieldControl(search::Field field)
{
    using F = search::Field;
    switch (field) {
    case F::QqNumber:
        return m_ui.simple().number;
    case F::Nickname:
        return m_ui.simple().nickname;
    case F::Email:
        return m_ui.simple().email;
    case F::Region:
        return m_ui.advanced().region;
    case F::Education:
        return m_ui.advanced().education;
    case F::Gender:
        return m_ui.advanced().gender;
    case F::AgeBand:
        return m_ui.advanced().ageBand;
    case F::Vocation:
        return m_ui.advanced().vocation;
    case F::StarSign:
        return m_ui.advanced().starSign;
    case F::BloodType:
        return m_ui.advanced().bloodType;
    case F::Zodiac:
        return m_ui.advanced().zodiac;
    case F::Marital:
        return m_ui.advanced().marital;
    case F::Employment:
        return m_ui.advanced().employment;
    case F::Address:
        return m_ui.advanced().address;
    case F::AdvancedEmail:
        return m_ui.advanced().email;
    case F::AdvancedNickname:
        return m_ui.advanced().nickname;
    case F::Postcode:
        return m_ui.advanced().postcode;
    case F::College:
        return m_ui.advanced().college;
    case F::StatusSite:
        return m_ui.status().sites;
    case F::StatusNumber:
        return m_ui.status().number;
    case F::Province:
        return m_ui.dating().province;
    case F::GenderSought:
        return m_ui.dating().gender;
    case F::AgeFrom:
        return m_ui.dating().ageFrom;
    case F::AgeTo:
        return m_ui.dating().ageTo;
    }
    return nullptr;
}

void Form1::onPageMade(int page)
{
    connectPage(page);
    access::setUpPage(m_ui, *this, page);
    if (m_loaded)
        loadPage(page);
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
    m_ui.frame().tabs->setSelectedTab(2);
    m_bannerState = 0;
    for (int page = 0; page < kPages; ++page) {
        if (m_ui.isPageMade(page))
            loadPage(page);
    }
    for (xpgroupbox *page : m_ui.frame().pages)
        page->setBackColor(platform::OleTranslateColor(kPageColor));
    m_ui.frame().tabs->setTabColorActive(platform::OleTranslateColor(RGB(240, 236, 216)));
}

void Form1::loadPage(int page)
{
    if (m_pageLoaded[size_t(page)])
        return;
    m_pageLoaded[size_t(page)] = true;
    const auto onPage = [page](search::Field field) {
        return windowPage(search::pageField(field).page) == page;
    };
    if (page == kStatusPage)
        m_ui.status().sites->setCurrentIndex(0);
    for (const search::Field field : search::fillOrder()) {
        if (!onPage(field))
            continue;
        auto *list = static_cast<QComboBox *>(fieldControl(field));
        list->addItems(search::choiceList(field)->texts());
        list->setCurrentIndex(0);
    }

    // The text fields, framed in the order of the window's pages, each in the picture box that
    // holds it; the help text box too, which makes it editable.
    const QColor containerColor = platform::OleTranslateColor(RGB(240, 232, 224));
    for (const search::PageField &field : search::pageFields()) {
        if (field.kind != search::FieldKind::Text && field.kind != search::FieldKind::Number)
            continue;
        if (!onPage(field.field))
            continue;
        auto *edit = static_cast<QLineEdit *>(fieldControl(field.field));
        DrawTextBoxFrame(edit, qobject_cast<platform::PictureBox *>(edit->parentWidget()),
                         containerColor, 0);
    }
    if (page == kHelpPage) {
        platform::MultiLineTextBox *text = m_ui.help().text;
        DrawTextBoxFrame(text, qobject_cast<platform::PictureBox *>(text->parentWidget()),
                         containerColor, 0);
    }

    if (page == kStatusPage) {
        m_ui.status().noteBox->setBackColor(platform::OleTranslateColor(kPageColor));
        m_ui.status().resultBox->setBackColor(platform::OleTranslateColor(kPageColor));
    } else if (page == kDatingPage) {
        m_ui.dating().linksBox->setBackColor(platform::OleTranslateColor(kPageColor));
    } else if (page == kHelpPage) {
        m_ui.help().box->setBackColor(platform::OleTranslateColor(kPageColor));
        m_ui.help().text->setText(helptexts::specialThanksText());
    }
}

void Form1::onPageSwitch()
{
    const FrameControls &frame = m_ui.frame();
    const int selected = frame.tabs->SelectedTab();
    if (selected < 1 || selected > int(kPageSwitch.size()))
        return;
    const PageSwitch &s = kPageSwitch[selected - 1];
    if (s.moved >= 0) {
        xpgroupbox *page = frame.pages[size_t(s.moved)];
        page->move(frame.pages[0]->x(), page->y());
        page->move(page->x(), frame.pages[0]->y());
    }
    m_ui.ensurePage(s.shown);
    if (s.shownFirst)
        frame.pages[size_t(s.shown)]->setVisible(true);
    for (int hidden : s.hidden)
        frame.pages[size_t(hidden)]->setVisible(false);
    if (!s.shownFirst)
        frame.pages[size_t(s.shown)]->setVisible(true);
}

search::PageValues Form1::readPage(search::Page page)
{
    search::PageValues values;
    for (const search::PageField *field : search::fieldsOf(page)) {
        QWidget *w = fieldControl(field->field);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            values.insert(field->field, edit->text());
        else if (auto *list = qobject_cast<QComboBox *>(w))
            values.insert(field->field, list->currentText());
    }
    return values;
}

void Form1::resetPage(search::Page page)
{
    for (const search::PageField *field : search::fieldsOf(page)) {
        QWidget *w = fieldControl(field->field);
        switch (field->reset) {
        case search::Reset::Kept:
            break;
        case search::Reset::FirstEntry:
            static_cast<QComboBox *>(w)->setCurrentIndex(0);
            break;
        case search::Reset::Empty:
            static_cast<QLineEdit *>(w)->setText(QString());
            break;
        }
    }
}

void Form1::submit(const search::SearchOutcome &outcome)
{
    if (!outcome.message.isEmpty()) {
        platform::MsgBox(this, outcome.message, platform::kPromptCaption);
        return;
    }
    if (outcome.request && requestsCanBeEncoded())
        transport::PostRequest(outcome.request->url, outcome.request->names,
                               outcome.request->values);
}

bool Form1::requestsCanBeEncoded()
{
    // Requests are sent in code page 936: without its converter they would carry other
    // bytes, so nothing is sent. Looked at on the first request, not at start: the rest of the
    // window works without it, and opening the converter costs memory that a start that
    // never searches does not need.
    if (platform::gbkAvailable())
        return true;
    platform::MsgBox(this, kNoConverterMessage, platform::kPromptCaption);
    return false;
}

void Form1::onSimpleSearch(search::SimpleSearch which)
{
    submit(search::simpleSearch(which, readPage(search::Page::Simple)));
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
    const StatusPageControls &page = m_ui.status();
    const QString number = page.number->text();
    if (number.isEmpty()) {
        platform::MsgBox(this, search::kEmptyNumberMessage, platform::kPromptCaption);
        return;
    }
    if (!requestsCanBeEncoded())
        return;
    // A site list holding typed text has no entry selected: no address can be built, and the
    // area says so at once instead of loading anything. The label goes back to its empty start
    // text, as after any page that could not be shown.
    QComboBox *sites = page.sites;
    const int site =
        sites->currentText() == sites->itemText(sites->currentIndex()) ? sites->currentIndex() : -1;
    browser::WebBrowser *area = page.result;
    const std::optional<QString> address = search::statusAddress(site, number);
    if (!address) {
        area->showNote(search::kNoSiteNote);
        page.progress->clear();
        return;
    }
    m_statusUrl = *address;
    area->Navigate(m_statusUrl);
}

void Form1::onStatusReset()
{
    resetPage(search::Page::Status);
}

void Form1::onQuickLink(search::Link link)
{
    platform::ShellOpen(this, search::linkAddress(link));
}

void Form1::onStatusProgress(int progress, int progressMax)
{
    if (progress != progressMax)
        m_ui.status().progress->setText(QStringLiteral("查询中..."));
}

void Form1::onStatusComplete()
{
    m_ui.status().progress->setText(QStringLiteral("完成"));
}

// The page could not be shown and the area says why: the label goes back to its empty start
// text, which claims neither a load under way nor one that succeeded.
void Form1::onStatusError()
{
    m_ui.status().progress->clear();
}

void Form1::onBannerStep()
{
    const FrameControls &frame = m_ui.frame();
    const QList<QWidget *> pictures(frame.banner.begin(), frame.banner.end());
    if (const int shown = banner::pictureShownAt(m_bannerState); shown >= 0)
        m_ui.loadBannerPicture(shown);
    banner::Tick(m_bannerState, pictures, *frame.bannerTimer);
}

void Form1::onBannerClick()
{
    platform::ShellOpen(this, search::services().sponsorUrl);
}

void Form1::onHelpTopics()
{
    const HelpPageControls &page = m_ui.help();
    page.box->setCaption(helptexts::kHelpTopicsCaption);
    platform::MultiLineTextBox *text = page.text;
    text->setText(helptexts::helpTopicsStart());
    text->setText(text->Text() + helptexts::helpTopicsRest());
}

void Form1::onAbout()
{
    const HelpPageControls &page = m_ui.help();
    page.box->setCaption(helptexts::kAboutCaption);
    page.text->setText(helptexts::aboutText());
}

void Form1::onTitleBarHelp()
{
    m_ui.frame().tabs->setSelectedTab(5);
    onHelpTopics();
}

void Form1::onClose()
{
    // Ends the program at once; nothing is saved.
    QApplication::exit(0);
}

void Form1::onMinimize()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void Form1::txt1_KeyPress(search::Field field, QString &keyAscii)
{
    for (const QChar ch : std::as_const(keyAscii)) {
        if (!search::keyAllowed(field, ch)) {
            keyAscii.clear();
            return;
        }
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // The key press of a text box: a character key may be cancelled before it reaches the
    // field. Keys without a character are never filtered.
    const auto keyPress = m_keyPress.constFind(watched);
    if (keyPress == m_keyPress.constEnd())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QString keyAscii = key->text();
        // Tab moves the focus and Delete edits: neither is a character key.
        if (keyAscii.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        txt1_KeyPress(*keyPress, keyAscii);
        return keyAscii.isEmpty();
    }
    if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        QString keyAscii = im->commitString();
        if (keyAscii.isEmpty())
            return false;
        txt1_KeyPress(*keyPress, keyAscii);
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
