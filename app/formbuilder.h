#pragma once

#include "app/windowdefinition.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;
class ctlTabs;
class xpcmdbutton;
class xpgroupbox;
namespace platform {
class MultiLineTextBox;
class PictureBox;
} // namespace platform

// Makes the main window's controls from its definition, with their designed settings, and
// hands them out by name: what a designer form's generated code does for its class. The
// controls off the pages are made by `setupUi`; a page's controls when the page is first
// shown or one of them is first asked for, after which the window is told (`onPageMade`).
class FormBuilder
{
public:
    explicit FormBuilder(QWidget *window);
    // Makes the controls off the pages, with their designed settings.
    void setupUi();

    // Called once for each page, right after its controls are made.
    std::function<void(int page)> onPageMade;

    void ensurePage(int page);
    bool isPageMade(int page) const { return m_pageMade[size_t(page)]; }

    // Any control by its name ("Command6(0)", "Combo123", "xpframe3"), its page made first;
    // nullptr for a name the definition does not hold.
    QWidget *control(const QString &name);
    template <typename T> T *control(const QString &name)
    {
        return qobject_cast<T *>(control(name));
    }
    // The control that raises an event: a control, or the banner's timer "Timer1".
    QObject *sender(const QString &name);

    // Elements of the window's control arrays ("txt1(7)" is txt1(7)), and the controls with a
    // role of their own.
    xpgroupbox *xpframe1(int index);
    QLineEdit *txt1(int index);
    platform::PictureBox *Picture1(int index);
    QLabel *lblinfo(int index);
    QLabel *Image1(int index);
    // Gives a picture of the banner its picture, once: before the banner shows it.
    void loadBannerPicture(int index);
    xpcmdbutton *button(const QString &name);
    QComboBox *combo(const QString &name);
    ctlTabs *ctlTabs1() { return m_ctlTabs1; }
    platform::MultiLineTextBox *Text10();
    QTimer *Timer1() { return m_timer1; }

    // The Tab stop a page's stops follow: the last stop of the nearest page before it that is
    // made, or the tab strip.
    QWidget *tabStopBefore(int page);

private:
    QWidget *create(const ControlDefinition &d);

    QWidget *m_window;
    QHash<QString, QWidget *> m_controls;
    std::array<bool, kPages> m_pageMade{};
    ctlTabs *m_ctlTabs1 = nullptr;
    QTimer *m_timer1;
    QCompleter *m_noCompletion; // stands in for a list's completer until it is dropped
};
