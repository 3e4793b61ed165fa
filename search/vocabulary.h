#pragma once

#include "search/pagefields.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace search {

// One entry of a choice list: the exact text shown (trailing blank included where it has
// one) and the code the services expect for it. A header entry that a search refuses
// before looking anything up has no code.
struct Choice
{
    const char16_t *text;
    const char *code; // ASCII; nullptr: no code
};

// A choice list of the search pages: the field that shows it and its entries, position 0 the
// header. What the list means and how it is sent is its row in the page fields.
struct ChoiceList
{
    Field field;
    const Choice *entries;
    int count;

    QStringList texts() const;
    // The code of the first entry whose text equals `text` exactly, if any.
    std::optional<QString> lookup(const QString &text) const;
};

// "18岁以下" has a code of its own, the one no other age band takes.
inline constexpr const char *kUnder18Code = "7";

// The list of a field; nullptr for a field without entries of its own (a text, the status
// site list).
const ChoiceList *choiceList(Field field);
// Every field with a list of its own, in the order the main window fills them: the order of
// the page fields.
const std::vector<Field> &fillOrder();

// The codes the main window remembers for its whole life, one per list field of the two
// search pages (the advanced gender and the dating sex share one), all empty at start.
class RememberedCodes
{
public:
    QString code(const QString &memory) const { return m_codes.value(memory); }

    // Looks the text up in the list: a match updates the remembered code of the list's field
    // (the age band has none) and gives the code; no match leaves it and gives nothing.
    std::optional<QString> lookup(const ChoiceList &list, const QString &text);

private:
    QHash<QString, QString> m_codes;
};

} // namespace search
