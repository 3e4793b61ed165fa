// pixelshots: grabs the main window as the user sees it into PNG files: each page as it first
// shows, and each button of the page resting after a hover, hovered, pressed, and released
// outside (no click, so nothing is searched or opened). Two builds' folders compared file by
// file (tools/pixelshots/compare) tell whether a change moved a pixel.
//   QT_QPA_PLATFORM=offscreen pixelshots FOLDER          device pixel ratio 1
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 pixelshots FOLDER
// The banner is held on its first picture and the text cursor does not blink, so a shot
// depends on the window alone.

#include "app/form1.h"
#include "browser/client/browserwindow.h"
#include "browser/client/webbrowser.h"
#include "platform/seams.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QPoint g_pointer{-1000, -1000}; // where the program sees the pointer, in screen pixels

void settle(int ms = 60)
{
    // Long enough for the pointer tracker's 10 ms watch to look several times.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString fileName(QString name)
{
    name.replace(QLatin1Char('('), QLatin1Char('_')).remove(QLatin1Char(')'));
    return name.isEmpty() ? QStringLiteral("unnamed") : name;
}

bool isButton(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return false;
    const QAccessible::Role role = a->role();
    return role == QAccessible::PushButton || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton || role == QAccessible::Grouping;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pixelshots FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;

    QGuiApplication::styleHints()->setCursorFlashTime(0);
    platform::setMsgBoxHandler([](const QString &, const QString &text) {
        std::fprintf(stderr, "pixelshots: message box: %s\n", qPrintable(text));
    });
    platform::setShellOpenHandler([](const QString &) {});
    platform::setCursorPosSource([] { return g_pointer; });
    browser::InternetExplorer::setNavigateHandler(
        [](const QString &, int, const QByteArray &, const QString &) {});
    browser::WebBrowser::setNavigateHandler([](const QString &) {});

    Form1 form;
    form.Show();
    QDeadlineTimer loaded(30000);
    while (!(form.isLoaded() && form.isVisible()) && !loaded.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The banner's timer is the window's own "Timer1"; the buttons' hover watches share the name.
    for (QTimer *timer : form.findChildren<QTimer *>(QStringLiteral("Timer1")))
        if (timer->parent() == &form)
            timer->stop();
    if (!form.isVisible()) {
        std::fprintf(stderr, "pixelshots: the window did not show\n");
        return 1;
    }
    settle();

    int shots = 0;
    auto shoot = [&](const QString &name) {
        settle();
        shots += form.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    };
    const QPoint away = form.mapToGlobal(QPoint(form.width() / 2, form.height() - 3));

    QWidget *tabs = form.findChild<QWidget *>(QStringLiteral("ctlTabs1"));
    QAccessibleInterface *strip = tabs ? QAccessible::queryAccessibleInterface(tabs) : nullptr;
    QList<QRect> tabRects;
    for (int i = 0; strip && i < strip->childCount(); ++i)
        if (strip->child(i)->role() == QAccessible::PageTab)
            tabRects << strip->child(i)->rect();
    if (tabRects.isEmpty()) {
        std::fprintf(stderr, "pixelshots: no page tabs found\n");
        return 1;
    }

    for (int page = 0; page < tabRects.size(); ++page) {
        const QPoint tab = tabRects[page].center();
        g_pointer = tab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->mapFromGlobal(tab));
        g_pointer = away;
        QTest::mouseMove(&form, form.mapFromGlobal(away));
        const QString pageName = QStringLiteral("page%1").arg(page);
        shoot(pageName);

        QList<QWidget *> buttons;
        for (QWidget *w : form.findChildren<QWidget *>())
            if (w->isVisible() && isButton(w))
                buttons << w;
        for (QWidget *w : buttons) {
            const QString base = pageName + QLatin1Char('-') + fileName(w->objectName());
            const QPoint centre = w->rect().center();
            g_pointer = w->mapToGlobal(centre);
            QTest::mouseMove(w, centre);
            shoot(base + QStringLiteral("-hovered"));
            QTest::mousePress(w, Qt::LeftButton, {}, centre);
            shoot(base + QStringLiteral("-pressed"));
            g_pointer = away;
            QTest::mouseMove(w, w->mapFromGlobal(away));
            QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(away));
            shoot(base + QStringLiteral("-released"));
        }
    }
    std::printf("pixelshots: %d shots in %s\n", shots, qPrintable(out.path()));
    return 0;
}
