#pragma once

// What the end-to-end tests of the search windows share: a tag for their processes, a loopback
// server that records the searches, the real main window searching there and the X server seen
// from outside. A test class derives from it beside QObject and calls startBrowserFixture()
// from its initTestCase().

#include "app/form1.h"
#include "platform/seams.h"
#include "tests/support/httprecorder.h"
#include "tests/support/processes.h"
#include "tests/support/searchdriver.h"
#include "tests/support/x11windows.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

struct BrowserFixture
{
    QByteArray m_tag;
    HttpRecorder m_server;
    std::unique_ptr<Form1> m_form;
    X11 m_x;
    // The message boxes the program showed ("caption|text"). A test that ends a browser while
    // a search's window is on its way gets one: recorded, so that nothing waits for a click.
    QStringList m_messages;

    void startBrowserFixture()
    {
        platform::setMsgBoxHandler([this](const QString &caption, const QString &text) {
            m_messages << caption + QLatin1Char('|') + text;
        });
        m_tag = testprocesses::tagThisProcess();
        QVERIFY(m_server.listen());
        useServer(m_server.hostPort());
        m_form = std::make_unique<Form1>();
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Makes a search of `number` on the main window and waits until its request has come. A
    // search window is mapped before its request has left: a test that went on at the window
    // could see the request arrive during a later step, or during the next test.
    bool searchPosted(const QString &number)
    {
        const qsizetype before = m_server.requests().size();
        searchQqNumber(*m_form, number);
        return m_server.waitForRequests(int(before) + 1);
    }

    // The bodies the server has received since request `first`, in order of arrival.
    QList<QByteArray> bodiesFrom(qsizetype first) const
    {
        QList<QByteArray> out;
        for (qsizetype i = first; i < m_server.requests().size(); ++i)
            out << m_server.requests().at(i).body;
        return out;
    }
    QList<QByteArray> sortedBodiesFrom(qsizetype first) const
    {
        QList<QByteArray> out = bodiesFrom(first);
        std::sort(out.begin(), out.end());
        return out;
    }

    // Every shown window of every browser process of this test.
    int windowCount()
    {
        int n = 0;
        for (int pid : testprocesses::browsers(m_tag))
            n += int(m_x.windowsOf(pid).size());
        return n;
    }

    // The titles of every window of every browser process of this test.
    QStringList titles()
    {
        QStringList out;
        for (int pid : testprocesses::browsers(m_tag))
            out << m_x.titlesOf(pid);
        return out;
    }
};
