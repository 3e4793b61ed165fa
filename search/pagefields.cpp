#include "search/pagefields.h"

#include <algorithm>

namespace search {

namespace {

using F = Field;
using K = FieldKind;
using P = Page;
using R = Reset;

const std::vector<PageField> kFields = {
    // Simple search: three searches of one field each.
    // QQ number
    {F::QqNumber, P::Simple, K::Number, "oicq_no", 0, nullptr, R::Kept, u"请输入QQ号码！"},
    // nickname
    {F::Nickname, P::Simple, K::Text, "nickname", 0, nullptr, R::Kept, u"请输入昵称！"},
    // e-mail address
    {F::Email, P::Simple, K::Text, "semail", 0, nullptr, R::Kept, u"请输入电子邮件！"},

    // Advanced search.
    // region
    {F::Region, P::Advanced, K::List, "area", 0, "area", R::FirstEntry, nullptr},
    // education
    {F::Education, P::Advanced, K::List, "education", 1, "education", R::FirstEntry, nullptr},
    // gender
    {F::Gender, P::Advanced, K::List, "gender", 2, "gender", R::FirstEntry, nullptr},
    // age band
    {F::AgeBand, P::Advanced, K::AgeBand, "age", 4, nullptr, R::FirstEntry, nullptr},
    // line of work
    {F::Vocation, P::Advanced, K::List, "vocation", 3, "vocation", R::FirstEntry, nullptr},
    // star sign
    {F::StarSign, P::Advanced, K::List, "constellation", 5, "constellation", R::FirstEntry,
     nullptr},
    // blood type
    {F::BloodType, P::Advanced, K::List, "blood", 7, "blood", R::FirstEntry, nullptr},
    // zodiac animal
    {F::Zodiac, P::Advanced, K::List, "shengxiao", 9, "shengxiao", R::FirstEntry, nullptr},
    // marital status
    {F::Marital, P::Advanced, K::List, "marital", 11, "marital", R::FirstEntry, nullptr},
    // employment
    {F::Employment, P::Advanced, K::List, "employment", 13, "employment", R::FirstEntry, nullptr},
    // address
    {F::Address, P::Advanced, K::Text, "add", 8, nullptr, R::Empty, nullptr},
    // e-mail address
    {F::AdvancedEmail, P::Advanced, K::Text, "email", 10, nullptr, R::Empty, nullptr},
    // nickname
    {F::AdvancedNickname, P::Advanced, K::Text, "nick", 12, nullptr, R::Empty, nullptr},
    // postcode
    {F::Postcode, P::Advanced, K::Number, "postcode", 6, nullptr, R::Empty, nullptr},
    // college
    {F::College, P::Advanced, K::Text, "college", 14, nullptr, R::Empty, nullptr},

    // Online check: read by the check itself, not sent as pairs.
    // status site
    {F::StatusSite, P::Status, K::List, nullptr, -1, nullptr, R::FirstEntry, nullptr},
    // QQ number
    {F::StatusNumber, P::Status, K::Number, nullptr, -1, nullptr, R::Empty, nullptr},

    // Dating search. The gender sought shares its remembered code with the advanced gender.
    // province
    {F::Province, P::Dating, K::List, "place", 3, "place", R::FirstEntry, u"请选择地区！"},
    // gender sought
    {F::GenderSought, P::Dating, K::List, "sex", 0, "gender", R::FirstEntry, u"请选择性别！"},
    // lowest age
    {F::AgeFrom, P::Dating, K::Number, "agefrom", 1, nullptr, R::Empty, nullptr},
    // highest age
    {F::AgeTo, P::Dating, K::Number, "ageto", 2, nullptr, R::Empty, nullptr},
};

} // namespace

const std::vector<PageField> &pageFields()
{
    return kFields;
}

const PageField &pageField(Field field)
{
    // One row a field, in any order.
    static const std::vector<const PageField *> byField = [] {
        std::vector<const PageField *> out(kFields.size());
        for (const PageField &f : kFields)
            out.at(size_t(f.field)) = &f;
        return out;
    }();
    return *byField[size_t(field)];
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
