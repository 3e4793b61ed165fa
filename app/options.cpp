/*
 * Reads the command line into an Options value without needing a display. parseOptions walks the
 * arguments once against the kOptions table, matching each by its long name or alias. It refuses
 * the first argument that is not UTF-8, unknown, repeated, missing its value or failing
 * hostPortProblem or webAddressProblem. A host or address is written into the Services member its
 * row points at, and a file name into screenshotFile. Help and version are decided only after
 * every argument has been accepted, so a bad argument refuses even when --help is present. The
 * problem functions return an empty string for a good value and a short reason otherwise.
 */
#include "app/options.h"

#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

constexpr auto kProgram = "pelvarin";
constexpr auto kVersion = PELVARIN_VERSION;

enum class Kind { Help, Version, HostPort, WebAddress, File };

struct OptionRow
{
    const char *name;  // without the leading "--"
    const char *alias; // a short form, or nullptr
    Kind kind;
    // A pointer to a member of Services. parseOptions writes the value through it with
    // options.services.*target, and helpText reads the built-in value through it from a
    // default-built Services.
    QString search::Services::*target; // where a host or address goes, or nullptr
    const char *description;
};

using S = search::Services;
// The table's order is both the order of the help lines and the order matching tries. The seen
// flags in parseOptions are indexed by these same positions.
const std::array<OptionRow, 9> kOptions = {{
    {"help", "-h", Kind::Help, nullptr, "Show this help and exit."},
    {"version", "-v", Kind::Version, nullptr, "Show the version and exit."},
    {"friend-host", nullptr, Kind::HostPort, &S::friendHost, "Friend-search service."},
    {"dating-host", nullptr, Kind::HostPort, &S::datingHost, "Dating-search service."},
    {"status-host1", nullptr, Kind::HostPort, &S::statusHost1, "First online-status site."},
    {"status-host2", nullptr, Kind::HostPort, &S::statusHost2, "Second online-status site."},
    {"partner-url", nullptr, Kind::WebAddress, &S::partnerUrl, "Partner dating site's address."},
    {"sponsor-url", nullptr, Kind::WebAddress, &S::sponsorUrl, "Sponsor's home page."},
    {"screenshot", nullptr, Kind::File, nullptr,
     "Write a PNG of the main window to FILE once loaded, then exit."},
}};

// The placeholder shown after an option in the help and in refusals. It is empty for help and
// version, the two kinds that take no value.
QString valueName(Kind kind)
{
    switch (kind) {
    case Kind::HostPort:
        return QStringLiteral("HOST[:PORT]");
    case Kind::WebAddress:
        return QStringLiteral("URL");
    case Kind::File:
        return QStringLiteral("FILE");
    default:
        return QString();
    }
}

bool takesValue(Kind kind)
{
    return kind != Kind::Help && kind != Kind::Version;
}

// Each head is the alias, then --name, then the placeholder, padded to 32 columns and followed by
// one space, so every description starts at column 33. That is the width of indent, which aligns
// the Built in line under rows with a target. Example: "  -h, --help" is 12 characters, so it gets
// 20 spaces of padding.
QString helpText()
{
    QString text = QStringLiteral("Usage: %1 [options]\nPelvarin: find new QQ contacts.\n\n"
                                  "Options:\n")
                       .arg(QLatin1String(kProgram));
    // A default-built Services, so each Built in line shows what that default holds for the
    // option's member.
    const S builtIn;
    const QString indent(33, QLatin1Char(' '));
    for (const OptionRow &o : kOptions) {
        QString head = QStringLiteral("  ");
        if (o.alias)
            head += QLatin1String(o.alias) + QStringLiteral(", ");
        head += QStringLiteral("--") + QLatin1String(o.name);
        if (takesValue(o.kind))
            head += QLatin1Char(' ') + valueName(o.kind);
        text += head.leftJustified(32) + QLatin1Char(' ') + QLatin1String(o.description) +
                QLatin1Char('\n');
        if (o.target)
            text += indent + QStringLiteral("Built in: ") + builtIn.*o.target + QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\nEach search opens in a window of pelvarin-browser, one process that serves every\n"
        "search window of the user on this display until its last window closes; it stays\n"
        "when the main window closes.\n"
        "\nFiles written:\n"
        "  $XDG_RUNTIME_DIR/pelvarin-browser.DISPLAY  the socket of the search windows of a\n"
        "      display, while they are open (in /tmp/pelvarin-UID.N/ when that folder cannot\n"
        "      hold it)\n"
        "  ~/.cache/mesa_shader_cache/  shaders the OpenGL driver compiles for the online check\n"
        "  ~/.local/share/Pelvarin/QtWebEngine/OffTheRecord/  an empty folder that the web\n"
        "      engine makes for its memory-only profiles\n"
        "Web pages are kept in memory only; the window's settings are built in.\n");
    return text;
}

// A value shown in a one-line message: characters that would break or hide the line are
// written as escapes.
QString shown(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 ||
            c.isSurrogate())
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Used for arguments that failed UTF-8 decoding. Printable ASCII stays as it is, and every other
// byte becomes \x with two hex digits; byte 0xFF shows as \xff.
QString shownBytes(const QByteArray &bytes)
{
    QString out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F)
            out += QLatin1Char(ch);
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Decodes the whole argument in one stateless call, and hasError reports any invalid sequence.
// *text is filled either way, but callers use it only when true is returned.
bool isUtf8(const QByteArray &bytes, QString *text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString portProblem(const QString &port)
{
    if (port.isEmpty())
        return QStringLiteral("the port is empty");
    // At most five ASCII digits are allowed before toInt, so the number always fits an int. Signs,
    // spaces and non-ASCII digits are refused as not a number. Example: "8080" passes, while
    // "99999" and "0" are numbers but fail the range check below.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isAsciiDigit))
        return QStringLiteral("the port is not a number");
    const int number = port.toInt();
    if (number < 1 || number > 65535)
        return QStringLiteral("the port must be 1 to 65535");
    return QString();
}

QString hostProblem(const QString &host)
{
    if (host.isEmpty())
        return QStringLiteral("the host is empty");
    if (host.startsWith(QLatin1Char('['))) {
        // An IPv6 address: hexadecimal digits, colons and an IPv4 tail; no zone, no future forms.
        const QString inner = host.mid(1, host.size() - 2);
        const bool plain = std::all_of(inner.begin(), inner.end(), [](QChar c) {
            return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || c == QLatin1Char(':') ||
                   c == QLatin1Char('.');
        });
        // The character check keeps out a zone's '%' and the 'v' of future forms, which strict
        // QUrl parsing would otherwise accept. The URL then confirms the bracketed text is a
        // well-formed IPv6 address.
        const QUrl url(QStringLiteral("http://") + host + QLatin1Char('/'), QUrl::StrictMode);
        if (!host.endsWith(QLatin1Char(']')) || !plain || !url.isValid() || url.host().isEmpty())
            return QStringLiteral("not an IPv6 address");
        return QString();
    }
    // Non-ASCII characters are skipped here. ASCII ones must be a letter, a digit, a hyphen or a
    // dot, so '@' gets its own message and characters such as '_', ':' or '/' are refused by name.
    for (const QChar c : host) {
        if (c.unicode() >= 0x80)
            continue; // an international name, checked in its ASCII form below
        if (c == QLatin1Char('@'))
            return QStringLiteral("a user or password is not allowed");
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return QStringLiteral("%1 is not allowed in a host name").arg(shown(c));
    }
    // The rules hold for the name as given and for its ASCII form, which can only be longer.
    auto labelProblem = [](const auto &labels) {
        for (const auto &label : labels) {
            if (label.isEmpty())
                return QStringLiteral("the host has an empty label");
            if (label.size() > 63)
                return QStringLiteral("a label of the host is longer than 63 characters");
        }
        return QString();
    };
    // An empty label is refused in the name as given. Example: the trailing dot of "example.com."
    // makes an empty last label.
    if (const QString problem = labelProblem(host.split(QLatin1Char('.'))); !problem.isEmpty())
        return problem;
    // The empty result of toAce is taken as a name that cannot be converted. The 253-character
    // limit is measured on this ASCII form.
    const QByteArray ace = QUrl::toAce(host);
    if (ace.isEmpty())
        return QStringLiteral("not a valid host name");
    if (ace.size() > 253)
        return QStringLiteral("the host is longer than 253 characters");
    const QList<QByteArray> labels = ace.split('.');
    if (const QString problem = labelProblem(labels); !problem.isEmpty())
        return problem;
    // A name that ends in a number is read as an IPv4 address by browsers: it must be one,
    // written as four decimal numbers of 0 to 255.
    const QByteArray &last = labels.last();
    if (std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const bool dotted =
            labels.size() == 4 &&
            std::all_of(labels.begin(), labels.end(), [](const QByteArray &l) {
                bool number = false;
                const int value = l.toInt(&number, 10);
                return number && l.size() <= 3 && value <= 255 && l.at(0) != '+' && l.at(0) != '-';
            });
        if (!dotted)
            return QStringLiteral("not an IPv4 address");
    }
    return QString();
}

} // namespace

// Splits at the first colon, or for a bracketed host only at a colon right after ']'. So
// "example.com:8080" gives host "example.com" and port "8080", while an unbracketed "::1" gives an
// empty host. The host is checked before the port so its problem is reported first.
QString hostPortProblem(const QString &value)
{
    QString host = value;
    QString problem;
    qsizetype colon = -1;
    if (value.startsWith(QLatin1Char('['))) {
        const qsizetype close = value.indexOf(QLatin1Char(']'));
        if (close < 0)
            return QStringLiteral("not an IPv6 address");
        if (close + 1 < value.size()) {
            if (value.at(close + 1) != QLatin1Char(':'))
                return QStringLiteral("only a port may follow the host");
            colon = close + 1;
        }
    } else {
        colon = value.indexOf(QLatin1Char(':'));
    }
    if (colon >= 0) {
        host = value.left(colon);
        // A trailing colon leaves an empty port, which portProblem refuses.
        problem = portProblem(value.mid(colon + 1));
    }
    if (const QString h = hostProblem(host); !h.isEmpty())
        return h;
    if (!problem.isEmpty())
        return problem;
    // What the searches build from the value must still name this host and nothing more.
    const QUrl url(S::httpUrl(value, QStringLiteral("/")), QUrl::StrictMode);
    // The URL built by Services::httpUrl with path "/" must parse strictly and come back with that
    // same path and no user info, query or fragment.
    if (!url.isValid() || url.host().isEmpty() || url.path() != QLatin1String("/") ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return QStringLiteral("not a valid host");
    return QString();
}

QString webAddressProblem(const QString &value)
{
    const qsizetype schemeEnd = value.indexOf(QLatin1String("://"));
    // With no "://" the scheme is cut to empty, since left() with a negative count would return
    // the whole value.
    const QString scheme = value.left(qMax<qsizetype>(schemeEnd, 0)).toLower();
    if (schemeEnd < 0 || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("the address must start with http:// or https://");
    for (const QChar c : value) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\'))
            return QStringLiteral("%1 is not allowed in an address").arg(shown(c));
    }
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = value.size();
    for (const char end : {'/', '?', '#'}) {
        const qsizetype at = value.indexOf(QLatin1Char(end), authorityStart);
        if (at >= 0)
            authorityEnd = qMin(authorityEnd, at);
    }
    const QString authority = value.mid(authorityStart, authorityEnd - authorityStart);
    if (authority.contains(QLatin1Char('@')))
        return QStringLiteral("a user or password is not allowed");
    if (const QString problem = hostPortProblem(authority); !problem.isEmpty())
        return problem;
    // The whole address is also parsed strictly, so a path, query or fragment that QUrl rejects
    // refuses the address too.
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.port() == 0)
        return QStringLiteral("not a valid address");
    return QString();
}

Options parseOptions(const QList<QByteArray> &arguments)
{
    Options options;
    // Sets the action and the message and returns a copy of options, so each refusal is a single
    // return that stops at the first bad argument.
    auto refuse = [&options](const QString &why) {
        options.action = Options::Action::Refuse;
        options.message = why;
        return options;
    };
    // Flags are kept per row, so a repeat is refused even when the two spellings differ, as in -h
    // followed by --help.
    std::array<bool, kOptions.size()> seen{};
    bool help = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument;
        if (!isUtf8(arguments.at(i), &argument))
            return refuse(QStringLiteral("argument %1 is not UTF-8 text: %2")
                              .arg(i + 1)
                              .arg(shownBytes(arguments.at(i))));
        // Splits at the first '=': "--friend-host=a:80" gives name "--friend-host" and value
        // "a:80". An alias is split the same way, so "-h=x" matches -h and is then refused for
        // carrying a value.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals >= 0 ? argument.left(equals) : argument;
        size_t index = 0;
        while (index < kOptions.size() &&
               name != QStringLiteral("--") + QLatin1String(kOptions[index].name) &&
               !(kOptions[index].alias && name == QLatin1String(kOptions[index].alias)))
            ++index;
        if (index == kOptions.size()) {
            // Only the name part is shown for an unknown option, and the whole argument is shown
            // for a stray word.
            if (argument.startsWith(QLatin1Char('-')))
                return refuse(QStringLiteral("unknown option %1 (see --help)").arg(shown(name)));
            return refuse(
                QStringLiteral("unexpected argument %1 (see --help)").arg(shown(argument)));
        }
        const OptionRow &row = kOptions[index];
        const QString option = QStringLiteral("--") + QLatin1String(row.name);
        if (seen[index])
            return refuse(QStringLiteral("%1 is given more than once").arg(option));
        seen[index] = true;

        if (!takesValue(row.kind)) {
            if (equals >= 0)
                return refuse(QStringLiteral("%1 takes no value").arg(option));
            (row.kind == Kind::Help ? help : version) = true;
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else {
            // The next argument is the value, unless it is another option.
            if (i + 1 >= arguments.size() ||
                (arguments.at(i + 1).startsWith('-') && arguments.at(i + 1).size() > 1))
                return refuse(
                    QStringLiteral("%1 needs a value: %2").arg(option, valueName(row.kind)));
            ++i;
            if (!isUtf8(arguments.at(i), &value))
                return refuse(QStringLiteral("%1: the value is not UTF-8 text: %2")
                                  .arg(option, shownBytes(arguments.at(i))));
        }
        QString problem;
        switch (row.kind) {
        case Kind::HostPort:
            problem = hostPortProblem(value);
            break;
        case Kind::WebAddress:
            problem = webAddressProblem(value);
            break;
        default:
            // Only --screenshot reaches this branch, since it is the only valued row that is
            // neither a host nor an address. Its file name is refused only when empty.
            if (value.isEmpty())
                problem = QStringLiteral("the file name is empty");
            break;
        }
        if (!problem.isEmpty())
            return refuse(QStringLiteral("%1: not a valid %2 (%3): %4")
                              .arg(option, valueName(row.kind), problem, shown(value)));
        // Rows with a target are the host and address options; --screenshot is the only valued row
        // without one.
        if (row.target)
            options.services.*row.target = value;
        else
            options.screenshotFile = value;
    }
    // Help is checked before version, so help wins when both are given. Neither is acted on until
    // every argument has been read and accepted.
    if (help) {
        options.action = Options::Action::ShowHelp;
        options.message = helpText();
    } else if (version) {
        options.action = Options::Action::ShowVersion;
        options.message =
            QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(kVersion));
    }
    return options;
}
