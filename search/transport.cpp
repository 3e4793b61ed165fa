#include "transport.h"

#include "browserwindow.h"
#include "gbk.h"

namespace search {

const QString kFormHeaderText =
    QStringLiteral("Content-type: application/x-www-form-urlencoded") + QChar(10) + QChar(13);

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void appendEscape(QString &out, unsigned char byte)
{
    out += QLatin1Char('%');
    out += QChar(kHexDigits[byte >> 4]);
    out += QChar(kHexDigits[byte & 0x0F]);
}

} // namespace

QString URLEncode(const QString &data)
{
    // Work on the GBK bytes of the whole text: a lead byte 0x81..0xFE starts a two-byte
    // character, every other byte is a character of its own (0x80 is the euro sign).
    const QByteArray bytes = platform::toGbk(data);
    QString out;
    out.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < bytes.size()) {
            appendEscape(out, byte);
            appendEscape(out, static_cast<unsigned char>(bytes[++i]));
        } else if (byte == ' ') {
            out += QLatin1Char('+');
        } else if (byte < 0x30) {
            appendEscape(out, byte);
        } else if (byte == 0x80) {
            out += QChar(0x20AC);
        } else {
            out += QLatin1Char(char(byte));
        }
    }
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
