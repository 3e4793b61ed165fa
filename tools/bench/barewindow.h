#pragma once

// The floor the benchmarks measure the program against: a bare frameless window of the main
// window's size showing one line of Chinese in the program's font. It shares no GL contexts
// and links nothing of the program but the font's resolution.

#include "platform/fonts.h"

#include <QLabel>
#include <QWidget>

#include <memory>

inline std::unique_ptr<QWidget> makeBareWindow()
{
    auto w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w->resize(466, 409);
    auto *line = new QLabel(QStringLiteral("查询QQ号码是否在线"), w.get());
    line->setFont(platform::makeFont(platform::kSongTi, 9));
    line->move(20, 40);
    line->adjustSize();
    return w;
}
