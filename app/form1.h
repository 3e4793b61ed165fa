#pragma once

#include "app/formbuilder.h"
#include "app/frmlogo.h"
#include "search/searches.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// The main window: a borderless window whose drawn frame holds the banner, the tab strip with
// its five pages and the title-bar buttons. Its controls are made by its builder (`ui()`);
// the window holds what it does: the handlers of their events and the load.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Loads the window on the first call, then shows it.
    void Show();
    bool isLoaded() const { return m_loaded; }

    // The window's controls, by the names of the window definition.
    FormBuilder &ui() { return m_ui; }

    // The banner's step for the next tick (a row of its state table).
    short bannerState() const { return m_bannerState; }
    void setBannerState(short state) { m_bannerState = state; }
    // The address the online check loaded last; empty before the first.
    QString statusUrl() const { return m_statusUrl; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What an event brings its handler.
    struct EventArgs
    {
        QString control;  // the control that raised it
        int progress = 0; // ProgressChange
        int progressMax = 0;
        QString *keyAscii = nullptr; // KeyPress: the typed text; emptied, the key is cancelled
    };
    using Handler = void (Form1::*)(const EventArgs &);
    enum class Event {
        Click,
        TabClick,
        Timer,
        KeyPress,
        ProgressChange,
        DocumentComplete,
        NavigateError
    };
    // A row of the handler table: a control, or an array for each of its elements ("txt1"),
    // one of its events and the handler that answers it.
    struct HandlerRow
    {
        const char *control;
        Event event;
        Handler handler;
    };
    static const std::vector<HandlerRow> &handlerTable();

    // Connects the handlers of the controls on a page (-1: those off the pages).
    void connectHandlers(int page);
    void connectHandler(const QString &control, const HandlerRow &row);
    // A page's controls, made: their handlers and Tab stops, then their load once the window
    // is loaded (with the window's load, or at once when made later).
    void onPageMade(int page);
    void loadPage(int page);
    void Form_Initialize();
    void Form_Load();

    // Handlers, tied to the controls' events by the handler table.
    void onPageSwitch(const EventArgs &);
    void onSimpleSearch(const EventArgs &e);
    void onAdvancedSearch(const EventArgs &);
    void onAdvancedReset(const EventArgs &);
    void onDatingSearch(const EventArgs &);
    void onDatingReset(const EventArgs &);
    void onStatusCheck(const EventArgs &);
    void onStatusReset(const EventArgs &);
    void onQuickLink(const EventArgs &e);
    void onStatusProgress(const EventArgs &e);
    void onStatusComplete(const EventArgs &);
    void onStatusError(const EventArgs &);
    void onBannerStep(const EventArgs &);
    void onBannerClick(const EventArgs &); // the sponsor's site
    void onHelpTopics(const EventArgs &);
    void onAbout(const EventArgs &);
    void onTitleBarHelp(const EventArgs &); // the title bar's help button
    void onClose(const EventArgs &);
    void onMinimize(const EventArgs &);
    void txt1_KeyPress(const EventArgs &e);

    // The texts of a page's fields, read once for a search.
    search::PageValues readPage(search::Page page);
    // Puts a page's fields back as its reset button does.
    void resetPage(search::Page page);
    // Shows the outcome's message, or posts its request.
    void submit(const search::SearchOutcome &outcome);
    bool requestsCanBeEncoded();
    QString textOf(const QString &control);

    FormBuilder m_ui;
    bool m_loaded = false;
    std::array<bool, kPages> m_pageLoaded{};
    QPointer<frmlogo> m_logo;
    // The KeyPress handler of each text box that has one.
    QHash<QObject *, std::function<void(QString &keyAscii)>> m_keyPress;
    // One code for each list field of the two search pages, kept for the window's life.
    search::RememberedCodes m_rememberedCodes;

    // Window-level state kept for the window's life.
    short m_bannerState = 0;
    QString m_statusUrl;
};
