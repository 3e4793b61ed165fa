#include "search/transport.h"

#include "browser/client/browserwindow.h"
#include "platform/gbk.h"

#include <array>
#include <cstring>

namespace search {

const QString kFormHeaderText =
    QStringLiteral("Content-type: application/x-www-form-urlencoded") + QChar(10) + QChar(13);

namespace {

// What each byte of the GBK text becomes, four characters wide so that one 8-byte copy
// writes either form: the escape ("%" and two uppercase hexadecimal digits) and, for a
// one-byte character written as itself, that character (or "+" for the blank; empty where
// the byte is always escaped). Code page 936 has two one-byte characters above ASCII: 0x80
// (the euro sign) and 0xFF (U+F8F5); both are 48 or more and stay as themselves, so that
// the post data carries their bytes.
using Unit = std::array<char16_t, 4>;
struct ByteForms
{
    std::array<Unit, 256> escape{};
    std::array<Unit, 256> self{};
};
constexpr ByteForms kByteForms = [] {
    constexpr char16_t hex[] = u"0123456789ABCDEF";
    ByteForms forms;
    for (size_t byte = 0; byte < 256; ++byte) {
        forms.escape[byte] = {u'%', hex[byte >> 4], hex[byte & 0x0F], 0};
        if (byte >= 0x30 && byte < 0x80)
            forms.self[byte][0] = char16_t(byte);
    }
    forms.self[' '][0] = u'+';
    forms.self[0x80][0] = 0x20AC;
    forms.self[0xFF][0] = 0xF8F5;
    return forms;
}();

} // namespace

QString URLEncode(const QString &data)
{
    // Work on the GBK bytes of the whole text: a lead byte 0x81..0xFE starts a two-byte
    // character whose both bytes are escaped; every other byte is a character of its own.
    // The loop has no branch on the bytes, which in mixed text follow no pattern.
    const QByteArray bytes = platform::toGbk(data);
    QString out(bytes.size() * 3 + 1, Qt::Uninitialized); // +1: each copy writes four
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = begin;
    const auto *const p = reinterpret_cast<const unsigned char *>(bytes.constData());
    bool trail = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned byte = p[i];
        const bool lead = !trail && byte - 0x81u <= 0xFEu - 0x81u;
        const bool escaped = lead || trail || kByteForms.self[byte][0] == 0;
        const Unit &form = escaped ? kByteForms.escape[byte] : kByteForms.self[byte];
        std::memcpy(o, form.data(), sizeof(Unit));
        o += escaped ? 3 : 1;
        trail = lead;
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
    browser::InternetExplorer browser;
    browser.setVisible(true);
    const QByteArray postData = platform::toGbk(formData);
    constexpr int flags = browser::InternetExplorer::navNoHistory |
                          browser::InternetExplorer::navNoReadFromCache |
                          browser::InternetExplorer::navNoWriteToCache;
    browser.Navigate(url, flags, postData, kFormHeaderText);
}

void PostRequest(const QString &url, const QStringList &names, const QStringList &values)
{
    IEPostStringRequest(url, FormBody(names, values));
}

} // namespace search
