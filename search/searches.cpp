/*
 * Turns the texts read from a search page into one form post, or into a message when a required
 * input is missing, and builds the fixed addresses of the quick links and the online check.
 * simpleSearch sends one key pair. advancedSearch and datingSearch share pageSearch, which takes
 * the page's sending fields from pairsOf, resolves every list through RememberedCodes, then writes
 * each pair in pair order followed by the page's constants. Hosts come from services() at each
 * call.
 */
#include "search/searches.h"

#include "platform/gbk.h"
#include "search/services.h"

#include <algorithm>
#include <array>

namespace search {

namespace {

struct Simple
{
    SimpleSearch search;
    Field field;
    const char16_t *path;
    bool paged; // also sends mov=0 and begnum=0
};

// Rows are found by find_if on search, so their order does not matter; the key's pair name and
// empty-field message come from the field's PageField row.
constexpr std::array<Simple, 3> kSimpleSearches = {{
    {SimpleSearch::ByNumber, Field::QqNumber, u"/cgi-bin/friend/oicq_find", false},
    {SimpleSearch::ByNickname, Field::Nickname, u"/cgi-bin/friend/nick_find", true},
    {SimpleSearch::ByEmail, Field::Email, u"/cgi-bin/friend/email_find", true},
}};

// A fixed pair that follows the page's fields.
struct Constant
{
    const char16_t *name;
    const char16_t *value;
};

constexpr const char16_t *kAdvancedPath = u"/cgi-bin/friend/fast_search";
constexpr std::array<Constant, 3> kAdvancedConstants = {{
    {u"SearchClass", u"1"},
    {u"mov2", u"0"},
    {u"begnum2", u"0"},
}};

constexpr const char16_t *kDatingPath = u"/cgi-bin/qlove_find_concise";
constexpr std::array<Constant, 1> kDatingConstants = {{
    {u"havephoto", u"1"},
}};

struct LinkTarget
{
    Link link;
    const char16_t *datingPath; // nullptr: the partner site's entry address
};
constexpr std::array<LinkTarget, 7> kLinks = {{
    {Link::NewMembers, u"/newuser/1_1.htm"},
    {Link::BestLovers, u"/daemon/0.htm"},
    {Link::NewPhotos, u"/newphoto/1_1.htm"},
    {Link::Beauties, u"/daemon/beatify1_1.htm"},
    {Link::NewVoices, u"/newsound/1_1.htm"},
    {Link::Partner, nullptr},
    {Link::PartnerRecommended, nullptr},
}};

// The online-status sites: the name the site list shows, the host and the address's start.
struct StatusSite
{
    const char16_t *name;
    // Member pointer into Services, read at each call, so the host the run currently holds is
    // used.
    QString Services::*host;
    const char16_t *prefix;
};
const std::array<StatusSite, 2> kStatusSites = {{
    {u"网站一", &Services::statusHost1, u"/qqol/qqol.php?s=12&qq="},
    {u"网站二", &Services::statusHost2, u"/qq2000/qqol.php?style=08&qq="},
}};

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Every List or AgeBand field of the Advanced and Dating pages has a ChoiceList; StatusSite has
// none but sends no pair, so pageSearch never asks for it.
const ChoiceList &listOf(const PageField &field)
{
    const ChoiceList *list = choiceList(field.field);
    Q_ASSERT(list);
    return *list;
}

bool isList(const PageField &field)
{
    return field.kind == FieldKind::List || field.kind == FieldKind::AgeBand;
}

// The search of a page that sends its fields: the lists are looked up in the order of their
// pairs, each refused at its entry 0 where the field says so; then every field's pair, then
// the constants.
template <size_t N>
SearchOutcome pageSearch(Page page, const QString &url, const std::array<Constant, N> &constants,
                         const PageValues &values, RememberedCodes &codes)
{
    const std::vector<const PageField *> fields = pairsOf(page);
    QString age;
    for (const PageField *f : fields) {
        if (!isList(*f))
            continue;
        const ChoiceList &list = listOf(*f);
        const QString text = values.value(f->field);
        // Required lists are checked in pair order, so on the dating page with nothing chosen the
        // gender message (pair 0) is returned before the province one (pair 3).
        if (f->required && text == QStringView(list.entries[0].text))
            return {str(f->required), std::nullopt};
        // Stores the found code under the field's memory key; text not in the list, or an entry
        // with no code, leaves the remembered code as it was, and the second loop reads whatever
        // is remembered. The dating gender writes the same key the advanced gender sends.
        const std::optional<QString> code = codes.lookup(list, text);
        // An age band has no memory key, so its code lives only in this search; text not found
        // gives an empty value.
        if (f->kind == FieldKind::AgeBand)
            age = code.value_or(QString());
    }
    FieldList request{url, {}, {}};
    for (const PageField *f : fields) {
        request.names << QLatin1String(f->wire);
        switch (f->kind) {
        case FieldKind::List:
            request.values << codes.code(QLatin1String(f->memory));
            break;
        case FieldKind::AgeBand:
            request.values << age;
            break;
        case FieldKind::Text:
        case FieldKind::Number:
            request.values << values.value(f->field);
            break;
        }
    }
    for (const Constant &c : constants) {
        request.names << str(c.name);
        request.values << str(c.value);
    }
    return {{}, request};
}

} // namespace

SearchOutcome simpleSearch(SimpleSearch search, const PageValues &page)
{
    const auto found = std::find_if(kSimpleSearches.begin(), kSimpleSearches.end(),
                                    [&](const Simple &s) { return s.search == search; });
    Q_ASSERT(found != kSimpleSearches.end());
    const Simple &s = *found;
    const PageField &field = pageField(s.field);
    const QString text = page.value(s.field);
    // Only an empty text is refused; blanks count as input.
    if (text.isEmpty())
        return {str(field.required), std::nullopt};
    FieldList fields{services().friendUrl(str(s.path)), {QLatin1String(field.wire)}, {text}};
    // The nickname and e-mail searches send three pairs, the key then mov=0 and begnum=0; the
    // number search sends only its key.
    if (s.paged) {
        fields.names << QStringLiteral("mov") << QStringLiteral("begnum");
        fields.values << QStringLiteral("0") << QStringLiteral("0");
    }
    return {{}, fields};
}

SearchOutcome advancedSearch(const PageValues &page, RememberedCodes &codes)
{
    return pageSearch(Page::Advanced, services().friendUrl(str(kAdvancedPath)), kAdvancedConstants,
                      page, codes);
}

SearchOutcome datingSearch(const PageValues &page, RememberedCodes &codes)
{
    return pageSearch(Page::Dating, services().datingUrl(str(kDatingPath)), kDatingConstants, page,
                      codes);
}

QString linkAddress(Link link)
{
    // Both partner links open partnerUrl; the others join their path to the dating host, and a
    // Link with no row gives an empty string.
    for (const LinkTarget &l : kLinks) {
        if (l.link == link)
            return l.datingPath ? services().datingUrl(str(l.datingPath)) : services().partnerUrl;
    }
    return {};
}

QStringList statusSiteNames()
{
    QStringList out;
    for (const StatusSite &s : kStatusSites)
        out << str(s.name);
    return out;
}

std::optional<QString> statusAddress(int site, const QString &number)
{
    // A site of -1, as when the list holds typed text, or any index past the table gives nothing.
    if (site < 0 || site >= int(kStatusSites.size()))
        return std::nullopt;
    const StatusSite &s = kStatusSites[size_t(site)];
    QString address = Services::httpUrl(services().*s.host, str(s.prefix));
    // Works on GBK bytes: digits and full stops go in unchanged, every other byte as %XX in
    // uppercase, so "12a" becomes "12%61"; the unsigned char cast keeps a byte such as 0xB0 as
    // "%B0".
    for (const char ch : platform::toGbk(number)) {
        if ((ch >= '0' && ch <= '9') || ch == '.')
            address += QLatin1Char(ch);
        else
            address += QStringLiteral("%%1")
                           .arg(uint(static_cast<unsigned char>(ch)), 2, 16, QLatin1Char('0'))
                           .toUpper();
    }
    return address;
}

bool keyAllowed(Field field, QChar ch)
{
    if (pageField(field).kind != FieldKind::Number)
        return true;
    // QChar(8) is Backspace and QChar(46) the full stop.
    static const QString allowed = QStringLiteral("1234567890") + QChar(8) + QChar(46);
    return allowed.contains(ch);
}

} // namespace search
