#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace browser {

// Splits header text ("Name: value" lines, separated by CR and/or LF in any order) into
// name and value pairs, trimmed. Lines without a colon, and pairs that the hand-over to the
// browser would refuse (no name, a name or value it cannot carry), are dropped, so no value
// can carry a line break into the request.
QList<QPair<QByteArray, QByteArray>> splitHeaderText(const QString &headers);

} // namespace browser
