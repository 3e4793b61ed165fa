#include "options.h"

#include "services.h"

#include <QCommandLineParser>
#include <QUrl>

#include <array>

namespace {

// HOST or HOST:PORT, nothing else: the value becomes part of an address.
bool isHostPort(const QString &value)
{
    if (value.isEmpty())
        return false;
    const QUrl url(QStringLiteral("http://") + value + QLatin1Char('/'), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.path() == QLatin1String("/") &&
           url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

bool isWebAddress(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

Options parseOptions(const QStringList &arguments)
{
    search::Services &s = search::services();
    struct HostOption
    {
        const char *name;
        QString *target;
        bool isUrl;
        const char *description;
    };
    const std::array<HostOption, 6> hosts = {{
        {"friend-host", &s.friendHost, false, "Friend-search service, HOST[:PORT]."},
        {"dating-host", &s.datingHost, false, "Dating-search service, HOST[:PORT]."},
        {"status-host1", &s.statusHost1, false, "First online-status site, HOST[:PORT]."},
        {"status-host2", &s.statusHost2, false, "Second online-status site, HOST[:PORT]."},
        {"partner-url", &s.partnerUrl, true, "Partner dating site's entry address."},
        {"sponsor-url", &s.sponsorUrl, true, "Sponsor's home page."},
    }};

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pelvarin: find new QQ contacts."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const HostOption &h : hosts) {
        parser.addOption(
            QCommandLineOption(QLatin1String(h.name), QLatin1String(h.description),
                               h.isUrl ? QStringLiteral("URL") : QStringLiteral("HOST[:PORT]")));
    }
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Write a PNG of the main window to FILE once loaded, then exit."),
        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    parser.process(arguments);

    Options options;
    for (const HostOption &h : hosts) {
        const QString name = QLatin1String(h.name);
        if (!parser.isSet(name))
            continue;
        const QString value = parser.value(name);
        if (h.isUrl ? !isWebAddress(value) : !isHostPort(value)) {
            options.error =
                QStringLiteral("--%1: not a valid %2: %3")
                    .arg(name,
                         h.isUrl ? QStringLiteral("web address") : QStringLiteral("HOST[:PORT]"),
                         value);
            return options;
        }
        *h.target = value;
    }
    options.screenshotFile = parser.value(screenshot);
    return options;
}
