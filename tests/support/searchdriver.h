#pragma once

// Searches made on the real main window, as a user makes them, for the end-to-end tests.

#include "app/form1.h"
#include "app/options.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"

#include <QLineEdit>
#include <QTest>

// The friend-search service at host (the loopback server of the test).
inline void useServer(const QString &host)
{
    const Options options = parseOptions({"--friend-host", host.toUtf8()});
    QCOMPARE(options.action, Options::Action::Run);
    search::services() = options.services;
}

// A simple search by QQ number: the number typed, the page's search button clicked.
inline void searchQqNumber(Form1 &form, const QString &number)
{
    form.ui().frame().tabs->setSelectedTab(1);
    form.ui().simple().number->setText(number);
    QTest::mouseClick(form.ui().simple().numberSearch, Qt::LeftButton, {}, QPoint(5, 5));
}
