#include "search/pagefields.h"

#include <algorithm>

namespace search {

namespace {

using K = FieldKind;
using P = Page;
using R = Reset;

const std::vector<PageField> kFields = {
    // Simple search: three searches of one field each.
    // QQ number
    {"txt1(1)", P::Simple, K::Number, "oicq_no", 0, nullptr, R::Kept, u"请输入QQ号码！"},
    // nickname
    {"txt1(2)", P::Simple, K::Text, "nickname", 0, nullptr, R::Kept, u"请输入昵称！"},
    // e-mail address
    {"txt1(3)", P::Simple, K::Text, "semail", 0, nullptr, R::Kept, u"请输入电子邮件！"},

    // Advanced search.
    // region
    {"Combo1", P::Advanced, K::List, "area", 0, "area", R::FirstEntry, nullptr},
    // education
    {"Combo4", P::Advanced, K::List, "education", 1, "education", R::FirstEntry, nullptr},
    // gender
    {"Combo2", P::Advanced, K::List, "gender", 2, "gender", R::FirstEntry, nullptr},
    // age band
    {"Combo3", P::Advanced, K::AgeBand, "age", 4, nullptr, R::FirstEntry, nullptr},
    // line of work
    {"Combo5", P::Advanced, K::List, "vocation", 3, "vocation", R::FirstEntry, nullptr},
    // star sign
    {"Combo6", P::Advanced, K::List, "constellation", 5, "constellation", R::FirstEntry, nullptr},
    // blood type
    {"Combo7", P::Advanced, K::List, "blood", 7, "blood", R::FirstEntry, nullptr},
    // zodiac animal
    {"Combo8", P::Advanced, K::List, "shengxiao", 9, "shengxiao", R::FirstEntry, nullptr},
    // marital status
    {"Combo9", P::Advanced, K::List, "marital", 11, "marital", R::FirstEntry, nullptr},
    // employment
    {"Combo10", P::Advanced, K::List, "employment", 13, "employment", R::FirstEntry, nullptr},
    // address
    {"txt1(4)", P::Advanced, K::Text, "add", 8, nullptr, R::Empty, nullptr},
    // e-mail address
    {"txt1(5)", P::Advanced, K::Text, "email", 10, nullptr, R::Empty, nullptr},
    // nickname
    {"txt1(6)", P::Advanced, K::Text, "nick", 12, nullptr, R::Empty, nullptr},
    // postcode
    {"txt1(7)", P::Advanced, K::Number, "postcode", 6, nullptr, R::Empty, nullptr},
    // college
    {"txt1(8)", P::Advanced, K::Text, "college", 14, nullptr, R::Empty, nullptr},

    // Online check: read by the check itself, not sent as pairs.
    // status site
    {"Combo123", P::Status, K::List, nullptr, -1, nullptr, R::FirstEntry, nullptr},
    // QQ number
    {"txt1(9)", P::Status, K::Number, nullptr, -1, nullptr, R::Empty, nullptr},

    // Dating search. The gender sought shares its remembered code with the advanced gender.
    // province
    {"Combo11", P::Dating, K::List, "place", 3, "place", R::FirstEntry, u"请选择地区！"},
    // gender sought
    {"Combo12", P::Dating, K::List, "sex", 0, "gender", R::FirstEntry, u"请选择性别！"},
    // lowest age
    {"txt1(0)", P::Dating, K::Number, "agefrom", 1, nullptr, R::Empty, nullptr},
    // highest age
    {"txt1(10)", P::Dating, K::Number, "ageto", 2, nullptr, R::Empty, nullptr},
};

} // namespace

const std::vector<PageField> &pageFields()
{
    return kFields;
}

const PageField *pageField(const QString &control)
{
    for (const PageField &f : kFields) {
        if (control == QLatin1String(f.control))
            return &f;
    }
    return nullptr;
}

std::vector<const PageField *> fieldsOf(Page page)
{
    std::vector<const PageField *> out;
    for (const PageField &f : kFields) {
        if (f.page == page)
            out.push_back(&f);
    }
    return out;
}

std::vector<const PageField *> pairsOf(Page page)
{
    std::vector<const PageField *> out;
    for (const PageField *f : fieldsOf(page)) {
        if (f->pair >= 0)
            out.push_back(f);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const PageField *a, const PageField *b) { return a->pair < b->pair; });
    return out;
}

} // namespace search
