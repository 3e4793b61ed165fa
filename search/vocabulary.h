#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace search {

// One entry of a choice list: the exact text shown (trailing blank included where it has
// one) and the code the services expect for it. A header entry that a search refuses
// before looking anything up has no code.
struct Choice
{
    const char16_t *text;
    const char *code; // ASCII; nullptr: no code
};

// A choice list of the search pages: the list control's name, the field the code is sent
// as, the remembered code it shares (empty: none), and its entries, position 0 the header.
struct ChoiceList
{
    const char *control; // "Combo1"
    const char *field;   // "area"
    const char *memory;  // remembered code this list updates: "gender" for both gender lists
    const Choice *entries;
    int count;

    QStringList texts() const;
    // The code of the first entry whose text equals `text` exactly, if any.
    std::optional<QString> lookup(const QString &text) const;
};

// "18岁以下" has a code of its own, the one no other age band takes.
inline constexpr const char *kUnder18Code = "7";

// The list of a control ("Combo1" .. "Combo12"); nullptr for any other name.
const ChoiceList *choiceList(const QString &control);
// Every list, in the order the main window fills them.
const QStringList &fillOrder();

// The codes the main window remembers for its whole life, one per list field of the two
// search pages (the advanced gender and the dating sex share one), all empty at start.
class RememberedCodes
{
public:
    QString code(const QString &memory) const { return m_codes.value(memory); }

    // Looks the text up in the list: a match updates the list's remembered code and gives
    // the code; no match leaves it and gives nothing.
    std::optional<QString> lookup(const ChoiceList &list, const QString &text);
    // The remembered code of the list's field after looking up its text.
    QString resolve(const ChoiceList &list, const QString &text);

private:
    QHash<QString, QString> m_codes;
};

} // namespace search
