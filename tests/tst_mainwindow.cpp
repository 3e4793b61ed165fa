// The main window: start-up order, its composition, the page switch and the state its load
// leaves.

#include "app/form1controls.h"
#include "app/windowdefinition.h"
#include "controls/ctlTabs.h"
#include "controls/xpgroupbox.h"
#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/qttranslations.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "search/services.h"
#include "tests/support/form1fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>

class TstMainWindow : public QObject
{
    Q_OBJECT

    static QList<int> visiblePages(Form1 &form)
    {
        QList<int> out;
        for (int i = 0; i < 5; ++i) {
            if (form.ui().frame().pages[i]->isVisibleTo(form.ui().frame().tabs))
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
            if (w == f.form->ui().frame().pages[1])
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

    // The typed face holds every control whose row names a member: each of the member's class,
    // and no member left without its row.
    void typedFaceHoldsTheRowsControls()
    {
        Form1Fixture f;
        FormBuilder &ui = f.form->ui();
        Form1Controls fromRows;
        fromRows.bannerTimer = ui.frame().bannerTimer; // a timer, made without a row
        for (const ControlDefinition &d : form1Definition()) {
            if (d.bind)
                QVERIFY2(d.bind(fromRows, ui.control(QLatin1String(d.name))), d.name);
        }
        Form1Controls face;
        static_cast<FrameControls &>(face) = ui.frame();
        static_cast<SimplePageControls &>(face) = ui.simple();
        static_cast<AdvancedPageControls &>(face) = ui.advanced();
        static_cast<StatusPageControls &>(face) = ui.status();
        static_cast<DatingPageControls &>(face) = ui.dating();
        static_cast<HelpPageControls &>(face) = ui.help();
        // The face is pointers only: compared, and checked for a member no row fills, as such.
        static_assert(sizeof(Form1Controls) % sizeof(void *) == 0);
        constexpr size_t members = sizeof(Form1Controls) / sizeof(void *);
        const auto *faceMembers = reinterpret_cast<void *const *>(&face);
        const auto *rowMembers = reinterpret_cast<void *const *>(&fromRows);
        for (size_t i = 0; i < members; ++i) {
            QVERIFY2(faceMembers[i], qPrintable(QString::number(i)));
            QCOMPARE(faceMembers[i], rowMembers[i]);
        }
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

        f.form->ui().frame().tabs->setSelectedTab(1);
        QVERIFY(made("txt1(1)"));
        QVERIFY(form.ui().control("txt1(1)")->isVisible());

        auto *sites = form.ui().control<QComboBox>(QStringLiteral("Combo123"));
        QVERIFY(sites);
        QVERIFY(!sites->isVisible());
        QCOMPARE(sites->count(), 2);
        QCOMPARE(sites->currentIndex(), 0);
        f.form->ui().frame().tabs->setSelectedTab(3);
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
        QCOMPARE(f.form->ui().frame().tabs->SelectedTab(), short(2));
        QCOMPARE(visiblePages(*f.form), QList<int>{1});
        QCOMPARE(f.form->ui().frame().pages[1]->pos(), f.form->ui().frame().pages[0]->pos());
        // Page 2 is 8 pixels taller: at page 1's place its lower edge meets the strip's.
        QCOMPARE(f.form->ui().frame().pages[1]->geometry().bottom() + 1,
                 f.form->ui().frame().tabs->height());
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
        const QPoint page1Place = f.form->ui().frame().pages[0]->pos();
        for (short t : tabs)
            f.form->ui().frame().tabs->setSelectedTab(t);
        QCOMPARE(visiblePages(*f.form), QList<int>{page});
        QCOMPARE(f.form->ui().frame().pages[page]->pos(), page1Place);
    }

    void fieldsKeepTheirTextWhenHidden()
    {
        Form1Fixture f;
        f.form->ui().advanced().nickname->setText(QStringLiteral("昵称"));
        f.form->ui().frame().tabs->setSelectedTab(1);
        f.form->ui().frame().tabs->setSelectedTab(2);
        QCOMPARE(f.form->ui().advanced().nickname->text(), QStringLiteral("昵称"));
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
            QCOMPARE(form.ui().control<QComboBox>(lists[i])->currentText(), headers[i]);
        QCOMPARE(form.ui().status().sites->currentText(), QStringLiteral("网站一"));
        QCOMPARE(form.ui().status().sites->count(), 2);
        for (int i = 0; i <= 10; ++i) {
            const QString expected = i == 0 ? "15" : i == 10 ? "45" : "";
            QCOMPARE(form.ui().control<QLineEdit>(QStringLiteral("txt1(%1)").arg(i))->text(),
                     expected);
            QVERIFY(form.ui().control<QLineEdit>(QStringLiteral("txt1(%1)").arg(i))->isEnabled() &&
                    !form.ui().control<QLineEdit>(QStringLiteral("txt1(%1)").arg(i))->isReadOnly());
        }
        QVERIFY(!form.ui().help().text->isReadOnly());
        QCOMPARE(form.ui().status().progress->text(), QString());
        QVERIFY(form.statusUrl().isEmpty());

        const QColor frame(240, 232, 216), container(240, 232, 224);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(form.ui().frame().pages[i]->BackColor(), frame);
        for (const char *box : {"xpframe2", "xpframe3", "xpframe4", "xpframe5"})
            QCOMPARE(form.ui().control<xpgroupbox>(box)->BackColor(), frame);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            QCOMPARE(form.ui()
                         .control<platform::PictureBox>(QStringLiteral("Picture1(%1)").arg(i))
                         ->BackColor(),
                     container);
        QCOMPARE(form.ui().frame().tabs->TabColorActive(), QColor(240, 236, 216));

        // The help page holds the special thanks: five lines, each starting with a blank, the
        // last the sponsor's address, no line break after it.
        QCOMPARE(form.ui().control<xpgroupbox>("xpframe5")->Caption(), QStringLiteral("特别鸣谢"));
        const QStringList thanks = form.ui().help().text->Text().split(QStringLiteral("\r\n"));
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
        QComboBox *list = f.form->ui().advanced().region;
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

    // Every text of the window's definition is whole in its designed box in the face it is
    // drawn with: labels (wrapped at the pitch they set their lines at), captions of the
    // window, the tabs, the group boxes and the buttons, the text boxes and lists with what
    // they show, and the help page's texts. tests/CMakeLists.txt runs this alone with each
    // Chinese font the package may bring (PELVARIN_EXPECT_FONT names it).
    void everyTextFitsItsBox_data()
    {
        QTest::addColumn<QString>("control");
        for (const ControlDefinition &d : form1Definition()) {
            switch (d.kind) {
            case ControlKind::Canvas:
            case ControlKind::Tabs:
            case ControlKind::GroupBox:
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::MultiLine:
            case ControlKind::Combo:
            case ControlKind::Button:
                QTest::newRow(d.name) << QString::fromLatin1(d.name);
                break;
            default:
                break;
            }
        }
    }
    void everyTextFitsItsBox()
    {
        QFETCH(QString, control);
        Form1Fixture f;
        FormBuilder &ui = f.form->ui();
        QWidget *w = ui.control(control);
        QVERIFY(w);
        // On its page in view, laid out as the user sees it.
        if (const int page = pageOf(control); page >= 0)
            ui.frame().tabs->setSelectedTab(short(page + 1));
        QCoreApplication::processEvents();
        // A text of one line whose advance and em fit the area.
        const auto lineFits = [](const QString &text, const QFont &font, QSizeF area) {
            const QFontMetricsF metrics(font);
            const bool fits = metrics.horizontalAdvance(text) <= area.width() &&
                              QFontInfo(font).pixelSize() <= area.height();
            if (!fits)
                qWarning("\"%s\": %.1f x %d px in %.1f x %.1f", qUtf8Printable(text),
                         metrics.horizontalAdvance(text), QFontInfo(font).pixelSize(), area.width(),
                         area.height());
            return fits;
        };

        if (auto *label = qobject_cast<QLabel *>(w); label && control.startsWith("lblinfo")) {
            // Wrapped at the label's width; the lines stand at the pitch the label sets them,
            // at least the font's em apart so that none runs into the next.
            const QRect area = label->contentsRect();
            const QVariant pitchSet = label->property("linePitch");
            const double pitch =
                pitchSet.isValid() ? pitchSet.toDouble() : QFontMetricsF(label->font()).height();
            QVERIFY(pitch >= QFontInfo(label->font()).pixelSize());
            QTextLayout layout(label->text(), label->font());
            QTextOption option(Qt::AlignHCenter);
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(area.width());
                QVERIFY(line.naturalTextWidth() <= area.width());
                ++lines;
            }
            layout.endLayout();
            // The last line needs only its em.
            const int em = QFontInfo(label->font()).pixelSize();
            QVERIFY2((lines - 1) * pitch + em <= area.height(),
                     qPrintable(QStringLiteral("%1 lines at %2 px in %3 px")
                                    .arg(lines)
                                    .arg(pitch)
                                    .arg(area.height())));
        } else if (auto *button = qobject_cast<xpcmdbutton *>(w)) {
            QWidget *caption = button->findChild<QWidget *>(QStringLiteral("lbl"));
            QVERIFY(lineFits(button->Caption(), caption->font(), button->size()));
            QVERIFY(button->rect().contains(caption->geometry()));
        } else if (auto *box = qobject_cast<xpgroupbox *>(w)) {
            QWidget *caption = box->findChild<QWidget *>(QStringLiteral("lbl"));
            QVERIFY(lineFits(box->Caption(), caption->font(), box->size()));
            QVERIFY(box->rect().contains(caption->geometry()));
        } else if (auto *tabs = qobject_cast<ctlTabs *>(w)) {
            // Each caption in its tab, drawn as the selected tab and as another.
            for (short selected = 1; selected <= tabs->Tabs(); ++selected) {
                tabs->setSelectedTab(selected);
                const QList<platform::RECT> rects = tabs->TabRects();
                for (short tab = 1; tab <= tabs->Tabs(); ++tab) {
                    const platform::RECT r = rects.at(tab - 1);
                    const platform::FontRef font =
                        tab == selected ? tabs->TabFontActive() : tabs->TabFont();
                    QVERIFY(lineFits(tabs->Caption(tab), font->toQFont(),
                                     QSizeF(r.right - r.left, r.bottom - r.top)));
                }
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // What it holds from the design, and a line of its font at all.
            const QRect area = edit->contentsRect();
            QVERIFY(lineFits(edit->text(), edit->font(), QSizeF(area.width() - 4, area.height())));
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // The words of the entry it shows. The dashes that pad a header entry on both sides
            // ("----地区-----", 78 px) are wider than a designed list's field with the design
            // font itself (97 px less its arrow and frame): one side of them is always cut.
            QString words = list->currentText();
            static const QRegularExpression padding(QStringLiteral("^[- ]+|[- ]+$"));
            words.remove(padding);
            const QRect area = list->lineEdit()->contentsRect();
            QVERIFY(lineFits(words, list->font(), QSizeF(area.width() - 4, area.height())));
        } else if (auto *text = qobject_cast<platform::MultiLineTextBox *>(w)) {
            // Each of the help page's texts wraps within the box: nothing lies out of sight
            // to the side, and the scroll bar reaches every line.
            const auto wrapsWithin = [text] {
                QCoreApplication::processEvents();
                return text->horizontalScrollBar()->maximum() == 0;
            };
            QVERIFY(wrapsWithin());
            QTest::mouseClick(ui.help().topics, Qt::LeftButton);
            QVERIFY(text->toPlainText().startsWith(QStringLiteral("   简单搜索")));
            QVERIFY(wrapsWithin());
            QTest::mouseClick(ui.help().about, Qt::LeftButton);
            QVERIFY(wrapsWithin());
            QVERIFY(QFontInfo(text->font()).pixelSize() <= text->viewport()->height());
        } else if (control == QLatin1String("xpform1")) {
            // The title stands clear of the title bar's first button.
            auto *caption = w->findChild<QLabel *>(QStringLiteral("lblCaption"));
            const QRect placed(caption->mapTo(f.form.get(), QPoint(0, 0)), caption->size());
            QVERIFY(lineFits(caption->text(), caption->font(), caption->size()));
            QVERIFY2(placed.right() < ui.control(QStringLiteral("xphelp1"))->x(),
                     qPrintable(QString::number(placed.right())));
        } else {
            QFAIL("a control of a kind this test does not know");
        }
        // The run had the font it is meant to check.
        const QByteArray expected = qgetenv("PELVARIN_EXPECT_FONT");
        if (!expected.isEmpty())
            QCOMPARE(QFontInfo(platform::makeFont(platform::kSongTi, 9)).family(),
                     QString::fromUtf8(expected));
    }

    // Qt's own texts speak Chinese as the window does, whatever the locale: the button of the
    // program's message box and a text field's menu.
    void qtsOwnTextsAreChinese()
    {
        platform::installQtTranslations({QStringLiteral("qtbase")});
        QStringList buttons;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&buttons] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            box->done(QMessageBox::Ok);
        });
        poll.start(10);
        platform::MsgBox(nullptr, search::kEmptyNumberMessage, platform::kPromptCaption);
        QCOMPARE(buttons, QStringList{QStringLiteral("确定")});

        Form1Fixture f;
        const std::unique_ptr<QMenu> menu(
            f.form->ui().simple().number->createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        QVERIFY2(texts.size() >= 6, qPrintable(texts.join(' ')));
        for (const QString &text : texts)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))),
                     qPrintable(text));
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
            f.form->ui().frame().tabs->setSelectedTab(short(page));
            QVERIFY(!f.form->grab().isNull());
        }
        QCOMPARE(threads(), before);
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
