/*
 * Splits header text on any run of CR and LF and keeps each line that has a name before its first
 * colon as a trimmed name and value pair.
 */
#include "headers.h"

#include <QRegularExpression>

namespace platform {

QList<QPair<QByteArray, QByteArray>> splitHeaderText(const QString &headers)
{
    QList<QPair<QByteArray, QByteArray>> out;
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]+"));
    const QStringList lines = headers.split(lineBreak, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Index -1 (no colon) and index 0 (a leading colon) both drop the line.
        if (colon <= 0)
            continue;
        const QString name = line.left(colon).trimmed();
        if (name.isEmpty())
            continue;
        out.append({name.toLatin1(), line.mid(colon + 1).trimmed().toUtf8()});
    }
    return out;
}

} // namespace platform
