#pragma once

#include "search/pagefields.h"
#include "search/vocabulary.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace search {

// One form post: the target address and its name = value pairs, in order.
struct FieldList
{
    QString url;
    QStringList names;
    QStringList values;
};

// What a search button does: either a message for a missing input, or one request.
struct SearchOutcome
{
    QString message;
    std::optional<FieldList> request;
};

// Each search takes the texts of its page's fields as read when its button was clicked, and
// the remembered codes of the window that holds the page.

// The three searches of the simple-search page, each by one exact key.
enum class SimpleSearch {
    ByNumber,   // the QQ number
    ByNickname, // the nickname
    ByEmail,    // the e-mail address
};
SearchOutcome simpleSearch(SimpleSearch search, const PageValues &page);
// The advanced search: every field of its page, no required input.
SearchOutcome advancedSearch(const PageValues &page, RememberedCodes &codes);
// The dating search: gender and province must be chosen; five pairs.
SearchOutcome datingSearch(const PageValues &page, RememberedCodes &codes);

// The quick links: pages of the dating site, and the partner site (from the dating page and
// from the simple-search page's recommendation).
enum class Link {
    NewMembers,
    BestLovers,
    NewPhotos,
    Beauties,
    NewVoices,
    Partner,
    PartnerRecommended,
};
// The fixed address a quick link opens.
QString linkAddress(Link link);

// The online-status sites as the site list shows them, in its order.
QStringList statusSiteNames();
// The online check: the status address for the chosen site (its place in the site list) and
// number, or nothing when no site is chosen. The number goes in as typed where it holds only digits
// and full stops; any other character is percent-encoded, so it cannot change the address.
std::optional<QString> statusAddress(int site, const QString &number);
inline const QString kEmptyNumberMessage = QStringLiteral("请输入QQ号码！");
// What the browser area says when the site list holds typed text and no site is chosen.
inline const QString kNoSiteNote =
    QStringLiteral("没有选择网站。\n请从列表中选择一个网站，再查询一次。");

// Whether a typed character may reach a field: the number fields (the fields of kind Number)
// take only digits, Backspace and the full stop; every other field takes all.
bool keyAllowed(Field field, QChar ch);

} // namespace search
