// The captions page of the tab strip: its list, text box, buttons and apply.

#include "ctlTabs.h"
#include "propTabCaptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using Clicks = QList<QPair<int, int>>;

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
        QCOMPARE(page.lblCaption()->text(), QStringLiteral("Caption:"));
        QCOMPARE(page.txtCaption()->geometry(), QRect(6, 25, 202, 21));
        QCOMPARE(page.cmbCaptions()->geometry(), QRect(6, 51, 202, 112));
        QCOMPARE(page.cmd(index)->text(), text);
        QCOMPARE(page.cmd(index)->geometry(), place);
        if (index <= 1)
            QCOMPARE(page.cmd(index)->toolTip(), text);
    }

    // Opening the page fills the list from the strip, shows the first caption selected in
    // the text box, and leaves nothing to apply.
    void opensOnTheFirstCaption()
    {
        Fixture f({"简单搜索", "高级搜索", "帮助"}, 2);
        QCOMPARE(f.page.captions(), (QStringList{"简单搜索", "高级搜索", "帮助"}));
        QCOMPARE(f.page.cmbCaptions()->currentRow(), 0);
        QCOMPARE(f.page.txtCaption()->text(), QStringLiteral("简单搜索"));
        QCOMPARE(f.page.txtCaption()->selectedText(), QStringLiteral("简单搜索"));
        QVERIFY(!f.page.Loading());
        QVERIFY(!f.page.Changed());
    }

    // Typing right after the page opens replaces the first caption in the list only; choosing
    // another entry shows it without marking the page changed.
    void typingEditsTheSelectedEntry()
    {
        Fixture f({"a", "b", "c"});
        QSignalSpy changed(&f.page, &propTabCaptions::ChangedChanged);
        QTest::keyClicks(f.page.txtCaption(), "QQ");
        QCOMPARE(f.page.captions(), (QStringList{"QQ", "b", "c"}));
        QVERIFY(f.page.Changed());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.stripCaptions(), (QStringList{"a", "b", "c"})); // not applied yet

        f.page.setChanged(false);
        f.page.cmbCaptions()->setCurrentRow(2);
        QCOMPARE(f.page.txtCaption()->text(), QStringLiteral("c"));
        QCOMPARE(f.page.txtCaption()->selectedText(), QStringLiteral("c"));
        QVERIFY(!f.page.Changed());
        QCOMPARE(f.page.captions(), (QStringList{"QQ", "b", "c"}));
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
        f.page.cmbCaptions()->setCurrentRow(row);
        f.page.cmd(button)->click();
        QCOMPARE(f.page.captions(), after);
        QCOMPARE(f.page.cmbCaptions()->currentRow(), rowAfter);
        // The selected entry is shown, all of it selected, ready to be typed over.
        QCOMPARE(f.page.txtCaption()->text(), after.at(rowAfter));
        QCOMPARE(f.page.txtCaption()->selectedText(), after.at(rowAfter));
        QCOMPARE(f.page.Changed(), changed);
        QCOMPARE(f.stripCaptions(), list);
    }

    // After Add the text box is empty and typing fills the new entry.
    void addThenType()
    {
        Fixture f({"a", "b"});
        f.page.cmd(propTabCaptions::Add)->click();
        QTest::keyClicks(f.page.txtCaption(), "new");
        QCOMPARE(f.page.captions(), (QStringList{"a", "new", "b"}));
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
            f.page.cmd(propTabCaptions::Delete)->click();
        for (int i = 0; i < adds; ++i)
            f.page.cmd(propTabCaptions::Add)->click();
        QCOMPARE(f.page.captions(), after);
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
        QCOMPARE(page.captions(), (QStringList{"first", "Tab 2"}));
        page.cmd(propTabCaptions::Add)->click();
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
        f.page.txtCaption()->setText("first");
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
        QCOMPARE(page.captions(), QStringList{});
        QTest::keyClicks(page.txtCaption(), "x");
        QVERIFY(!page.Changed());
        page.cmd(propTabCaptions::Delete)->click();
        page.cmd(propTabCaptions::Down)->click();
        page.ApplyChanges();

        auto *strip = new ctlTabs;
        page.SelectionChanged(strip);
        delete strip;
        page.cmd(propTabCaptions::Add)->click();
        page.ApplyChanges();
        QCOMPARE(page.captions(), (QStringList{"Tab 1", "", "Tab 2"}));
    }
};

QTEST_MAIN(TstPropTabCaptions)
#include "tst_proptabcaptions.moc"
