/*
 * Holds the drop-down choices of the search pages, each an entry text paired with the code a
 * search sends, and ties each list to its field in kLists. choiceList finds a field's list, and
 * fillOrder gives the list fields in the order of pageFields. RememberedCodes::lookup turns a
 * list's text into its code and keeps that code under the field's memory key, where pageSearch
 * later reads it.
 */
#include "search/vocabulary.h"

#include "search/pagefields.h"

#include <iterator>

namespace search {

namespace {

// Region.
constexpr Choice kRegion[] = {
    {u"----地区-----", "ALL"}, {u"北京市", "2"},        {u"上海市", "24"},
    {u"天津市", "26"},         {u"重庆市", "33"},       {u"香港特别行政区", "28"},
    {u"澳门特别行政区", "1"},  {u"中国台湾", "32"},     {u"广东省", "5"},
    {u"安徽省", "0"},          {u"福建省", "3"},        {u"海南省", "8"},
    {u"浙江省", "31"},         {u"江苏省", "15"},       {u"江西省", "16"},
    {u"山东省", "21"},         {u"山西省", "22"},       {u"四川省", "25"},
    {u"湖北省", "12"},         {u"湖南省", "13"},       {u"河北省", "9"},
    {u"河南省", "10"},         {u"黑龙江省", "11"},     {u"吉林省", "14"},
    {u"辽宁省", "17"},         {u"云南省", "30"},       {u"贵州省", "7"},
    {u"青海省", "20"},         {u"陕西省", "23"},       {u"甘肃省", "4"},
    {u"广西自治区", "6"},      {u"内蒙古自治区", "18"}, {u"宁夏自治区", "19"},
    {u"西藏自治区", "27"},     {u"新疆自治区", "29"},
};

// Gender.
constexpr Choice kGender[] = {
    {u"----性别-----", "ALL"},
    {u"男", "0"},
    {u"女", "1"},
    {u"不详", "2"},
};

// Age band.
constexpr Choice kAgeBand[] = {
    {u"----年龄-----", "ALL"}, {u"18岁以下", kUnder18Code}, {u"19-22岁", "0"},
    {u"23-26岁", "1"},         {u"27-30岁", "2"},           {u"31-35岁", "3"},
    {u"36-40岁", "4"},         {u"41-50岁", "5"},           {u"50岁以上", "6"},
};

// Education.
constexpr Choice kEducation[] = {
    {u"----任意-----", "127"},
    {u"小学", "0"},
    {u"初中", "1"},
    {u"高中", "2"},
    {u"大学", "3"},
    {u"硕士", "4"},
    {u"博士", "5"},
};

// Line of work.
constexpr Choice kVocation[] = {
    {u"----任意----- ", "127"}, {u"计算机 ", "0"},    {u"家电电子 ", "1"},  {u"邮电通信 ", "2"},
    {u"房地产业 ", "3"},        {u"宣传媒体 ", "4"},  {u"科研院所 ", "5"},  {u"医药卫生 ", "6"},
    {u"党政机关 ", "7"},        {u"公安司法 ", "8"},  {u"部队消防 ", "9"},  {u"文化教育 ", "10"},
    {u"商业贸易 ", "11"},       {u"能源电力 ", "12"}, {u"机械制造 ", "13"}, {u"服务行业 ", "14"},
    {u"金融证券保险 ", "15"},   {u"旅游娱乐 ", "16"}, {u"体育运动 ", "17"}, {u"民航海运 ", "18"},
    {u"铁路公路 ", "19"},       {u"冶金石化 ", "20"}, {u"化工纺织 ", "21"}, {u"农林渔木 ", "22"},
    {u"其他行业 ", "126"},
};

// Star sign.
constexpr Choice kStarSign[] = {
    {u"----任意----- ", "127"}, {u"牡羊座 ", "0"}, {u"金牛座 ", "1"}, {u"双子座 ", "2"},
    {u"巨蟹座 ", "3"},          {u"狮子座 ", "4"}, {u"处女座 ", "5"}, {u"天秤座 ", "6"},
    {u"天蝎座 ", "7"},          {u"射手座 ", "8"}, {u"魔羯座 ", "9"}, {u"水瓶座 ", "10"},
    {u"双鱼座 ", "11"},
};

// Blood type.
constexpr Choice kBloodType[] = {
    {u"----任意-----", "127"}, {u"A", "0"}, {u"B", "1"}, {u"AB", "2"}, {u"O", "3"},
    {u"其他", "126"},
};

// Zodiac animal.
constexpr Choice kZodiac[] = {
    {u"----任意----- ", "127"},
    {u"鼠 ", "0"},
    {u"牛 ", "1"},
    {u"虎 ", "2"},
    {u"兔 ", "3"},
    {u"龙 ", "4"},
    {u"蛇 ", "5"},
    {u"马 ", "6"},
    {u"羊 ", "7"},
    {u"猴 ", "8"},
    {u"鸡 ", "9"},
    {u"狗 ", "10"},
    {u"猪 ", "11"},
};

// Marital status.
constexpr Choice kMarital[] = {
    {u"---任意--- ", "127"}, {u"未婚 ", "0"}, {u"已婚 ", "1"}, {u"离异 ", "2"}, {u"丧偶 ", "3"},
};

// Employment status.
constexpr Choice kEmployment[] = {
    {u"---任意--- ", "127"}, {u"日间全职 ", "0"},   {u"兼职 ", "1"},     {u"老板 ", "2"},
    {u"家庭主妇 ", "3"},     {u"退休 ", "4"},       {u"失业中 ", "5"},   {u"夜间全职 ", "6"},
    {u"轮班全职 ", "7"},     {u"自由职业者 ", "8"}, {u"SOHO一族 ", "9"}, {u"中小学生 ", "10"},
    {u"大学生 ", "11"},
};

// Province.
constexpr Choice kProvince[] = {
    {u"----地区-----", nullptr}, {u"北京市", "0000"}, {u"上海市", "0001"}, {u"天津市", "0002"},
    {u"重庆市", "0003"},         {u"河北省", "0004"}, {u"河南省", "0005"}, {u"黑龙江省", "0006"},
    {u"吉林省", "0007"},         {u"辽宁省", "0008"}, {u"山东省", "0009"}, {u"内蒙古", "0010"},
    {u"江苏省", "0011"},         {u"安徽省", "0012"}, {u"山西省", "0013"}, {u"陕西省", "0014"},
    {u"甘肃省", "0015"},         {u"浙江省", "0016"}, {u"江西省", "0017"}, {u"湖北省", "0018"},
    {u"湖南省", "0019"},         {u"贵州省", "0020"}, {u"四川省", "0021"}, {u"云南省", "0022"},
    {u"新疆", "0023"},           {u"宁夏", "0024"},   {u"青海省", "0025"}, {u"西藏", "0026"},
    {u"广西", "0027"},           {u"广东省", "0028"}, {u"福建省", "0029"}, {u"海南省", "0030"},
    {u"台湾省", "0031"},         {u"香港", "0032"},   {u"澳门", "0033"},
};

// Gender sought.
constexpr Choice kGenderSought[] = {
    {u"----性别-----", nullptr},
    {u"男士", "0"},
    {u"女士", "1"},
};

// Entry 0 of each list is the one a reset shows and the required check compares against; on the
// province and gender-sought lists it has no code, so choosing it stores nothing. Several texts
// end in a blank, and lookup compares whole texts, so text read back from a list must keep it. The
// order here is not the fill order, which fillOrder takes from pageFields.
constexpr ChoiceList kLists[] = {
    {Field::Region, kRegion, int(std::size(kRegion))},
    {Field::Gender, kGender, int(std::size(kGender))},
    {Field::AgeBand, kAgeBand, int(std::size(kAgeBand))},
    {Field::Education, kEducation, int(std::size(kEducation))},
    {Field::Vocation, kVocation, int(std::size(kVocation))},
    {Field::StarSign, kStarSign, int(std::size(kStarSign))},
    {Field::BloodType, kBloodType, int(std::size(kBloodType))},
    {Field::Zodiac, kZodiac, int(std::size(kZodiac))},
    {Field::Marital, kMarital, int(std::size(kMarital))},
    {Field::Employment, kEmployment, int(std::size(kEmployment))},
    {Field::Province, kProvince, int(std::size(kProvince))},
    {Field::GenderSought, kGenderSought, int(std::size(kGenderSought))},
};

} // namespace

// The entry texts in table order, for filling a drop-down.
QStringList ChoiceList::texts() const
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf16(entries[i].text);
    return out;
}

// The first entry whose text matches exactly gives its code; a match with a null code gives
// nothing, just as no match does, so the caller cannot tell the two apart.
std::optional<QString> ChoiceList::lookup(const QString &text) const
{
    for (int i = 0; i < count; ++i) {
        if (text == QStringView(entries[i].text))
            return entries[i].code ? std::optional<QString>(QLatin1String(entries[i].code))
                                   : std::nullopt;
    }
    return std::nullopt;
}

// Linear search over kLists; a field with no list, such as StatusSite, gives nullptr.
const ChoiceList *choiceList(Field field)
{
    for (const ChoiceList &list : kLists) {
        if (list.field == field)
            return &list;
    }
    return nullptr;
}

// Built once on first call: the 12 list fields in pageFields order, Region, Education, Gender,
// AgeBand, Vocation, StarSign, BloodType, Zodiac, Marital, Employment, Province, GenderSought;
// StatusSite is skipped for want of a list.
const std::vector<Field> &fillOrder()
{
    static const std::vector<Field> order = [] {
        std::vector<Field> out;
        for (const PageField &f : pageFields()) {
            if (choiceList(f.field))
                out.push_back(f.field);
        }
        return out;
    }();
    return order;
}

// Stores only a found code of a field with a memory key, replacing the one there; AgeBand has no
// key, so its code is only returned. Choosing the second gender-sought entry, for example, stores
// "1" under "gender", the key the advanced gender also uses.
std::optional<QString> RememberedCodes::lookup(const ChoiceList &list, const QString &text)
{
    std::optional<QString> code = list.lookup(text);
    const PageField &field = pageField(list.field);
    if (code && field.memory)
        m_codes.insert(QLatin1String(field.memory), *code);
    return code;
}

} // namespace search
