// The main window: start-up order, its composition, the page switch and the state its load
// leaves.

#include "ctlTabs.h"
#include "fonts.h"
#include "form1fixture.h"
#include "picturebox.h"
#include "services.h"
#include "textbox.h"
#include "twips.h"
#include "windowdefinition.h"
#include "xpgroupbox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

class TstMainWindow : public QObject
{
    Q_OBJECT

    static QList<int> visiblePages(Form1 &form)
    {
        QList<int> out;
        for (int i = 0; i < 5; ++i) {
            if (form.ui().xpframe1(i)->isVisibleTo(form.ui().ctlTabs1()))
                out << i;
        }
        return out;
    }

private slots:
    void windowAtItsDesignedPlaceAndSize()
    {
        Form1Fixture f;
        QCOMPARE(f.form->geometry(), QRect(284, 161, 466, 409));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Pelvarin   V1.3"));
        QVERIFY(f.form->windowFlags() & Qt::FramelessWindowHint);
    }

    // Every control of the definition exists by its name, inside its container, at its place
    // and size (the page in view has moved to page 1's place).
    void everyControlByName()
    {
        Form1Fixture f;
        for (const ControlDefinition &d : form1Definition()) {
            QWidget *w = f.form->ui().control(QLatin1String(d.name));
            QVERIFY2(w, d.name);
            QCOMPARE(w->objectName(), QLatin1String(d.name));
            if (d.parent)
                QCOMPARE(w->parentWidget(), f.form->ui().control(QLatin1String(d.parent)));
            const QRect place = platform::twipsToPixels(d.left, d.top, d.width, d.height);
            if (w == f.form->ui().xpframe1(1))
                QCOMPARE(w->size(), place.size());
            else
                QCOMPARE(w->geometry(), place);
        }
        QCOMPARE(f.form->ui().control("txt1(1)")->geometry(), QRect(8, 8, 137, 20));
        QCOMPARE(f.form->ui().control("txt1(10)")->geometry(), QRect(8, 8, 65, 20));
        QCOMPARE(f.form->ui().control("ctlTabs1")->geometry(), QRect(8, 88, 449, 313));
        QCOMPARE(f.form->ui().control("Command6(0)")->geometry(), QRect(296, 32, 89, 25));
        QCOMPARE(f.form->ui().control("xpcmdbutton11")->size(), QSize(361, 73));
    }

    // A page's controls are made when the page is first shown or one of them is first asked
    // for, and are then what they would have been from the start: loaded, and visible with
    // their page only.
    void pagesMadeWhenFirstNeeded()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        const auto made = [&](const char *name) {
            return form.findChild<QWidget *>(QLatin1String(name)) != nullptr;
        };
        QVERIFY(made("Combo1")); // the page in view
        for (const char *elsewhere : {"txt1(1)", "Combo123", "Combo11", "Text10"})
            QVERIFY2(!made(elsewhere), elsewhere);

        f.form->ui().ctlTabs1()->setSelectedTab(1);
        QVERIFY(made("txt1(1)"));
        QVERIFY(form.ui().control("txt1(1)")->isVisible());

        auto *sites = form.ui().control<QComboBox>(QStringLiteral("Combo123"));
        QVERIFY(sites);
        QVERIFY(!sites->isVisible());
        QCOMPARE(sites->count(), 2);
        QCOMPARE(sites->currentIndex(), 0);
        f.form->ui().ctlTabs1()->setSelectedTab(3);
        QVERIFY(sites->isVisible());
        QVERIFY(!form.ui().control("txt1(1)")->isVisible());
    }

    // The splash window is opened first and closed by the main window's load.
    void splashClosedBeforeTheWindowIsShown()
    {
        Form1Fixture f;
        QVERIFY(f.form->isLoaded());
        QVERIFY(f.form->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(), [](const QWidget *w) {
            return w->objectName() == QLatin1String("frmlogo");
        }));
    }

    void advancedPageFirstInView()
    {
        Form1Fixture f;
        QCOMPARE(f.form->ui().ctlTabs1()->SelectedTab(), short(2));
        QCOMPARE(visiblePages(*f.form), QList<int>{1});
        QCOMPARE(f.form->ui().xpframe1(1)->pos(), f.form->ui().xpframe1(0)->pos());
        // Page 2 is 8 pixels taller: at page 1's place its lower edge meets the strip's.
        QCOMPARE(f.form->ui().xpframe1(1)->geometry().bottom() + 1,
                 f.form->ui().ctlTabs1()->height());
    }

    void pageSwitch_data()
    {
        QTest::addColumn<QList<short>>("tabs");
        QTest::addColumn<int>("page");
        QTest::newRow("1") << QList<short>{1} << 0;
        QTest::newRow("3") << QList<short>{3} << 2;
        QTest::newRow("4") << QList<short>{4} << 3;
        QTest::newRow("5") << QList<short>{5} << 4;
        QTest::newRow("same tab again") << QList<short>{3, 3} << 2;
        QTest::newRow("back to 1 after others") << QList<short>{5, 4, 1} << 0;
        QTest::newRow("clamped high") << QList<short>{9} << 4;
        QTest::newRow("clamped low") << QList<short>{0} << 0;
    }
    void pageSwitch()
    {
        QFETCH(QList<short>, tabs);
        QFETCH(int, page);
        Form1Fixture f;
        const QPoint page1Place = f.form->ui().xpframe1(0)->pos();
        for (short t : tabs)
            f.form->ui().ctlTabs1()->setSelectedTab(t);
        QCOMPARE(visiblePages(*f.form), QList<int>{page});
        QCOMPARE(f.form->ui().xpframe1(page)->pos(), page1Place);
    }

    void fieldsKeepTheirTextWhenHidden()
    {
        Form1Fixture f;
        f.form->ui().txt1(6)->setText(QStringLiteral("昵称"));
        f.form->ui().ctlTabs1()->setSelectedTab(1);
        f.form->ui().ctlTabs1()->setSelectedTab(2);
        QCOMPARE(f.form->ui().txt1(6)->text(), QStringLiteral("昵称"));
    }

    void stateAfterLoad()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        QCOMPARE(form.bannerState(), short(0));
        const QStringList headers = {"----地区-----", "----任意-----",  "----性别-----",
                                     "----年龄-----", "----任意----- ", "----任意----- ",
                                     "----任意-----", "----任意----- ", "---任意--- ",
                                     "---任意--- ",   "----地区-----",  "----性别-----"};
        const QStringList lists = {"Combo1", "Combo4", "Combo2", "Combo3",  "Combo5",  "Combo6",
                                   "Combo7", "Combo8", "Combo9", "Combo10", "Combo11", "Combo12"};
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(form.ui().combo(lists[i])->currentText(), headers[i]);
        QCOMPARE(form.ui().combo("Combo123")->currentText(), QStringLiteral("网站一"));
        QCOMPARE(form.ui().combo("Combo123")->count(), 2);
        for (int i = 0; i <= 10; ++i) {
            const QString expected = i == 0 ? "15" : i == 10 ? "45" : "";
            QCOMPARE(form.ui().txt1(i)->text(), expected);
            QVERIFY(form.ui().txt1(i)->isEnabled() && !form.ui().txt1(i)->isReadOnly());
        }
        QVERIFY(!form.ui().Text10()->isReadOnly());
        QCOMPARE(form.ui().lblinfo(21)->text(), QString());
        QVERIFY(form.statusUrl().isEmpty());

        const QColor frame(240, 232, 216), container(240, 232, 224);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(platform::OleTranslateColor(form.ui().xpframe1(i)->BackColor()), frame);
        for (const char *box : {"xpframe2", "xpframe3", "xpframe4", "xpframe5"})
            QCOMPARE(platform::OleTranslateColor(form.ui().control<xpgroupbox>(box)->BackColor()),
                     frame);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            QCOMPARE(platform::OleTranslateColor(form.ui().Picture1(i)->BackColor()), container);
        QCOMPARE(form.ui().ctlTabs1()->TabColorActive(), platform::RGB(240, 236, 216));

        // The help page holds the special thanks: five lines, each starting with a blank, the
        // last the sponsor's address, no line break after it.
        QCOMPARE(form.ui().control<xpgroupbox>("xpframe5")->Caption(), QStringLiteral("特别鸣谢"));
        const QStringList thanks = form.ui().Text10()->Text().split(QStringLiteral("\r\n"));
        QCOMPARE(thanks.size(), 5);
        QCOMPARE(thanks[0], QStringLiteral(" 特别鸣谢："));
        QVERIFY(thanks[1].startsWith(' ') && thanks[1].contains(QStringLiteral("---- ")));
        QVERIFY(!thanks[1].contains(QStringLiteral("-----")));
        QVERIFY(thanks[3].startsWith(' ') && thanks[3].contains(QStringLiteral("-----  ")));
        QVERIFY(thanks[2].startsWith(' '));
        QCOMPARE(thanks[4], QStringLiteral(" ") + search::services().sponsorUrl);
    }

    // The window's lists are editable lists as Qt makes them with setEditable: the same
    // popup, drawn the same, and no completion from the entries.
    void listsAreQtsEditableLists()
    {
        Form1Fixture f;
        QComboBox *list = f.form->ui().combo(QStringLiteral("Combo1"));
        QVERIFY(list->isEditable());
        QCOMPARE(list->font(), platform::makeFont(platform::kSongTi, 9));
        QVERIFY(!list->completer());
        QVERIFY(!list->lineEdit()->completer());
        QVERIFY(list->lineEdit()->findChildren<QCompleter *>().isEmpty());

        QComboBox twin(list->parentWidget());
        twin.setEditable(true);
        twin.setCompleter(nullptr);
        twin.setInsertPolicy(QComboBox::NoInsert);
        twin.setFont(list->font());
        twin.setPalette(list->palette());
        for (int i = 0; i < list->count(); ++i)
            twin.addItem(list->itemText(i));
        twin.setGeometry(list->geometry());
        twin.setCurrentIndex(list->currentIndex());
        twin.show();
        QCOMPARE(list->insertPolicy(), twin.insertPolicy());
        QCOMPARE(list->itemDelegate()->metaObject()->className(),
                 twin.itemDelegate()->metaObject()->className());
        QCOMPARE(list->view()->verticalScrollBarPolicy(), twin.view()->verticalScrollBarPolicy());

        const auto popup = [](QComboBox *c) {
            c->showPopup();
            QWidget *shown = c->view()->window();
            if (!QTest::qWaitForWindowExposed(shown))
                return QImage();
            const QImage pixels = shown->grab().toImage();
            c->hidePopup();
            return pixels;
        };
        const QImage ours = popup(list);
        QVERIFY(!ours.isNull());
        QCOMPARE(ours, popup(&twin));
    }

    // Drawing the window, every page of it, starts no thread at ratio 1. Qt's raster engine
    // hands a tall area to a thread pool of its own, started for the purpose, when it draws row
    // by row: a picture through a clip of many rectangles, or a stretched picture of straight
    // alpha. (At other ratios Qt's own style starts it for the lists' rounded frames, and a
    // smooth stretch of the frame's strips does too.)
    void drawingStartsNoThread()
    {
        const auto threads = [] {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return -1;
            const QByteArray text = status.readAll();
            const qsizetype at = text.indexOf("Threads:");
            return text.mid(at + 8, text.indexOf('\n', at) - at - 8).trimmed().toInt();
        };
        QAccessible::isActive(); // the accessibility bridge has a thread of its own
        const int before = threads();
        QVERIFY(before > 0);
        Form1Fixture f;
        for (int page = 0; page < 5; ++page) {
            f.form->ui().ctlTabs1()->setSelectedTab(short(page));
            QVERIFY(!f.form->grab().isNull());
        }
        QCOMPARE(threads(), before);
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
