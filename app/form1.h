#pragma once

#include "app/formbuilder.h"
#include "app/frmlogo.h"
#include "search/searches.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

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

    // The window's controls.
    FormBuilder &ui() { return m_ui; }

    // The banner's step for the next tick (a row of its state table).
    short bannerState() const { return m_bannerState; }
    void setBannerState(short state) { m_bannerState = state; }
    // The address the online check loaded last; empty before the first.
    QString statusUrl() const { return m_statusUrl; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Connects the events of the controls off the pages.
    void connectFrame();
    // Connects the events of a page's controls.
    void connectPage(int page);
    // A page's controls, made: their handlers and Tab stops, then their load once the window
    // is loaded (with the window's load, or at once when made later).
    void onPageMade(int page);
    void loadPage(int page);
    void Form_Initialize();
    void Form_Load();

    // Handlers of the controls' events.
    void onPageSwitch();
    void onSimpleSearch(search::SimpleSearch which);
    void onAdvancedSearch();
    void onAdvancedReset();
    void onDatingSearch();
    void onDatingReset();
    void onStatusCheck();
    void onStatusReset();
    void onQuickLink(search::Link link);
    void onStatusProgress(int progress, int progressMax);
    void onStatusComplete();
    void onStatusError();
    void onBannerStep();
    void onBannerClick(); // the sponsor's site
    void onHelpTopics();
    void onAbout();
    void onTitleBarHelp(); // the title bar's help button
    void onClose();
    void onMinimize();
    // A character typed into a text field; emptied, the key is cancelled.
    void txt1_KeyPress(search::Field field, QString &keyAscii);

public:
    // The control that shows a field of the search pages, its page made first.
    QWidget *fieldControl(search::Field field);

private:
    // The texts of a page's fields, read once for a search.
    search::PageValues readPage(search::Page page);
    // Puts a page's fields back as its reset button does.
    void resetPage(search::Page page);
    // Shows the outcome's message, or posts its request.
    void submit(const search::SearchOutcome &outcome);
    bool requestsCanBeEncoded();

    FormBuilder m_ui;
    bool m_loaded = false;
    std::array<bool, kPages> m_pageLoaded{};
    QPointer<frmlogo> m_logo;
    // The field of each text box whose key presses are filtered.
    QHash<QObject *, search::Field> m_keyPress;
    // One code for each list field of the two search pages, kept for the window's life.
    search::RememberedCodes m_rememberedCodes;

    // Window-level state kept for the window's life.
    short m_bannerState = 0;
    QString m_statusUrl;
};
