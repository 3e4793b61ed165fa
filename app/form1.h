#pragma once

#include "frmlogo.h"
#include "searches.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class ctlTabs;
struct ControlDefinition;
class xpcmdbutton;
class xpgroupbox;
class xphelp;
class xptopbuttons;
namespace platform {
class MultiLineTextBox;
class PictureBox;
class WebBrowser;
} // namespace platform

// The main window: a borderless window whose drawn frame holds the banner, the tab strip with
// its five pages and the title-bar buttons.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Loads the window on the first call, then shows it.
    void Show();
    bool isLoaded() const { return m_loaded; }

    // Controls, by the names of the window definition.
    ctlTabs *ctlTabs1() const { return m_ctlTabs1; }
    QLabel *lblinfo(int index) const;
    platform::MultiLineTextBox *Text10() const;
    // Any control by its name ("Command6(0)", "Combo123", "xpframe3"). The controls of a page
    // are made when the page is first shown or one of them is first asked for here.
    QWidget *control(const QString &name) const;
    template <typename T> T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }

    // The banner's step for the next tick (a row of its state table).
    short bannerState() const { return m_bannerState; }
    void setBannerState(short state) { m_bannerState = state; }
    // The address the online check loaded last; empty before the first.
    QString statusUrl() const { return m_statusUrl; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    xpgroupbox *xpframe1(int index) const;
    QLineEdit *txt1(int index) const;
    platform::PictureBox *Picture1(int index) const;
    QLabel *Image1(int index) const;
    xpcmdbutton *button(const QString &name) const;
    QComboBox *combo(const QString &name) const;

    static constexpr int kPages = 5;
    // The page (0 to 4) a control of the definition lies on; -1 for none.
    static int pageOf(const QString &name);
    static bool onPage(int page, const QString &name);

    QWidget *createControl(const ControlDefinition &d);
    void buildControls(); // all but the pages' controls
    void connectHandlers();
    // A page's controls: made with their handlers and Tab stops, then loaded once the window
    // is (with the window's load, or at once when made later).
    void makePage(int page);
    void connectPage(int page);
    void loadPage(int page);
    void Form_Initialize();
    void Form_Load();

    // Handlers; connectHandlers() ties them to the controls' events.
    void onPageSwitch();
    void onSimpleSearch(int search);
    void onAdvancedSearch();
    void onAdvancedReset();
    void onDatingSearch();
    void onDatingReset();
    void onStatusCheck();
    void onStatusReset();
    void onQuickLink(const QString &button);
    void onStatusProgress(int Progress, int ProgressMax);
    void onStatusComplete();
    void onStatusError();
    void onBannerStep();
    void onBannerClick(); // the sponsor's site
    void onHelpTopics();
    void onAbout();
    void onTitleBarHelp(); // the title bar's help button
    void txt1_KeyPress(int index, QString &keyAscii);

    // The texts of a page's fields, read once for a search.
    search::PageValues readPage(search::Page page) const;
    // Puts a page's fields back as its reset button does.
    void resetPage(search::Page page);
    // Shows the outcome's message, or posts its request.
    void submit(const search::SearchOutcome &outcome);
    bool requestsCanBeEncoded();
    QString textOf(const QString &control) const;

    bool m_loaded = false;
    std::array<bool, kPages> m_pageMade{};
    std::array<bool, kPages> m_pageLoaded{};
    QPointer<frmlogo> m_logo;
    QHash<QString, QWidget *> m_controls;
    // One code for each list field of the two search pages, kept for the window's life.
    search::RememberedCodes m_rememberedCodes;

    ctlTabs *m_ctlTabs1 = nullptr;
    xphelp *m_xphelp1 = nullptr;
    xptopbuttons *m_xptopbuttons1 = nullptr;
    xptopbuttons *m_xptopbuttons3 = nullptr;
    platform::MultiLineTextBox *m_text10 = nullptr;
    platform::WebBrowser *m_webBrowser1 = nullptr;
    QTimer *m_timer1; // the banner's timer, found by its object name "Timer1"

    // Window-level state kept for the window's life.
    short m_bannerState = 0;
    QString m_statusUrl;
};
