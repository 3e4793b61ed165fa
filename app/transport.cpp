#include "app/transport.h"

#include "browser/client/browserwindow.h"
#include "platform/gbk.h"

#include <array>
#include <cstring>

namespace transport {

const QString kFormHeaderText =
    QStringLiteral("Content-type: application/x-www-form-urlencoded") + QChar(10) + QChar(13);

namespace {

// What each GBK byte becomes, four bytes wide so that one 4-byte copy writes either form: for
// a one-byte character written as itself, that byte (or "+" for the blank; 0 where the byte
// is always escaped), at [byte]; the escape ("%" and two uppercase hexadecimal digits) at
// [256 + byte]. Code page 936 has two one-byte characters above ASCII: 0x80 (the euro sign)
// and 0xFF (U+F8F5); both are 48 or more and stand as their bytes.
using Unit = std::array<char, 4>;
constexpr std::array<Unit, 512> kByteForms = [] {
    constexpr char hex[] = "0123456789ABCDEF";
    std::array<Unit, 512> forms{};
    for (size_t byte = 0; byte < 256; ++byte) {
        forms[256 + byte] = {'%', hex[byte >> 4], hex[byte & 0x0F], 0};
        if (byte >= 0x30 && byte < 0x80)
            forms[byte][0] = char(byte);
    }
    forms[' '][0] = '+';
    forms[0x80][0] = char(0x80);
    forms[0xFF][0] = char(0xFF);
    return forms;
}();

// Appends the encoded form of text to out. Works on the GBK bytes of the whole text: a lead
// byte 0x81..0xFE starts a two-byte character whose both bytes are escaped; every other byte
// is a character of its own.
void appendEncoded(QByteArray &out, const QString &text)
{
    // Room for the longest result, known from the text alone and taken before the conversion:
    // a UTF-16 unit gives at most two bytes, a byte at most three; +1: each copy writes four.
    const qsizetype start = out.size();
    out.resize(start + text.size() * 6 + 1);
    const QByteArray bytes = platform::toGbk(text);
    if (out.size() < start + bytes.size() * 3 + 1)
        out.resize(start + bytes.size() * 3 + 1);
    char *const begin = out.data();
    char *o = begin + start;
    // Every store through `o` may alias anything: the loop reads nothing but locals.
    const auto *const p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    bool trail = false;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned byte = p[i];
        const bool lead = !trail && byte - 0x81u <= 0xFEu - 0x81u;
        const bool escaped = lead || trail || kByteForms[byte][0] == 0;
        std::memcpy(o, kByteForms[escaped ? 256 + byte : byte].data(), sizeof(Unit));
        o += escaped ? 3 : 1;
        trail = lead;
    }
    out.truncate(o - begin);
}

} // namespace

QByteArray URLEncode(const QString &data)
{
    QByteArray out;
    appendEncoded(out, data);
    return out;
}

QByteArray FormBody(const QStringList &names, const QStringList &values)
{
    QByteArray body;
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
        if (i > 0)
            body += '&';
        appendEncoded(body, names.at(i));
        body += '=';
        appendEncoded(body, values.at(i));
    }
    return body;
}

void IEPostStringRequest(const QString &url, const QByteArray &postData)
{
    browser::InternetExplorer browser;
    browser.setVisible(true);
    constexpr int flags = browser::InternetExplorer::navNoHistory |
                          browser::InternetExplorer::navNoReadFromCache |
                          browser::InternetExplorer::navNoWriteToCache;
    browser.Navigate(url, flags, postData, kFormHeaderText);
}

void PostRequest(const QString &url, const QStringList &names, const QStringList &values)
{
    IEPostStringRequest(url, FormBody(names, values));
}

} // namespace transport
