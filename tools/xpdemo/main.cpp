// xpdemo: a window with the XP check boxes and radio buttons (which no window of the program
// places), beside a command button and group boxes, to try their looks by hand.
//   xpdemo [--screenshot FILE]

#include "controls/xpaccessible.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xpradiobutton.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

using platform::RGB;

// Used both as the window's palette colour and as each control's back colour, so the boxes and
// buttons match the page.
constexpr QColor kPage{240, 232, 216};

platform::FontRef songTi()
{
    return platform::makeFontRef(platform::StdFont(platform::kSongTi, 9));
}

// Creates the control as a child of parent, which deletes it, with where in the parent's
// coordinates and a 9-point SongTi font set before the caption.
template <typename Control>
Control *place(QWidget *parent, const char *name, const QString &caption, QRect where)
{
    auto *c = new Control(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(where);
    c->letFont(songTi());
    c->setCaption(caption);
    return c;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    xp::installAccessibility();
    QWidget window;
    window.setWindowTitle(QStringLiteral("XP controls"));
    window.resize(360, 250);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, kPage);
    window.setPalette(pal);
    window.setAutoFillBackground(true);

    // The radio buttons are children of this box, so their rectangles are measured from its
    // corner.
    auto *options =
        place<xpgroupbox>(&window, "xpframe1", QStringLiteral("性别"), QRect(10, 10, 160, 110));
    options->setBackColor(kPage);
    const QStringList genders{QStringLiteral("不限"), QStringLiteral("男"), QStringLiteral("女")};
    // Rows sit 26 pixels apart: i = 0, 1, 2 gives y = 22, 48, 74.
    for (int i = 0; i < genders.size(); ++i) {
        auto *r = place<xpradiobutton>(options, "xpradiobutton", genders.at(i),
                                       QRect(12, 22 + 26 * i, 130, 17));
        r->setBackColor(kPage);
        // Only the first radio button gets the value -1; the others keep the value they are
        // created with.
        if (i == 0)
            r->setValue(-1);
    }

    auto *checks =
        place<xpgroupbox>(&window, "xpframe2", QStringLiteral("条件"), QRect(185, 10, 165, 136));
    checks->setBackColor(kPage);
    const QStringList labels{QStringLiteral("有照片"), QStringLiteral("在线"),
                             QStringLiteral("部分条件"), QStringLiteral("不可用")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *c =
            place<xpcheckbox>(checks, "xpcheckbox", labels.at(i), QRect(12, 22 + 26 * i, 140, 17));
        c->setBackColor(kPage);
        // The first three boxes get values 0, 1 and 2, and the disabled fourth gets 1.
        c->setValue(i == 3 ? 1 : i);
        if (i == 3)
            c->setEnabled(false);
    }

    auto *status = new QLabel(&window);
    status->setGeometry(10, 160, 340, 20);
    auto *ok =
        place<xpcmdbutton>(&window, "Command1", QStringLiteral("确定"), QRect(10, 200, 89, 25));
    auto *emphasised =
        place<xpcmdbutton>(&window, "Command2", QStringLiteral("默认"), QRect(110, 200, 89, 25));
    // Only the second button gets state 1.
    emphasised->setState(1);
    auto *off =
        place<xpcmdbutton>(&window, "Command3", QStringLiteral("不可用"), QRect(210, 200, 89, 25));
    off->setEnabled(false);
    // Only the first button is connected; each Click writes "Click" into the status label.
    QObject::connect(ok, &xpcmdbutton::Click, status,
                     [status] { status->setText(QStringLiteral("Click")); });

    window.show();
    const QStringList args = QCoreApplication::arguments();
    // indexOf gives -1 when the flag is absent, and index 0 is the program name, so shot > 0 means
    // the flag was passed, and a file name must follow it.
    const int shot = int(args.indexOf(QStringLiteral("--screenshot")));
    if (shot > 0 && shot + 1 < args.size()) {
        const QString file = args.at(shot + 1);
        // Waiting 100 ms gives the shown window time to paint; quitting ends exec once the image
        // is saved.
        QTimer::singleShot(100, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
