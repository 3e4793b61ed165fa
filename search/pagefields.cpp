#include "pagefields.h"

#include <algorithm>

namespace search {

namespace {

using K = FieldKind;
using P = Page;
using R = Reset;

const std::vector<PageField> kFields = {
    // Simple search: three searches of one field each.
    {"txt1(1)", "QQ number", P::Simple, K::Number, "oicq_no", 0, nullptr, R::Kept,
     u"请输入QQ号码！"},
    {"txt1(2)", "nickname", P::Simple, K::Text, "nickname", 0, nullptr, R::Kept, u"请输入昵称！"},
    {"txt1(3)", "e-mail address", P::Simple, K::Text, "semail", 0, nullptr, R::Kept,
     u"请输入电子邮件！"},

    // Advanced search.
    {"Combo1", "region", P::Advanced, K::List, "area", 0, "area", R::FirstEntry, nullptr},
    {"Combo4", "education", P::Advanced, K::List, "education", 1, "education", R::FirstEntry,
     nullptr},
    {"Combo2", "gender", P::Advanced, K::List, "gender", 2, "gender", R::FirstEntry, nullptr},
    {"Combo3", "age band", P::Advanced, K::AgeBand, "age", 4, nullptr, R::FirstEntry, nullptr},
    {"Combo5", "line of work", P::Advanced, K::List, "vocation", 3, "vocation", R::FirstEntry,
     nullptr},
    {"Combo6", "star sign", P::Advanced, K::List, "constellation", 5, "constellation",
     R::FirstEntry, nullptr},
    {"Combo7", "blood type", P::Advanced, K::List, "blood", 7, "blood", R::FirstEntry, nullptr},
    {"Combo8", "zodiac animal", P::Advanced, K::List, "shengxiao", 9, "shengxiao", R::FirstEntry,
     nullptr},
    {"Combo9", "marital status", P::Advanced, K::List, "marital", 11, "marital", R::FirstEntry,
     nullptr},
    {"Combo10", "employment", P::Advanced, K::List, "employment", 13, "employment", R::FirstEntry,
     nullptr},
    {"txt1(4)", "address", P::Advanced, K::Text, "add", 8, nullptr, R::Empty, nullptr},
    {"txt1(5)", "e-mail address", P::Advanced, K::Text, "email", 10, nullptr, R::Empty, nullptr},
    {"txt1(6)", "nickname", P::Advanced, K::Text, "nick", 12, nullptr, R::Empty, nullptr},
    {"txt1(7)", "postcode", P::Advanced, K::Number, "postcode", 6, nullptr, R::Empty, nullptr},
    {"txt1(8)", "college", P::Advanced, K::Text, "college", 14, nullptr, R::Empty, nullptr},

    // Online check: read by the check itself, not sent as pairs.
    {"Combo123", "status site", P::Status, K::List, nullptr, -1, nullptr, R::FirstEntry, nullptr},
    {"txt1(9)", "QQ number", P::Status, K::Number, nullptr, -1, nullptr, R::Empty, nullptr},

    // Dating search. The gender sought shares its remembered code with the advanced gender.
    {"Combo11", "province", P::Dating, K::List, "place", 3, "place", R::FirstEntry,
     u"请选择地区！"},
    {"Combo12", "gender sought", P::Dating, K::List, "sex", 0, "gender", R::FirstEntry,
     u"请选择性别！"},
    {"txt1(0)", "lowest age", P::Dating, K::Number, "agefrom", 1, nullptr, R::Empty, nullptr},
    {"txt1(10)", "highest age", P::Dating, K::Number, "ageto", 2, nullptr, R::Empty, nullptr},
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
