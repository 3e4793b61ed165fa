// The choice lists of the search pages and their lookup.

#include "search/pagefields.h"
#include "search/vocabulary.h"

#include <QSet>
#include <QTest>

using search::choiceList;
using search::Field;

// Lets search::Field be a QTest data column.
Q_DECLARE_METATYPE(search::Field)

class TstVocabulary : public QObject
{
    Q_OBJECT
private slots:
    // Per list: the number of texts including the header, the header text, the code the header
    // looks up to, and whether every other text ends in a blank; an empty header code also covers
    // a header that matches nothing, since value_or turns a missing code into an empty string.
    void everyListHasItsEntries_data()
    {
        QTest::addColumn<Field>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("headerCode");
        QTest::addColumn<bool>("trailingBlanks");
        QTest::newRow("region") << Field::Region << 35 << "----地区-----"
                                << "ALL" << false;
        QTest::newRow("gender") << Field::Gender << 4 << "----性别-----"
                                << "ALL" << false;
        QTest::newRow("age band") << Field::AgeBand << 9 << "----年龄-----"
                                  << "ALL" << false;
        QTest::newRow("education") << Field::Education << 7 << "----任意-----"
                                   << "127" << false;
        // Lists whose entries end in a blank carry one on their header too.
        QTest::newRow("line of work") << Field::Vocation << 25 << "----任意----- "
                                      << "127" << true;
        QTest::newRow("star sign") << Field::StarSign << 13 << "----任意----- "
                                   << "127" << true;
        QTest::newRow("blood type") << Field::BloodType << 6 << "----任意-----"
                                    << "127" << false;
        QTest::newRow("zodiac animal") << Field::Zodiac << 13 << "----任意----- "
                                       << "127" << true;
        QTest::newRow("marital status") << Field::Marital << 5 << "---任意--- "
                                        << "127" << true;
        QTest::newRow("employment") << Field::Employment << 13 << "---任意--- "
                                    << "127" << true;
        // The Province and GenderSought headers look up to no code at all, as
        // textsMatchWholeAndExactly checks for GenderSought.
        QTest::newRow("province") << Field::Province << 35 << "----地区-----"
                                  << "" << false;
        QTest::newRow("gender sought") << Field::GenderSought << 3 << "----性别-----"
                                       << "" << false;
    }
    // Every entry maps to its own code; texts are distinct; a text without its trailing blank
    // matches nothing.
    void everyListHasItsEntries()
    {
        QFETCH(Field, list);
        QFETCH(int, count);
        QFETCH(QString, header);
        QFETCH(QString, headerCode);
        QFETCH(bool, trailingBlanks);
        // choiceList returns a pointer, null for a field with no list, so it is checked before
        // use.
        const search::ChoiceList *l = choiceList(list);
        QVERIFY(l);
        const QStringList texts = l->texts();
        QCOMPARE(texts.size(), count);
        QCOMPARE(texts.first(), header);
        QCOMPARE(l->lookup(header).value_or(QString()), headerCode);
        // A set of the texts is only as large as count when no text appears twice.
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), count);
        // Index 0 is the header, checked above; each other entry must look up to a code made only
        // of digits and upper-case letters, such as 2, 0000 or 126.
        for (int i = 1; i < count; ++i) {
            const std::optional<QString> code = l->lookup(texts[i]);
            QVERIFY2(code.has_value(), qPrintable(texts[i]));
            for (QChar c : *code)
                QVERIFY(c.isDigit() || c.isUpper());
            QCOMPARE(texts[i].endsWith(QLatin1Char(' ')), trailingBlanks);
            // Dropping the trailing blank must break the match, since lookup compares whole
            // strings exactly.
            if (trailingBlanks)
                QVERIFY2(!l->lookup(texts[i].chopped(1)), qPrintable(texts[i]));
            // Adding a blank must not match either; the check is waived for lists whose texts
            // already end in one.
            QVERIFY(!l->lookup(texts[i] + QLatin1Char(' ')) || trailingBlanks);
        }
    }

    // The same place has different codes in different lists: Beijing is 2 in Region but 0000 in
    // Province. Codes need not follow list order: 18岁以下 is 7 while 19-22岁 is 0.
    void codesOfChosenEntries_data()
    {
        QTest::addColumn<Field>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("Beijing, advanced") << Field::Region << "北京市"
                                           << "2";
        QTest::newRow("Anhui is 0") << Field::Region << "安徽省"
                                    << "0";
        QTest::newRow("Xinjiang last") << Field::Region << "新疆自治区"
                                       << "29";
        QTest::newRow("Beijing, dating") << Field::Province << "北京市"
                                         << "0000";
        QTest::newRow("Guangxi, dating") << Field::Province << "广西"
                                         << "0027";
        QTest::newRow("Macau, dating") << Field::Province << "澳门"
                                       << "0033";
        QTest::newRow("under 18") << Field::AgeBand << "18岁以下"
                                  << "7";
        QTest::newRow("19-22") << Field::AgeBand << "19-22岁"
                               << "0";
        QTest::newRow("over 50") << Field::AgeBand << "50岁以上"
                                 << "6";
        QTest::newRow("computers, with its blank") << Field::Vocation << "计算机 "
                                                   << "0";
        QTest::newRow("other line of work") << Field::Vocation << "其他行业 "
                                            << "126";
        QTest::newRow("other blood type") << Field::BloodType << "其他"
                                          << "126";
        QTest::newRow("SOHO") << Field::Employment << "SOHO一族 "
                              << "9";
        QTest::newRow("women sought") << Field::GenderSought << "女士"
                                      << "1";
    }
    void codesOfChosenEntries()
    {
        QFETCH(Field, list);
        QFETCH(QString, text);
        QFETCH(QString, code);
        // value_or gives the readable string no match, rather than an empty one, when the lookup
        // fails.
        QCOMPARE(choiceList(list)->lookup(text).value_or(QStringLiteral("no match")), code);
    }

    // Each row is a near miss that must give no code: a missing blank, a text from the other
    // page's list, a leading blank, wrong case, empty text, and a header without a code.
    void textsMatchWholeAndExactly_data()
    {
        QTest::addColumn<Field>("list");
        QTest::addColumn<QString>("text");
        QTest::newRow("without trailing blank") << Field::Vocation << "计算机";
        QTest::newRow("advanced text in dating list") << Field::Province << "广西自治区";
        QTest::newRow("dating text in advanced list") << Field::Region << "广西";
        QTest::newRow("leading blank") << Field::Gender << " 男";
        QTest::newRow("case folded") << Field::BloodType << "ab";
        QTest::newRow("empty") << Field::Region << "";
        QTest::newRow("dating header has no code") << Field::GenderSought << "----性别-----";
    }
    void textsMatchWholeAndExactly()
    {
        QFETCH(Field, list);
        QFETCH(QString, text);
        QVERIFY(!choiceList(list)->lookup(text));
    }

    // A match updates the field's remembered code, no match leaves it; the advanced gender
    // and the dating sex share one.
    void rememberedCodes()
    {
        // Each step looks a text up in a list, then reads the remembered code it may change.
        const struct
        {
            Field list;
            const char *text;
            // memory is the key of the remembered code the step reads back; code is what that key
            // must hold after the lookup.
            const char *memory;
            const char *code;
        } steps[] = {
            {Field::Gender, "typed", "gender", ""},
            {Field::GenderSought, "女士", "gender", "1"},
            {Field::Gender, "typed", "gender", "1"},
            {Field::Gender, "不详", "gender", "2"},
            {Field::GenderSought, "typed", "gender", "2"},
            {Field::Region, "北京市", "area", "2"},
            {Field::Province, "typed", "place", ""},
        };
        // One RememberedCodes runs all steps, so each expectation rests on those before: typed
        // matches nothing and gender stays empty; 女士 in GenderSought sets the shared gender to 1,
        // which an unmatched Gender lookup keeps; 不详 in Gender sets 2, kept by the unmatched
        // GenderSought step; Region writes area, while place, written only by Province, stays
        // empty.
        search::RememberedCodes codes;
        for (const auto &step : steps) {
            // The lookup's own result is ignored; only its effect on the remembered code is
            // checked.
            codes.lookup(*choiceList(step.list), QString::fromUtf8(step.text));
            QCOMPARE(codes.code(QLatin1String(step.memory)), QString::fromUtf8(step.code));
        }
    }

    void fillOrder()
    {
        QCOMPARE(search::fillOrder(),
                 std::vector<Field>({Field::Region, Field::Education, Field::Gender, Field::AgeBand,
                                     Field::Vocation, Field::StarSign, Field::BloodType,
                                     Field::Zodiac, Field::Marital, Field::Employment,
                                     Field::Province, Field::GenderSought}));
        // StatusSite is a Field with no choice list.
        QVERIFY(!choiceList(Field::StatusSite));
    }

    // Each search that sends its page's fields numbers their pairs 0, 1, 2 ... once each; a
    // list sends its remembered code, the age band and the texts send what they read.
    void pageFieldsAreConsistent()
    {
        using search::FieldKind;
        QSet<QString> memories;
        // On each page the sent pairs must be numbered 0, 1, 2 and so on in order, and each must
        // have a non-null wire.
        for (search::Page page : {search::Page::Advanced, search::Page::Dating}) {
            const auto pairs = search::pairsOf(page);
            for (int i = 0; i < int(pairs.size()); ++i) {
                QCOMPARE(pairs[size_t(i)]->pair, i);
                QVERIFY(pairs[size_t(i)]->wire);
            }
        }
        for (const search::PageField &f : search::pageFields()) {
            // Kinds List and AgeBand both count as lists; a negative pair means the field is not
            // sent.
            const bool list = f.kind == FieldKind::List || f.kind == FieldKind::AgeBand;
            const bool sentList = list && f.pair >= 0;
            const QByteArray field = QByteArray::number(int(f.field));
            // A field has a choice list exactly when it is a sent list or age band.
            QVERIFY2(sentList == bool(choiceList(f.field)), field);
            // A field has a memory exactly when it is a sent List, so the age band, though it has
            // a list, remembers no code.
            QVERIFY2((f.kind == FieldKind::List && sentList) == bool(f.memory), field);
            if (f.memory)
                memories << f.memory;
            // pageField must return this very entry by address, so each Field has one entry in
            // pageFields.
            QCOMPARE(&search::pageField(f.field), &f);
        }
        // Ten keys, with gender listed once although Gender and GenderSought both use it.
        QCOMPARE(memories,
                 QSet<QString>({"area", "education", "gender", "vocation", "constellation", "blood",
                                "shengxiao", "marital", "employment", "place"}));
    }
};

QTEST_GUILESS_MAIN(TstVocabulary)
#include "tst_vocabulary.moc"
