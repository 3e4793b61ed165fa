#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// Splits header text ("Name: value" lines, separated by CR and/or LF in any order) into
// name and value pairs, trimmed. Lines without a colon or without a name are dropped, so no
// value can carry a line break into the request.
QList<QPair<QByteArray, QByteArray>> splitHeaderText(const QString &headers);

} // namespace platform
