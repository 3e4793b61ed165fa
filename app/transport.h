#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The form post of a search: its body in code page 936, URL-encoded, handed to a new browser
// window with the form header.
namespace transport {

// The header every form post carries: the content type, then a line feed and a carriage
// return, in that order.
extern const QString kFormHeaderText;

// The encoded GBK bytes of one name or value: a blank becomes "+", a one-byte character
// below '0' becomes %XX, a two-byte character %XX%XX (lead byte first), a character GBK
// cannot hold "?", and every other character stays as its byte.
QByteArray URLEncode(const QString &data);

// "name=value" pairs, both encoded, joined by "&" in list order. names and values have the
// same length, at least 1.
QByteArray FormBody(const QStringList &names, const QStringList &values);

// Opens a new, visible browser window that posts postData to url.
void IEPostStringRequest(const QString &url, const QByteArray &postData);

// One search: encodes the field list into a body and posts it in a new browser window.
void PostRequest(const QString &url, const QStringList &names, const QStringList &values);

} // namespace transport
