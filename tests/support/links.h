#pragma once

// What the end-to-end tests of links need: a recording xdg-open in place of the desktop's, and a
// click as the X server gets it from a user.

#include "tests/support/httprecorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

// An xdg-open first on PATH that writes the arguments of each call as a line of its record.
// Programs started (and links opened) from now on find it there; PATH is put back at the end.
class RecordingXdgOpen
{
public:
    RecordingXdgOpen()
        : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$0.record\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    ~RecordingXdgOpen() { qputenv("PATH", m_path); }
    RecordingXdgOpen(const RecordingXdgOpen &) = delete;
    RecordingXdgOpen &operator=(const RecordingXdgOpen &) = delete;

    // The calls so far, one line each.
    QStringList calls() const
    {
        QFile record(m_dir.filePath(QStringLiteral("xdg-open.record")));
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// Runs xdotool with the arguments (XTest input, as from the user's mouse and keyboard).
inline bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A left click at a point of the screen.
inline bool clickOnScreen(QPoint at)
{
    return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// How many requests for `target` the server has had.
inline int requestsFor(const HttpRecorder &server, const QByteArray &target)
{
    return int(
        std::count_if(server.requests().cbegin(), server.requests().cend(),
                      [&target](const HttpRecorder::Request &r) { return r.target == target; }));
}

// Does `act` (a pointer move, a click) until the page has told `server` that it saw it with a
// new request for `beacon`; what the page did not get is done again after a second, as a user
// does. False if the page never sees it.
inline bool untilSeen(const HttpRecorder &server, const QByteArray &beacon,
                      const std::function<void()> &act)
{
    const int before = requestsFor(server, beacon);
    QElapsedTimer since;
    return QTest::qWaitFor(
        [&] {
            if (requestsFor(server, beacon) > before)
                return true;
            if (!since.isValid() || since.elapsed() > 1000) {
                act();
                since.start();
            }
            return false;
        },
        30000);
}
