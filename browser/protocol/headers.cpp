#include "browser/protocol/headers.h"

#include "browser/protocol/handover.h"

#include <QStringView>

namespace browser {

QList<QPair<QByteArray, QByteArray>> splitHeaderText(const QString &headers)
{
    QList<QPair<QByteArray, QByteArray>> out;
    // Split by hand: a pattern match gives up on text that is not well-formed UTF-16 (a lone
    // surrogate), and the whole text, line breaks included, would then be one line.
    const QStringView text(headers);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') &&
               text[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = text.mid(start, end - start);
        start = end + 1;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLatin1();
        const QByteArray value = line.mid(colon + 1).trimmed().toUtf8();
        if (handover::validHeaderName(name) && handover::validHeaderValue(value))
            out.append({name, value});
    }
    return out;
}

} // namespace browser
