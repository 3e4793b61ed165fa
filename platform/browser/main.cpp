// pelvarin-browser: one browser window in a process of its own. The main program starts it
// for every search; it reads the post body from standard input, detaches, and shows the
// answer page until the user closes the window.

#include "engine.h"
#include "headers.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

namespace {

QByteArray readAllStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

// The caller waits for this process to end; the window lives on in a child that has left
// the caller's session, so closing the main program leaves it open.
bool detach()
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid > 0)
        _exit(0);
    setsid();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Arguments are parsed by hand before the application exists: reading the body and
    // detaching must come before any thread is started.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pelvarin browser window"));
    parser.addHelpOption();
    const QCommandLineOption urlOption(QStringLiteral("url"), QStringLiteral("Address to load."),
                                       QStringLiteral("URL"));
    const QCommandLineOption headersOption(
        QStringLiteral("headers"), QStringLiteral("Header lines to send."), QStringLiteral("TEXT"));
    const QCommandLineOption flagsOption(QStringLiteral("flags"),
                                         QStringLiteral("Navigation flags."), QStringLiteral("N"));
    const QCommandLineOption postOption(QStringLiteral("post"),
                                        QStringLiteral("Send standard input as the POST body."));
    const QCommandLineOption hiddenOption(QStringLiteral("hidden"),
                                          QStringLiteral("Do not show the window."));
    const QCommandLineOption stayOption(QStringLiteral("no-detach"),
                                        QStringLiteral("Stay in the caller's process group."));
    parser.addOptions(
        {urlOption, headersOption, flagsOption, postOption, hiddenOption, stayOption});
    parser.process(arguments);

    const QUrl url(parser.value(urlOption), QUrl::StrictMode);
    QByteArray body;
    if (parser.isSet(postOption))
        body = readAllStandardInput();
    if (!parser.isSet(stayOption) && !detach())
        return 1;

    platform::prepareForWebEngine();
    QApplication app(argc, argv);

    // A memory-only profile: nothing read from or written to a cache, no history kept.
    QWebEngineProfile profile;
    profile.setHttpCacheType(QWebEngineProfile::NoCache);
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.resize(800, 600);
    view.setWindowTitle(url.toDisplayString());
    QObject::connect(&view, &QWebEngineView::titleChanged, &view, [&view](const QString &title) {
        if (!title.isEmpty())
            view.setWindowTitle(title);
    });

    // The request object goes to load() itself: a copy would lose the post data.
    QWebEngineHttpRequest request(url);
    if (parser.isSet(postOption)) {
        request.setMethod(QWebEngineHttpRequest::Post);
        request.setPostData(body);
    }
    for (const auto &[name, value] : platform::splitHeaderText(parser.value(headersOption)))
        request.setHeader(name, value);
    view.load(request);
    if (!parser.isSet(hiddenOption))
        view.show();
    return app.exec();
}
