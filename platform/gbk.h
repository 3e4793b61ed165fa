#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The ANSI code page of the program: GBK as Windows code page 936 has it. ASCII is one byte,
// a Chinese character two (lead byte first), the euro sign 0x80, and a character the page
// cannot hold becomes '?'.
bool gbkAvailable();
QByteArray toGbk(const QString &text);

// Bytes of one character (a surrogate pair counts as one) in GBK: one or two bytes, or "?".
QByteArray gbkBytesOf(char32_t ch);

} // namespace platform
