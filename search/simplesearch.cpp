/*
 * Builds the pairs of a simple search from a kSimpleSearches row and screens typed keys for the
 * fields chosen by their txt1 index.
 */
#include "simplesearch.h"

namespace search {

void simpleSearchFields(const SimpleSearch &s, const QString &text, QStringList &names,
                        QStringList &values)
{
    // Assigns rather than appends, so anything already in either list is dropped.
    names = QStringList{QString::fromUtf16(s.key)};
    values = QStringList{text};
    if (s.paged) {
        names << QStringLiteral("mov") << QStringLiteral("begnum");
        values << QStringLiteral("0") << QStringLiteral("0");
    }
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
