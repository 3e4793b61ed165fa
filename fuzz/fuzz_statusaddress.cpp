// The status address: whatever the number field holds, the address that the status view
// loads keeps its site's host, path and query item, and the number stays one query value.

#include "fuzz/fuzzsupport.h"
#include "search/searches.h"
#include "search/services.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

struct Site
{
    const char *path;
    const char *fixedKey;
    const char *fixedValue;
};
const Site kSites[2] = {{"/qqol/qqol.php", "s", "12"}, {"/qq2000/qqol.php", "style", "08"}};

bool isPlainNumber(const QString &number)
{
    for (const QChar c : number) {
        if (!(c.isDigit() && c.unicode() < 0x80) && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the site and whether it is on a port of its own.
    const int site = data[0] & 1;
    const bool withPort = data[0] & 2;
    search::services().statusHost1 = withPort ? "127.0.0.1:8080" : "status1.test";
    search::services().statusHost2 = withPort ? "[::1]:8081" : "status2.test";
    const QString number = utf16Of(data + 1, size - 1);

    const std::optional<QString> address = search::statusAddress(site, number);
    FUZZ_CHECK(address.has_value(), number);
    const QString prefix = search::Services::httpUrl(
        site == 0 ? search::services().statusHost1 : search::services().statusHost2,
        QString::fromLatin1(kSites[site].path) + QLatin1Char('?') +
            QLatin1String(kSites[site].fixedKey) + QLatin1Char('=') +
            QLatin1String(kSites[site].fixedValue) + QStringLiteral("&qq="));
    FUZZ_CHECK(address->startsWith(prefix), *address);
    if (isPlainNumber(number))
        FUZZ_CHECK(*address == prefix + number, *address); // appended as typed

    // As the status view reads it.
    const QUrl url(*address, QUrl::TolerantMode);
    const QUrl base(prefix, QUrl::TolerantMode);
    FUZZ_CHECK(url.isValid(), *address);
    FUZZ_CHECK(url.scheme() == QLatin1String("http"), *address);
    FUZZ_CHECK(url.host() == base.host() && url.port() == base.port(), *address);
    FUZZ_CHECK(url.userInfo().isEmpty() && !url.hasFragment(), *address);
    FUZZ_CHECK(url.path() == QLatin1String(kSites[site].path), *address);
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    FUZZ_CHECK(items.size() == 2, *address);
    FUZZ_CHECK(items.at(0).first == QLatin1String(kSites[site].fixedKey) &&
                   items.at(0).second == QLatin1String(kSites[site].fixedValue),
               *address);
    FUZZ_CHECK(items.at(1).first == QLatin1String("qq"), *address);
    return 0;
}
