#include "app/form1.h"

#include "app/access.h"
#include "app/banner.h"
#include "app/helptexts.h"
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
#include "search/transport.h"
#include "skin/titlebutton.h"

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

// The controls a row of the handler table stands for: the control of its name, or each
// element of the array of its name ("txt1": "txt1(0)", "txt1(1)" ...).
QStringList controlsOf(const QString &name)
{
    QStringList out;
    for (const ControlDefinition &d : form1Definition()) {
        const QString control = QLatin1String(d.name);
        if (control == name ||
            (control.startsWith(name) && control.at(name.size()) == QLatin1Char('(')))
            out << control;
    }
    return out.isEmpty() ? QStringList{name} : out;
}

} // namespace

const std::vector<Form1::HandlerRow> &Form1::handlerTable()
{
    // Every event the window answers.
    static const std::vector<HandlerRow> table = {
        // The window's frame, banner and tab strip.
        {"Timer1", Event::Timer, &Form1::onBannerStep},
        {"Image1", Event::Click, &Form1::onBannerClick},
        {"xphelp1", Event::Click, &Form1::onTitleBarHelp},
        {"ctlTabs1", Event::TabClick, &Form1::onPageSwitch},
        {"xptopbuttons1", Event::Click, &Form1::onClose},
        {"xptopbuttons3", Event::Click, &Form1::onMinimize},
        // Every text box: the number fields refuse other characters.
        {"txt1", Event::KeyPress, &Form1::txt1_KeyPress},
        // Simple search.
        {"Command6(0)", Event::Click, &Form1::onSimpleSearch},
        {"Command7(1)", Event::Click, &Form1::onSimpleSearch},
        {"Command8(2)", Event::Click, &Form1::onSimpleSearch},
        {"xpcmdbutton11", Event::Click, &Form1::onQuickLink},
        // Advanced search.
        {"Command10(5)", Event::Click, &Form1::onAdvancedSearch},
        {"Command9", Event::Click, &Form1::onAdvancedReset},
        // Online check.
        {"Command11(3)", Event::Click, &Form1::onStatusCheck},
        {"xpcmdbutton7", Event::Click, &Form1::onStatusReset},
        {"WebBrowser1", Event::ProgressChange, &Form1::onStatusProgress},
        {"WebBrowser1", Event::DocumentComplete, &Form1::onStatusComplete},
        {"WebBrowser1", Event::NavigateError, &Form1::onStatusError},
        // Dating search and its quick links.
        {"Command13(0)", Event::Click, &Form1::onDatingSearch},
        {"Command14(0)", Event::Click, &Form1::onDatingReset},
        {"xpcmdbutton1", Event::Click, &Form1::onQuickLink},
        {"xpcmdbutton2", Event::Click, &Form1::onQuickLink},
        {"xpcmdbutton3", Event::Click, &Form1::onQuickLink},
        {"xpcmdbutton4", Event::Click, &Form1::onQuickLink},
        {"xpcmdbutton5", Event::Click, &Form1::onQuickLink},
        {"xpcmdbutton6", Event::Click, &Form1::onQuickLink},
        // Help.
        {"xpcmdbutton8", Event::Click, &Form1::onHelpTopics},
        {"xpcmdbutton10", Event::Click, &Form1::onAbout},
    };
    return table;
}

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
    connectHandlers(-1);
    access::setUp(*this);
    // The banner timer runs from the window's creation.
    m_ui.Timer1()->start();
    Form_Initialize();
}

Form1::~Form1()
{
    if (m_logo)
        delete m_logo;
}

void Form1::connectHandlers(int page)
{
    // Each row of the handler table with each control it stands for, paired once.
    static const std::vector<std::pair<QString, const HandlerRow *>> bindings = [] {
        std::vector<std::pair<QString, const HandlerRow *>> out;
        for (const HandlerRow &row : handlerTable()) {
            for (const QString &control : controlsOf(QLatin1String(row.control)))
                out.emplace_back(control, &row);
        }
        return out;
    }();
    for (const auto &[control, row] : bindings) {
        if (pageOf(control) == page)
            connectHandler(control, *row);
    }
}

void Form1::connectHandler(const QString &control, const HandlerRow &row)
{
    QObject *sender = m_ui.sender(control);
    Q_ASSERT(sender);
    const Handler handler = row.handler;
    const auto run = [this, handler, control](EventArgs args) {
        args.control = control;
        (this->*handler)(args);
    };
    const auto plain = [run] {
        run({});
    };
    switch (row.event) {
    case Event::Click:
        if (auto *button = qobject_cast<xpcmdbutton *>(sender))
            connect(button, &xpcmdbutton::Click, this, plain);
        else if (auto *titleButton = qobject_cast<TitleButton *>(sender))
            connect(titleButton, &TitleButton::Click, this, plain);
        else // a picture of the banner
            banner::onClick(static_cast<QWidget *>(sender), plain);
        break;
    case Event::TabClick:
        connect(static_cast<ctlTabs *>(sender), &ctlTabs::TabClick, this, plain);
        break;
    case Event::Timer:
        connect(static_cast<QTimer *>(sender), &QTimer::timeout, this, plain);
        break;
    case Event::KeyPress:
        m_keyPress.insert(sender, [run](QString &keyAscii) {
            EventArgs args;
            args.keyAscii = &keyAscii;
            run(args);
        });
        sender->installEventFilter(this);
        break;
    case Event::ProgressChange:
        connect(static_cast<browser::WebBrowser *>(sender), &browser::WebBrowser::ProgressChange,
                this, [run](int progress, int progressMax) {
                    EventArgs args;
                    args.progress = progress;
                    args.progressMax = progressMax;
                    run(args);
                });
        break;
    case Event::DocumentComplete:
        connect(static_cast<browser::WebBrowser *>(sender), &browser::WebBrowser::DocumentComplete,
                this, plain);
        break;
    case Event::NavigateError:
        connect(static_cast<browser::WebBrowser *>(sender), &browser::WebBrowser::NavigateError,
                this, plain);
        break;
    }
}

void Form1::onPageMade(int page)
{
    connectHandlers(page);
    access::setUpPage(*this, page);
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
    m_ui.ctlTabs1()->setSelectedTab(2);
    m_bannerState = 0;
    for (int page = 0; page < kPages; ++page) {
        if (m_ui.isPageMade(page))
            loadPage(page);
    }
    for (int i = 0; i < kPages; ++i)
        m_ui.xpframe1(i)->setBackColor(platform::OleTranslateColor(kPageColor));
    m_ui.ctlTabs1()->setTabColorActive(platform::OleTranslateColor(RGB(240, 236, 216)));
}

void Form1::loadPage(int page)
{
    if (m_pageLoaded[size_t(page)])
        return;
    m_pageLoaded[size_t(page)] = true;
    const auto onPage = [page](const QString &name) {
        return pageOf(name) == page;
    };
    if (onPage(QStringLiteral("Combo123")))
        m_ui.combo(QStringLiteral("Combo123"))->setCurrentIndex(0);
    for (const QString &name : search::fillOrder()) {
        if (!onPage(name))
            continue;
        QComboBox *list = m_ui.combo(name);
        list->addItems(search::choiceList(name)->texts());
        list->setCurrentIndex(0);
    }

    // The text fields, framed in the order of the window's pages, each in the picture box that
    // holds it; the help text box too, which makes it editable.
    const QColor containerColor = platform::OleTranslateColor(RGB(240, 232, 224));
    for (const search::PageField &field : search::pageFields()) {
        if (field.kind != search::FieldKind::Text && field.kind != search::FieldKind::Number)
            continue;
        if (!onPage(QLatin1String(field.control)))
            continue;
        auto *edit = m_ui.control<QLineEdit>(QLatin1String(field.control));
        DrawTextBoxFrame(edit, qobject_cast<platform::PictureBox *>(edit->parentWidget()),
                         containerColor, 0);
    }
    if (onPage(QStringLiteral("Text10")))
        DrawTextBoxFrame(m_ui.Text10(), m_ui.Picture1(11), containerColor, 0);

    for (const char *name : {"xpframe4", "xpframe2", "xpframe3", "xpframe5"}) {
        if (onPage(QLatin1String(name)))
            m_ui.control<xpgroupbox>(QLatin1String(name))
                ->setBackColor(platform::OleTranslateColor(kPageColor));
    }
    if (onPage(QStringLiteral("Text10")))
        m_ui.Text10()->setText(helptexts::specialThanksText());
}

void Form1::onPageSwitch(const EventArgs &)
{
    const int selected = m_ui.ctlTabs1()->SelectedTab();
    if (selected < 1 || selected > int(kPageSwitch.size()))
        return;
    const PageSwitch &s = kPageSwitch[selected - 1];
    if (s.moved >= 0) {
        xpgroupbox *page = m_ui.xpframe1(s.moved);
        page->move(m_ui.xpframe1(0)->x(), page->y());
        page->move(page->x(), m_ui.xpframe1(0)->y());
    }
    m_ui.ensurePage(s.shown);
    if (s.shownFirst)
        m_ui.xpframe1(s.shown)->setVisible(true);
    for (int hidden : s.hidden)
        m_ui.xpframe1(hidden)->setVisible(false);
    if (!s.shownFirst)
        m_ui.xpframe1(s.shown)->setVisible(true);
}

QString Form1::textOf(const QString &name)
{
    QWidget *w = m_ui.control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    return {};
}

search::PageValues Form1::readPage(search::Page page)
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
            m_ui.combo(name)->setCurrentIndex(0);
            break;
        case search::Reset::Empty:
            m_ui.control<QLineEdit>(name)->setText(QString());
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
    platform::MsgBox(this, kNoConverterMessage, platform::kPromptCaption);
    return false;
}

void Form1::onSimpleSearch(const EventArgs &e)
{
    submit(search::simpleSearch(e.control, readPage(search::Page::Simple)));
}

void Form1::onAdvancedSearch(const EventArgs &)
{
    submit(search::advancedSearch(readPage(search::Page::Advanced), m_rememberedCodes));
}

void Form1::onAdvancedReset(const EventArgs &)
{
    resetPage(search::Page::Advanced);
}

void Form1::onDatingSearch(const EventArgs &)
{
    submit(search::datingSearch(readPage(search::Page::Dating), m_rememberedCodes));
}

void Form1::onDatingReset(const EventArgs &)
{
    resetPage(search::Page::Dating);
}

void Form1::onStatusCheck(const EventArgs &)
{
    const QString number = m_ui.txt1(9)->text();
    if (number.isEmpty()) {
        platform::MsgBox(this, search::kEmptyNumberMessage, platform::kPromptCaption);
        return;
    }
    if (!requestsCanBeEncoded())
        return;
    // A site list holding typed text has no entry selected: no address can be built, and the
    // area says so at once instead of loading anything. The label goes back to its empty start
    // text, as after any page that could not be shown.
    QComboBox *sites = m_ui.combo(QStringLiteral("Combo123"));
    const int site =
        sites->currentText() == sites->itemText(sites->currentIndex()) ? sites->currentIndex() : -1;
    auto *area = m_ui.control<browser::WebBrowser>(QStringLiteral("WebBrowser1"));
    const std::optional<QString> address = search::statusAddress(site, number);
    if (!address) {
        area->showNote(search::kNoSiteNote);
        m_ui.lblinfo(21)->clear();
        return;
    }
    m_statusUrl = *address;
    area->Navigate(m_statusUrl);
}

void Form1::onStatusReset(const EventArgs &)
{
    resetPage(search::Page::Status);
}

void Form1::onQuickLink(const EventArgs &e)
{
    platform::ShellOpen(this, search::linkAddress(e.control));
}

void Form1::onStatusProgress(const EventArgs &e)
{
    if (e.progress != e.progressMax)
        m_ui.lblinfo(21)->setText(QStringLiteral("查询中..."));
}

void Form1::onStatusComplete(const EventArgs &)
{
    m_ui.lblinfo(21)->setText(QStringLiteral("完成"));
}

// The page could not be shown and the area says why: the label goes back to its empty start
// text, which claims neither a load under way nor one that succeeded.
void Form1::onStatusError(const EventArgs &)
{
    m_ui.lblinfo(21)->clear();
}

void Form1::onBannerStep(const EventArgs &)
{
    QList<QWidget *> pictures;
    for (int i = 0; i < banner::kPictures; ++i)
        pictures << m_ui.Image1(i);
    if (const int shown = banner::pictureShownAt(m_bannerState); shown >= 0)
        m_ui.loadBannerPicture(shown);
    banner::Tick(m_bannerState, pictures, *m_ui.Timer1());
}

void Form1::onBannerClick(const EventArgs &)
{
    platform::ShellOpen(this, search::services().sponsorUrl);
}

void Form1::onHelpTopics(const EventArgs &)
{
    m_ui.control<xpgroupbox>(QStringLiteral("xpframe5"))->setCaption(helptexts::kHelpTopicsCaption);
    platform::MultiLineTextBox *text = m_ui.Text10();
    text->setText(helptexts::helpTopicsStart());
    text->setText(text->Text() + helptexts::helpTopicsRest());
}

void Form1::onAbout(const EventArgs &)
{
    m_ui.control<xpgroupbox>(QStringLiteral("xpframe5"))->setCaption(helptexts::kAboutCaption);
    m_ui.Text10()->setText(helptexts::aboutText());
}

void Form1::onTitleBarHelp(const EventArgs &e)
{
    m_ui.ctlTabs1()->setSelectedTab(5);
    onHelpTopics(e);
}

void Form1::onClose(const EventArgs &)
{
    // Ends the program at once; nothing is saved.
    QApplication::exit(0);
}

void Form1::onMinimize(const EventArgs &)
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void Form1::txt1_KeyPress(const EventArgs &e)
{
    for (const QChar ch : std::as_const(*e.keyAscii)) {
        if (!search::keyAllowed(e.control, ch)) {
            e.keyAscii->clear();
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
        (*keyPress)(keyAscii);
        return keyAscii.isEmpty();
    }
    if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        QString keyAscii = im->commitString();
        if (keyAscii.isEmpty())
            return false;
        (*keyPress)(keyAscii);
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
