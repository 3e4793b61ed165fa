#pragma once

#include "app/form1.h"
#include "browser/client/browserwindow.h"
#include "browser/client/webbrowser.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/picturebox.h"
#include "platform/seams.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A main window with the platform seams caught: message boxes, browser navigations (search
// windows and the embedded browser) and shell opens are recorded instead of shown.
struct Form1Fixture
{
    struct Post
    {
        QString url;
        QByteArray body;
    };

    std::unique_ptr<Form1> form;
    QStringList messages; // "caption|text"
    QList<Post> posts;
    QStringList opened;
    QStringList statusLoads; // addresses given to the embedded browser

    Form1Fixture()
    {
        platform::setMsgBoxHandler([this](const QString &caption, const QString &text) {
            messages << caption + QLatin1Char('|') + text;
        });
        browser::InternetExplorer::setNavigateHandler(
            [this](const QString &url, int, const QByteArray &data, const QString &) {
                posts.append({url, data});
            });
        platform::setShellOpenHandler([this](const QString &address) { opened << address; });
        browser::WebBrowser::setNavigateHandler([this](const QString &url) { statusLoads << url; });
        form = std::make_unique<Form1>();
        form->Show();
    }
    ~Form1Fixture()
    {
        form.reset();
        platform::setMsgBoxHandler({});
        browser::InternetExplorer::setNavigateHandler({});
        platform::setShellOpenHandler({});
        browser::WebBrowser::setNavigateHandler({});
    }
};
