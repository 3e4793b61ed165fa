// The captions page of the tab strip: its list, text box, buttons and apply.

#include "controls/ctlTabs.h"
#include "controls/propTabCaptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using Clicks = QList<QPair<int, int>>;

// The page's parts, found by their object names.
QLabel *lblCaption(const propTabCaptions &page)
{
    return page.findChild<QLabel *>(QStringLiteral("lblCaption"));
}
QLineEdit *txtCaption(const propTabCaptions &page)
{
    return page.findChild<QLineEdit *>(QStringLiteral("txtCaption"));
}
QListWidget *cmbCaptions(const propTabCaptions &page)
{
    return page.findChild<QListWidget *>(QStringLiteral("cmbCaptions"));
}
QPushButton *cmd(const propTabCaptions &page, int index)
{
    return page.findChild<QPushButton *>(QStringLiteral("cmd(%1)").arg(index));
}
// The list's entries, in tab order.
QStringList entries(const propTabCaptions &page)
{
    QStringList result;
    for (int i = 0; i < cmbCaptions(page)->count(); ++i)
        result.append(cmbCaptions(page)->item(i)->text());
    return result;
}

// A strip with the given captions and selection, and a page shown for it.
struct Fixture
{
    explicit Fixture(const QStringList &captions, short selected = 1)
    {
        strip.setTabs(short(captions.size()));
        for (short i = 1; i <= strip.Tabs(); ++i)
            strip.setCaption(i, captions.at(i - 1));
        strip.setSelectedTab(selected);
        QObject::connect(&strip, &ctlTabs::TabClick, &strip, [this](short &OldTab, short &NewTab) {
            clicks.append({OldTab, NewTab});
        });
        QObject::connect(&strip, &ctlTabs::PropertyChanged, &strip,
                         [this](const QString &key) { keys.append(key); });
        page.SelectionChanged(&strip);
    }
    QStringList stripCaptions() const
    {
        QStringList result;
        for (short i = 1; i <= strip.Tabs(); ++i)
            result << strip.Caption(i);
        return result;
    }

    ctlTabs strip;
    propTabCaptions page;
    Clicks clicks;
    QStringList keys;
};

} // namespace

class TstPropTabCaptions : public QObject
{
    Q_OBJECT
private slots:
    // The page: its caption, size and parts, places converted from twips (15 per pixel).
    void layout_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::newRow("cmd(0)") << 0 << "Down" << QRect(160, 200, 49, 22);
        QTest::newRow("cmd(1)") << 1 << "Up" << QRect(160, 177, 49, 22);
        QTest::newRow("cmd(2)") << 2 << "Add" << QRect(6, 177, 49, 22);
        QTest::newRow("cmd(3)") << 3 << "Delete" << QRect(6, 200, 49, 22);
    }
    void layout()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        propTabCaptions page;
        QCOMPARE(page.windowTitle(), QStringLiteral("Tab Captions"));
        QCOMPARE(page.size(), QSize(380, 242));
        QCOMPARE(lblCaption(page)->text(), QStringLiteral("Caption:"));
        QCOMPARE(txtCaption(page)->geometry(), QRect(6, 25, 202, 21));
        QCOMPARE(cmbCaptions(page)->geometry(), QRect(6, 51, 202, 112));
        QCOMPARE(cmd(page, index)->text(), text);
        QCOMPARE(cmd(page, index)->geometry(), place);
        if (index <= 1)
            QCOMPARE(cmd(page, index)->toolTip(), text);
    }

    // Opening the page fills the list from the strip, shows the first caption selected in
    // the text box, and leaves nothing to apply.
    void opensOnTheFirstCaption()
    {
        Fixture f({"简单搜索", "高级搜索", "帮助"}, 2);
        QCOMPARE(entries(f.page), (QStringList{"简单搜索", "高级搜索", "帮助"}));
        QCOMPARE(cmbCaptions(f.page)->currentRow(), 0);
        QCOMPARE(txtCaption(f.page)->text(), QStringLiteral("简单搜索"));
        QCOMPARE(txtCaption(f.page)->selectedText(), QStringLiteral("简单搜索"));
        QVERIFY(!f.page.Loading());
        QVERIFY(!f.page.Changed());
    }

    // Typing right after the page opens replaces the first caption in the list only; choosing
    // another entry shows it without marking the page changed.
    void typingEditsTheSelectedEntry()
    {
        Fixture f({"a", "b", "c"});
        QSignalSpy changed(&f.page, &propTabCaptions::ChangedChanged);
        QTest::keyClicks(txtCaption(f.page), "QQ");
        QCOMPARE(entries(f.page), (QStringList{"QQ", "b", "c"}));
        QVERIFY(f.page.Changed());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.stripCaptions(), (QStringList{"a", "b", "c"})); // not applied yet

        f.page.setChanged(false);
        cmbCaptions(f.page)->setCurrentRow(2);
        QCOMPARE(txtCaption(f.page)->text(), QStringLiteral("c"));
        QCOMPARE(txtCaption(f.page)->selectedText(), QStringLiteral("c"));
        QVERIFY(!f.page.Changed());
        QCOMPARE(entries(f.page), (QStringList{"QQ", "b", "c"}));
    }

    // The button array, one handler: Down 0, Up 1, Add 2, Delete 3.
    void buttons_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<bool>("changed");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("down swaps with the next")
            << abc << 0 << 0 << QStringList{"b", "a", "c"} << 1 << true;
        QTest::newRow("down on the last does nothing") << abc << 2 << 0 << abc << 2 << false;
        QTest::newRow("up swaps with the previous")
            << abc << 2 << 1 << QStringList{"a", "c", "b"} << 1 << true;
        QTest::newRow("up on the first does nothing") << abc << 0 << 1 << abc << 0 << false;
        QTest::newRow("add after the selected")
            << abc << 0 << 2 << QStringList{"a", "", "b", "c"} << 1 << true;
        QTest::newRow("add after the last")
            << abc << 2 << 2 << QStringList{"a", "b", "c", ""} << 3 << true;
        QTest::newRow("delete the last of three")
            << abc << 2 << 3 << QStringList{"a", "b"} << 1 << true;
        QTest::newRow("delete the first") << abc << 0 << 3 << QStringList{"b", "c"} << 0 << true;
        QTest::newRow("delete in the middle")
            << abc << 1 << 3 << QStringList{"a", "c"} << 1 << true;
        QTest::newRow("delete the only entry does nothing")
            << QStringList{"a"} << 0 << 3 << QStringList{"a"} << 0 << false;
    }
    void buttons()
    {
        QFETCH(QStringList, list);
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QStringList, after);
        QFETCH(int, rowAfter);
        QFETCH(bool, changed);
        Fixture f(list);
        cmbCaptions(f.page)->setCurrentRow(row);
        cmd(f.page, button)->click();
        QCOMPARE(entries(f.page), after);
        QCOMPARE(cmbCaptions(f.page)->currentRow(), rowAfter);
        // The selected entry is shown, all of it selected, ready to be typed over.
        QCOMPARE(txtCaption(f.page)->text(), after.at(rowAfter));
        QCOMPARE(txtCaption(f.page)->selectedText(), after.at(rowAfter));
        QCOMPARE(f.page.Changed(), changed);
        QCOMPARE(f.stripCaptions(), list);
    }

    // After Add the text box is empty and typing fills the new entry.
    void addThenType()
    {
        Fixture f({"a", "b"});
        cmd(f.page, propTabCaptions::Add)->click();
        QTest::keyClicks(txtCaption(f.page), "new");
        QCOMPARE(entries(f.page), (QStringList{"a", "new", "b"}));
    }

    // Apply sets Tabs to the number of entries, then every caption, through the strip's own
    // setters: cutting the selection back raises TabClick.
    void apply_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<short>("selected");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<int>("adds");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<short>("selectedAfter");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QStringList>("keys");
        const QStringList five{"1", "2", "3", "4", "5"};
        QTest::newRow("three entries on five tabs, tab 5 selected")
            << five << short(5) << 2 << 0 << QStringList{"3", "4", "5"} << short(3)
            << Clicks{{5, 3}}
            << QStringList{"TABCOUNT", "TABSELECTED", "TABCAPTION1", "TABCAPTION2", "TABCAPTION3"};
        QTest::newRow("three entries on five tabs, tab 2 selected")
            << five << short(2) << 2 << 0 << QStringList{"3", "4", "5"} << short(2) << Clicks{}
            << QStringList{"TABCOUNT", "TABCAPTION1", "TABCAPTION2", "TABCAPTION3"};
        QTest::newRow("two entries added")
            << QStringList{"1", "2"} << short(2) << 0 << 2 << QStringList{"1", "", "", "2"}
            << short(2) << Clicks{}
            << QStringList{"TABCOUNT", "TABCAPTION1", "TABCAPTION2", "TABCAPTION3", "TABCAPTION4"};
    }
    void apply()
    {
        QFETCH(QStringList, captions);
        QFETCH(short, selected);
        QFETCH(int, deletes);
        QFETCH(int, adds);
        QFETCH(QStringList, after);
        QFETCH(short, selectedAfter);
        QFETCH(Clicks, clicks);
        QFETCH(QStringList, keys);
        Fixture f(captions, selected);
        f.keys.clear();
        // Deletes and adds at the first entry.
        for (int i = 0; i < deletes; ++i)
            cmd(f.page, propTabCaptions::Delete)->click();
        for (int i = 0; i < adds; ++i)
            cmd(f.page, propTabCaptions::Add)->click();
        QCOMPARE(entries(f.page), after);
        QCOMPARE(f.keys, QStringList{}); // nothing reaches the strip before Apply
        f.page.setChanged(true);
        f.page.ApplyChanges();
        QCOMPARE(f.strip.Tabs(), short(after.size()));
        QCOMPARE(f.stripCaptions(), after);
        QCOMPARE(f.strip.SelectedTab(), selectedAfter);
        QCOMPARE(f.clicks, clicks);
        QCOMPARE(f.keys, keys);
        QVERIFY(!f.page.Changed());
    }

    // Only the first selected strip is read and changed.
    void firstSelectedControlOnly()
    {
        ctlTabs first, second;
        first.setCaption(1, "first");
        second.setCaption(1, "second");
        propTabCaptions page;
        page.SelectionChanged(QList<ctlTabs *>{&first, &second});
        QCOMPARE(entries(page), (QStringList{"first", "Tab 2"}));
        cmd(page, propTabCaptions::Add)->click();
        page.ApplyChanges();
        QCOMPARE(first.Tabs(), short(3));
        QCOMPARE(second.Tabs(), short(2));
        QCOMPARE(second.Caption(1), QStringLiteral("second"));
    }

    // The strip's host answers the first caption the page applies by cutting the strip to
    // one tab: the captions left over are dropped, and nothing is thrown.
    void hostCutsTheStripDuringApply()
    {
        Fixture f({"a", "b", "c"});
        txtCaption(f.page)->setText("first");
        QObject::connect(&f.strip, &ctlTabs::PropertyChanged, &f.strip, [&](const QString &key) {
            if (key == QLatin1String("TABCAPTION1"))
                f.strip.setTabs(1);
        });
        f.page.ApplyChanges();
        QCOMPARE(f.stripCaptions(), QStringList{"first"});
        QVERIFY(!f.page.Changed());
    }

    // Without a strip (nothing selected, or the strip gone) the page does nothing harmful.
    void withoutAStrip()
    {
        propTabCaptions page;
        page.SelectionChanged(nullptr);
        QCOMPARE(entries(page), QStringList{});
        QTest::keyClicks(txtCaption(page), "x");
        QVERIFY(!page.Changed());
        cmd(page, propTabCaptions::Delete)->click();
        cmd(page, propTabCaptions::Down)->click();
        page.ApplyChanges();

        auto *strip = new ctlTabs;
        page.SelectionChanged(strip);
        delete strip;
        cmd(page, propTabCaptions::Add)->click();
        page.ApplyChanges();
        QCOMPARE(entries(page), (QStringList{"Tab 1", "", "Tab 2"}));
    }
};

QTEST_MAIN(TstPropTabCaptions)
#include "tst_proptabcaptions.moc"
