// barebrowser: the floor of bench_browser's memory figures, as any program would open web
// windows with Qt WebEngine: the application's defaults (no attribute, no flag of Pelvarin's),
// a top-level QWebEngineView per address read on standard input, each with a memory-only
// profile of its own without cache, posting a form. Says "ready" once it reads; ends at the
// end of its input.

#include <QApplication>
#include <QSocketNotifier>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&pending] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, n);
        qsizetype eol;
        while ((eol = pending.indexOf('\n')) >= 0) {
            const QUrl url(QString::fromUtf8(pending.left(eol)));
            pending.remove(0, eol + 1);
            auto *view = new QWebEngineView;
            view->setAttribute(Qt::WA_DeleteOnClose);
            auto *profile = new QWebEngineProfile(view); // no storage name: memory only
            profile->setHttpCacheType(QWebEngineProfile::NoCache);
            view->setPage(new QWebEnginePage(profile, view));
            view->resize(800, 600);
            QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
            request.setPostData("oicq_no=123");
            request.setHeader("Content-type", "application/x-www-form-urlencoded");
            view->load(request);
            view->show();
        }
    });
    std::puts("ready");
    std::fflush(stdout);
    return QApplication::exec();
}
