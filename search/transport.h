#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace search {

// The header every form post carries: the content type, then a line feed and a carriage
// return, in that order.
extern const QString kFormHeaderText;

// The encoded form of one name or value: a blank becomes "+", a one-byte GBK character
// below '0' becomes %XX, a two-byte character %XX%XX (lead byte first), a character GBK
// cannot hold "?", and every other character stays as it is.
QString URLEncode(const QString &data);

// "name=value" pairs, both encoded, joined by "&" in list order. names and values have the
// same length, at least 1.
QString FormBody(const QStringList &names, const QStringList &values);

// Opens a new, visible browser window that posts formData (as GBK bytes) to url.
void IEPostStringRequest(const QString &url, const QString &formData);

// One search: encodes the field list into a body and posts it in a new browser window.
void PostRequest(const QString &url, const QStringList &names, const QStringList &values);

} // namespace search
