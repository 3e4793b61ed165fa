#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace search {

// The pages that hold fields.
enum class Page {
    Simple,   // simple search
    Advanced, // advanced search
    Status,   // online check
    Dating,   // dating search
};

// Every field of the search pages.
enum class Field {
    // Simple search.
    QqNumber,
    Nickname,
    Email,
    // Advanced search.
    Region,
    Education,
    Gender,
    AgeBand,
    Vocation,
    StarSign,
    BloodType,
    Zodiac,
    Marital,
    Employment,
    Address,
    AdvancedEmail,
    AdvancedNickname,
    Postcode,
    College,
    // Online check.
    StatusSite,
    StatusNumber,
    // Dating search.
    Province,
    GenderSought,
    AgeFrom,
    AgeTo,
};

enum class FieldKind {
    List,    // a drop-down list; where it is sent, its text is looked up, its remembered code sent
    AgeBand, // a drop-down list whose code is worked out afresh in every search
    Text,    // free text, sent as it stands
    Number,  // text that takes only digits, Backspace and the full stop from the keyboard
};

// What the page's reset button does to a field.
enum class Reset {
    Kept,       // the page has no reset
    FirstEntry, // the list shows its entry 0 again
    Empty,      // the text becomes empty
};

// One field of the search pages. The table lists the fields, each under a line that says what
// it asks for, in the order the window fills the lists, frames the text fields and walks them
// in a reset; `pair` gives the order of a search's lookups and of its pairs on the wire.
struct PageField
{
    Field field;
    Page page;
    FieldKind kind;
    const char *wire;   // name of the pair it is sent as; nullptr: not sent by name
    int pair;           // place of that pair in its search's request; -1: not sent
    const char *memory; // key of the remembered code a list updates; nullptr: none
    Reset reset;
    // Message that stops the search while the list shows its entry 0, or the text is empty;
    // nullptr: never refused.
    const char16_t *required;
};

// Every field of the search pages, page by page.
const std::vector<PageField> &pageFields();
// The row of a field.
const PageField &pageField(Field field);
// The fields of one page, in table order.
std::vector<const PageField *> fieldsOf(Page page);
// The fields of one page that a search sends, in the order of their pairs.
std::vector<const PageField *> pairsOf(Page page);

// The current texts of a page's fields, read once when a button is clicked. Lists give the
// text shown in their edit field.
using PageValues = QMap<Field, QString>;

} // namespace search
