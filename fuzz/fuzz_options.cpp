// The command line: never a crash; a refusal is one line; every value taken is the argument
// as given, and the address built from it keeps the rules for hosts, ports and users.

#include "app/options.h"
#include "fuzz/fuzzsupport.h"

#include <QStringDecoder>
#include <QUrl>

namespace {

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

// The host of an address as the engine will look it up: at most 253 characters, labels of
// 1 to 63, or an IPv6 address.
void checkHost(const QUrl &url, const QString &value)
{
    FUZZ_CHECK(url.isValid() && !url.host().isEmpty(), value);
    FUZZ_CHECK(url.userInfo().isEmpty(), value);
    FUZZ_CHECK(url.port() == -1 || (url.port() >= 1 && url.port() <= 65535), value);
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        return; // IPv6
    FUZZ_CHECK(host.size() <= 253, value);
    for (const QString &label : host.split(QLatin1Char('.')))
        FUZZ_CHECK(!label.isEmpty() && label.size() <= 63, value);
}

// The value given for an option, as --name VALUE or --name=VALUE.
QByteArray givenValue(const QList<QByteArray> &args, const QByteArray &option, int *count)
{
    QByteArray value;
    *count = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == option && i + 1 < args.size()) {
            value = args.at(++i);
            ++*count;
        } else if (args.at(i).startsWith(option + '=')) {
            value = args.at(i).mid(option.size() + 1);
            ++*count;
        }
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Arguments are separated by NUL, as they are in a process's memory.
    const QList<QByteArray> args =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const Options options = parseOptions(args);

    if (options.action == Options::Action::Refuse) {
        FUZZ_CHECK(!options.message.isEmpty(), QString());
        FUZZ_CHECK(!options.message.contains(QLatin1Char('\n')) &&
                       !options.message.contains(QLatin1Char('\r')),
                   options.message);
        return 0;
    }
    for (const QByteArray &a : args)
        FUZZ_CHECK(isUtf8(a), QString::fromLatin1(a.toHex()));
    if (options.action != Options::Action::Run) {
        FUZZ_CHECK(!options.message.isEmpty(), QString());
        return 0;
    }

    const search::Services defaults;
    struct Field
    {
        const char *option;
        QString search::Services::*member;
        bool isUrl;
    };
    const Field fields[] = {
        {"--friend-host", &search::Services::friendHost, false},
        {"--dating-host", &search::Services::datingHost, false},
        {"--status-host1", &search::Services::statusHost1, false},
        {"--status-host2", &search::Services::statusHost2, false},
        {"--partner-url", &search::Services::partnerUrl, true},
        {"--sponsor-url", &search::Services::sponsorUrl, true},
    };
    for (const Field &f : fields) {
        int count = 0;
        const QByteArray given = givenValue(args, f.option, &count);
        FUZZ_CHECK(count <= 1, QString::fromLatin1(f.option));
        const QString taken = options.services.*f.member;
        if (count == 0) {
            FUZZ_CHECK(taken == defaults.*f.member, taken);
            continue;
        }
        FUZZ_CHECK(taken == QString::fromUtf8(given), taken); // the value round-trips
        if (f.isUrl) {
            const QUrl url(taken, QUrl::StrictMode);
            FUZZ_CHECK(url.scheme() == QLatin1String("http") ||
                           url.scheme() == QLatin1String("https"),
                       taken);
            checkHost(url, taken);
            FUZZ_CHECK(webAddressProblem(taken).isEmpty(), taken);
        } else {
            // What a search builds from it: this host, this path, nothing else.
            const QUrl url(search::Services::httpUrl(taken, QStringLiteral("/p/q.php?x=1")),
                           QUrl::StrictMode);
            checkHost(url, taken);
            FUZZ_CHECK(url.path() == QLatin1String("/p/q.php"), taken);
            FUZZ_CHECK(url.query() == QLatin1String("x=1") && !url.hasFragment(), taken);
            FUZZ_CHECK(hostPortProblem(taken).isEmpty(), taken);
        }
    }
    int count = 0;
    const QByteArray file = givenValue(args, "--screenshot", &count);
    FUZZ_CHECK(count <= 1, QStringLiteral("--screenshot"));
    FUZZ_CHECK(options.screenshotFile == (count ? QString::fromUtf8(file) : QString()),
               options.screenshotFile);
    return 0;
}
