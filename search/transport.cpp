#include "transport.h"

#include "browserwindow.h"
#include "gbk.h"

#include <array>

namespace search {

const QString kFormHeaderText =
    QStringLiteral("Content-type: application/x-www-form-urlencoded") + QChar(10) + QChar(13);

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// What a one-byte GBK character becomes in the body: the character itself, "+" for the
// blank, or 0 where the byte is written as an escape. Code page 936 has two one-byte
// characters above ASCII: 0x80 (the euro sign) and 0xFF (U+F8F5); both are 48 or more and
// stay as themselves, so that the post data carries their bytes.
constexpr std::array<char16_t, 256> kOneByte = [] {
    std::array<char16_t, 256> table{};
    for (int byte = 0x30; byte < 0x80; ++byte)
        table[size_t(byte)] = char16_t(byte);
    table[' '] = u'+';
    table[0x80] = 0x20AC;
    table[0xFF] = 0xF8F5;
    return table;
}();

char16_t *writeEscape(char16_t *out, unsigned char byte)
{
    out[0] = u'%';
    out[1] = kHexDigits[byte >> 4];
    out[2] = kHexDigits[byte & 0x0F];
    return out + 3;
}

} // namespace

QString URLEncode(const QString &data)
{
    // Work on the GBK bytes of the whole text: a lead byte 0x81..0xFE starts a two-byte
    // character, every other byte is a character of its own.
    const QByteArray bytes = platform::toGbk(data);
    QString out(bytes.size() * 3, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = begin;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = p + bytes.size();
    while (p != end) {
        const unsigned char byte = *p++;
        if (byte >= 0x81 && byte <= 0xFE && p != end) {
            o = writeEscape(o, byte);
            o = writeEscape(o, *p++);
        } else if (const char16_t self = kOneByte[byte]) {
            *o++ = self;
        } else {
            o = writeEscape(o, byte);
        }
    }
    out.truncate(o - begin);
    return out;
}

QString FormBody(const QStringList &names, const QStringList &values)
{
    QString body;
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
        const QString name = URLEncode(names.at(i));
        const QString value = URLEncode(values.at(i));
        if (!body.isEmpty())
            body += QLatin1Char('&');
        body += name;
        body += QLatin1Char('=');
        body += value;
    }
    return body;
}

void IEPostStringRequest(const QString &url, const QString &formData)
{
    platform::InternetExplorer browser;
    browser.setVisible(true);
    const QByteArray postData = platform::toGbk(formData);
    constexpr int flags = platform::InternetExplorer::navNoHistory |
                          platform::InternetExplorer::navNoReadFromCache |
                          platform::InternetExplorer::navNoWriteToCache;
    browser.Navigate(url, flags, postData, kFormHeaderText);
}

void PostRequest(const QString &url, const QStringList &names, const QStringList &values)
{
    IEPostStringRequest(url, FormBody(names, values));
}

} // namespace search
