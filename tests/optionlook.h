#pragma once

// The parts of the check box and the radio button, which share their base control, and a
// check for both.

#include "controls/xpoption.h"
#include "controls/xpparts.h"
#include "platform/olecolor.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

// The parts, found by their object names: the caption, the picture and the hover timer.
inline const xp::CaptionLabel *lbl(const xp::OptionControl *c)
{
    return c->findChild<xp::CaptionLabel *>(QStringLiteral("lbl"), Qt::FindDirectChildrenOnly);
}
inline const xp::PictureView *p(const xp::OptionControl *c)
{
    return c->findChild<xp::PictureView *>(QStringLiteral("p"), Qt::FindDirectChildrenOnly);
}
inline const QTimer &Timer1(const xp::OptionControl *c)
{
    return *c->findChild<QTimer *>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
}

// What a host's handler of the change reports sees while BackColor and then ForeColor change:
// for each report, its key, the background at the control's right edge and the caption colour.
inline QStringList lookSeenByChangeReports(xp::OptionControl *c)
{
    c->setBackColor(QColor(200, 200, 200));
    QStringList seen;
    const auto connection =
        QObject::connect(c, &xp::OptionControl::PropertyChanged, c, [&seen, c](const QString &key) {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(key)
                        .arg(c->pixelAt(c->width() - 1, 0), 6, 16, QLatin1Char('0'))
                        .arg(lbl(c)->textColor().name());
        });
    c->setBackColor(QColor(255, 255, 255));
    c->setForeColor(QColor(128, 0, 0));
    QObject::disconnect(connection);
    return seen;
}
