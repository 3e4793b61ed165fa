#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// The ANSI code page of the program: GBK as Windows code page 936 has it. ASCII is one byte,
// a Chinese character two (lead byte first), the euro sign 0x80, and a character the page
// cannot hold becomes '?'.
//
// gbkAvailable() says whether the converter is there and is code page 936; it looks once, on
// first use (opening the converter costs about 1 MB), and says once in the log when it is not.
// Tests can answer for it: setGbkCheck returns the check before; an empty one is the real one.
bool gbkAvailable();
using GbkCheck = std::function<bool()>;
GbkCheck setGbkCheck(GbkCheck check);
QByteArray toGbk(const QString &text);

// Bytes of one character (a surrogate pair counts as one) in GBK: one or two bytes, or "?".
QByteArray gbkBytesOf(char32_t ch);

} // namespace platform
