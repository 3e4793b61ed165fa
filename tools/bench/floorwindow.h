#pragma once

// How bench_startup's floors run: the window made, shown, grabbed once shown and the grab
// written as a PNG, as the program's --screenshot does, with the "frame" mark made as soon as
// the window is grabbed.

#include "platform/logging.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <memory>

inline int floorWindow(int argc, char *argv[], const QString &file,
                       std::unique_ptr<QWidget> (*make)())
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> w = make();
    w->show();
    QTimer::singleShot(0, w.get(), [&w, file] {
        const QPixmap frame = w->grab();
        platform::markHop("frame");
        QApplication::exit(frame.save(file, "PNG") ? 0 : 1);
    });
    return app.exec();
}
