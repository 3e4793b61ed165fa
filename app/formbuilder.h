#pragma once

#include "app/form1controls.h"
#include "app/windowdefinition.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QCompleter;
class QWidget;

// Makes the main window's controls from its definition, with their designed settings, and
// hands them out by what they are for (the typed face, `Form1Controls`): what a designer
// form's generated code does for its class. The controls off the pages are made by `setupUi`;
// a page's controls when the page is first shown or one of them is first asked for, after
// which the window is told (`onPageMade`).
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

    // The typed face: the controls off the pages, and each page's controls, the page made
    // first.
    const FrameControls &frame() const { return m_face; }
    const SimplePageControls &simple() { return page<SimplePageControls>(kSimplePage); }
    const AdvancedPageControls &advanced() { return page<AdvancedPageControls>(kAdvancedPage); }
    const StatusPageControls &status() { return page<StatusPageControls>(kStatusPage); }
    const DatingPageControls &dating() { return page<DatingPageControls>(kDatingPage); }
    const HelpPageControls &help() { return page<HelpPageControls>(kHelpPage); }

    // Any control by the name of its definition row ("Command6(0)", "xpframe3"), its page made
    // first; nullptr for a name the definition does not hold. For what walks the rows: the
    // Tab order and accessibility.
    QWidget *control(const QString &name);
    template <typename T> T *control(const QString &name)
    {
        return qobject_cast<T *>(control(name));
    }

    // Gives a picture of the banner its picture, once: before the banner shows it.
    void loadBannerPicture(int index);

    // The Tab stop a page's stops follow: the last stop of the nearest page before it that is
    // made, or the tab strip.
    QWidget *tabStopBefore(int page);

private:
    template <typename Page> const Page &page(int index)
    {
        ensurePage(index);
        return m_face;
    }
    QWidget *create(const ControlDefinition &d);

    QWidget *m_window;
    QHash<QString, QWidget *> m_controls;
    Form1Controls m_face;
    std::array<bool, kPages> m_pageMade{};
    QCompleter *m_noCompletion; // stands in for a list's completer until it is dropped
};
