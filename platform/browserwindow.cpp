#include "browserwindow.h"

#include "installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <utility>

namespace platform {

namespace {
InternetExplorer::NavigateHandler g_navigateHandler;
constexpr int kHandOverWait = 10000; // ms the program's end waits for a browser to take over
} // namespace

InternetExplorer::NavigateHandler InternetExplorer::setNavigateHandler(NavigateHandler handler)
{
    return std::exchange(g_navigateHandler, std::move(handler));
}

QString InternetExplorer::browserProgram()
{
    const QString overridden = qEnvironmentVariable("PELVARIN_BROWSER");
    if (!overridden.isEmpty())
        return overridden;
    return browserProgramFile();
}

void InternetExplorer::Navigate(const QString &url, int flags, const QByteArray &postData,
                                const QString &headers)
{
    if (g_navigateHandler) {
        g_navigateHandler(url, flags, postData, headers);
        return;
    }
    QStringList args{QStringLiteral("--url"), url, QStringLiteral("--flags"),
                     QString::number(flags)};
    if (!headers.isEmpty())
        args << QStringLiteral("--headers") << headers;
    if (!postData.isEmpty())
        args << QStringLiteral("--post");
    if (!m_visible)
        args << QStringLiteral("--hidden");

    // The browser program reads the body from standard input, then detaches into a session of
    // its own; the process started here ends at once and is reaped when it does.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(browserProgram());
    process->setArguments(args);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // Until the browser program has read the body and detached, the window depends on this
    // process: a program that ends meanwhile finishes the hand-over first, so that the window
    // still opens and stays.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process,
                     [process] { process->waitForFinished(kHandOverWait); });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart)
                             process->deleteLater();
                     });
    process->start();
    if (!postData.isEmpty())
        process->write(postData);
    process->closeWriteChannel();
}

} // namespace platform
