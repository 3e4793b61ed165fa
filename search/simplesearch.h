#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

namespace search {

// The three searches of the first page: one exact key each.
struct SimpleSearch
{
    int field;              // index of the txt1 element that holds the key
    const char16_t *path;   // on the friend-search host
    const char16_t *key;    // the field name of the key
    bool paged;             // also sends mov=0 and begnum=0
    const char16_t *message; // shown when the field is empty
};

inline constexpr std::array<SimpleSearch, 3> kSimpleSearches = {{
    {1, u"/cgi-bin/friend/oicq_find", u"oicq_no", false, u"请输入QQ号码！"},
    {2, u"/cgi-bin/friend/nick_find", u"nickname", true, u"请输入昵称！"},
    {3, u"/cgi-bin/friend/email_find", u"semail", true, u"请输入电子邮件！"},
}};

// Caption of every message box that asks for a missing input.
inline const QString kPromptCaption = QStringLiteral("提示:");

// The field list of one simple search with the key's text as its first value.
void simpleSearchFields(const SimpleSearch &s, const QString &text, QStringList &names,
                        QStringList &values);

// The number fields take only digits, Backspace and the full stop from the keyboard.
bool isNumberField(int txtIndex);
bool keyAllowed(int txtIndex, QChar ch);

} // namespace search
