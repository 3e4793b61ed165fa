#include "searches.h"

#include "gbk.h"
#include "services.h"

#include <array>

namespace search {

namespace {

// Where the value of one pair comes from.
enum class Source {
    Code,     // the remembered code of a list
    Age,      // the age band found by this search, or nothing
    Text,     // a text field as it stands
    Constant, // a fixed value
};

struct Pair
{
    const char16_t *name;
    Source source;
    const char16_t *from; // list or field name, or the constant
};

struct Simple
{
    const char16_t *field;
    const char16_t *path;
    const char16_t *key;
    bool paged; // also sends mov=0 and begnum=0
    const char16_t *message;
};

constexpr std::array<Simple, 3> kSimpleSearches = {{
    {u"txt1(1)", u"/cgi-bin/friend/oicq_find", u"oicq_no", false, u"请输入QQ号码！"},
    {u"txt1(2)", u"/cgi-bin/friend/nick_find", u"nickname", true, u"请输入昵称！"},
    {u"txt1(3)", u"/cgi-bin/friend/email_find", u"semail", true, u"请输入电子邮件！"},
}};

constexpr const char16_t *kAdvancedPath = u"/cgi-bin/friend/fast_search";
constexpr std::array<const char16_t *, 10> kAdvancedLookupOrder = {
    u"Combo1", u"Combo4", u"Combo2", u"Combo3", u"Combo5",
    u"Combo6", u"Combo7", u"Combo8", u"Combo9", u"Combo10",
};
constexpr std::array<Pair, 18> kAdvancedPairs = {{
    {u"area", Source::Code, u"Combo1"},
    {u"education", Source::Code, u"Combo4"},
    {u"gender", Source::Code, u"Combo2"},
    {u"vocation", Source::Code, u"Combo5"},
    {u"age", Source::Age, u"Combo3"},
    {u"constellation", Source::Code, u"Combo6"},
    {u"postcode", Source::Text, u"txt1(7)"},
    {u"blood", Source::Code, u"Combo7"},
    {u"add", Source::Text, u"txt1(4)"},
    {u"shengxiao", Source::Code, u"Combo8"},
    {u"email", Source::Text, u"txt1(5)"},
    {u"marital", Source::Code, u"Combo9"},
    {u"nick", Source::Text, u"txt1(6)"},
    {u"employment", Source::Code, u"Combo10"},
    {u"college", Source::Text, u"txt1(8)"},
    {u"SearchClass", Source::Constant, u"1"},
    {u"mov2", Source::Constant, u"0"},
    {u"begnum2", Source::Constant, u"0"},
}};

constexpr const char16_t *kDatingPath = u"/cgi-bin/qlove_find_concise";
constexpr std::array<Pair, 5> kDatingPairs = {{
    {u"sex", Source::Code, u"Combo12"},
    {u"agefrom", Source::Text, u"txt1(0)"},
    {u"ageto", Source::Text, u"txt1(10)"},
    {u"place", Source::Code, u"Combo11"},
    {u"havephoto", Source::Constant, u"1"},
}};

// The two lists the dating search refuses at their header, in the order it checks them.
struct Required
{
    const char16_t *list;
    const char16_t *message;
};
constexpr std::array<Required, 2> kDatingRequired = {{
    {u"Combo12", u"请选择性别！"},
    {u"Combo11", u"请选择地区！"},
}};

struct Link
{
    const char16_t *button;
    const char16_t *datingPath; // nullptr: the partner site's entry address
};
constexpr std::array<Link, 7> kLinks = {{
    {u"xpcmdbutton1", u"/newuser/1_1.htm"},
    {u"xpcmdbutton2", u"/daemon/0.htm"},
    {u"xpcmdbutton3", u"/newphoto/1_1.htm"},
    {u"xpcmdbutton4", u"/daemon/beatify1_1.htm"},
    {u"xpcmdbutton5", u"/newsound/1_1.htm"},
    {u"xpcmdbutton6", nullptr},
    {u"xpcmdbutton11", nullptr},
}};

struct StatusSite
{
    QString Services::*host;
    const char16_t *prefix;
};
const std::array<StatusSite, 2> kStatusSites = {{
    {&Services::statusHost1, u"/qqol/qqol.php?s=12&qq="},
    {&Services::statusHost2, u"/qq2000/qqol.php?style=08&qq="},
}};

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

const ChoiceList &listOf(const char16_t *control)
{
    const ChoiceList *list = choiceList(str(control));
    Q_ASSERT(list);
    return *list;
}

template <size_t N>
FieldList buildFields(const QString &url, const std::array<Pair, N> &pairs, const PageReader &page,
                      const RememberedCodes &codes, const QString &age = {})
{
    FieldList fields{url, {}, {}};
    for (const Pair &p : pairs) {
        fields.names << str(p.name);
        switch (p.source) {
        case Source::Code:
            fields.values << codes.code(QLatin1String(listOf(p.from).memory));
            break;
        case Source::Age:
            fields.values << age;
            break;
        case Source::Text:
            fields.values << page(str(p.from));
            break;
        case Source::Constant:
            fields.values << str(p.from);
            break;
        }
    }
    return fields;
}

} // namespace

SearchOutcome simpleSearch(int which, const PageReader &page)
{
    const Simple &s = kSimpleSearches.at(size_t(which));
    const QString text = page(str(s.field));
    if (text.isEmpty())
        return {str(s.message), std::nullopt};
    FieldList fields{services().friendUrl(str(s.path)), {str(s.key)}, {text}};
    if (s.paged) {
        fields.names << QStringLiteral("mov") << QStringLiteral("begnum");
        fields.values << QStringLiteral("0") << QStringLiteral("0");
    }
    return {{}, fields};
}

SearchOutcome advancedSearch(const PageReader &page, RememberedCodes &codes)
{
    QString age;
    for (const char16_t *control : kAdvancedLookupOrder) {
        const ChoiceList &list = listOf(control);
        const std::optional<QString> code = codes.lookup(list, page(str(control)));
        if (list.memory[0] == '\0')
            age = code.value_or(QString());
    }
    return {
        {},
        buildFields(services().friendUrl(str(kAdvancedPath)), kAdvancedPairs, page, codes, age)};
}

SearchOutcome datingSearch(const PageReader &page, RememberedCodes &codes)
{
    for (const Required &r : kDatingRequired) {
        const ChoiceList &list = listOf(r.list);
        const QString text = page(str(r.list));
        if (text == QStringView(list.entries[0].text))
            return {str(r.message), std::nullopt};
        codes.lookup(list, text);
    }
    return {{}, buildFields(services().datingUrl(str(kDatingPath)), kDatingPairs, page, codes)};
}

QString linkAddress(const QString &button)
{
    for (const Link &l : kLinks) {
        if (button == QStringView(l.button))
            return l.datingPath ? services().datingUrl(str(l.datingPath)) : services().partnerUrl;
    }
    return {};
}

QStringList linkButtons()
{
    QStringList out;
    for (const Link &l : kLinks)
        out << str(l.button);
    return out;
}

std::optional<QString> statusAddress(int site, const QString &number)
{
    if (site < 0 || site >= int(kStatusSites.size()))
        return std::nullopt;
    const StatusSite &s = kStatusSites[size_t(site)];
    QString address = Services::httpUrl(services().*s.host, str(s.prefix));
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

bool isNumberField(int txtIndex)
{
    switch (txtIndex) {
    case 0:
    case 1:
    case 7:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

bool keyAllowed(int txtIndex, QChar ch)
{
    if (!isNumberField(txtIndex))
        return true;
    static const QString allowed = QStringLiteral("1234567890") + QChar(8) + QChar(46);
    return allowed.contains(ch);
}

} // namespace search
