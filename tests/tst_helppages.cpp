// The help page: its texts byte for byte, the two buttons and the title bar's help button
// from every page.

#include "app/helptexts.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/textbox.h"
#include "search/services.h"
#include "skin/xphelp.h"
#include "tests/support/form1fixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Every help text is joined and split on this pair; a bare LF inside a piece would change the line
// counts checked below.
const QString kCrLf = QStringLiteral("\r\n");

// The first help piece, with three leading blanks, is compared whole, character for character,
// with helptexts::H1().
const QString kH1 = QStringLiteral(
    "   "
    "简单搜索和QQ的“自定义查找”用法基本相同，您可以先选择查找类型，然后点击搜索。1、选择“QQ号码”，"
    "只要输入QQ号码就可以搜索出来该号码的网友，这是唯一的。2、选择“电子邮件”，凡是用这个EMAIL注册的"
    "QQ号码都会被搜索出来，很可能是同一个人注册的多个QQ号。3、选择“昵称”，输入具体内容，点击“搜索 "
    "”就可以了，昵称相同的网友可能会很多。但与QQ的 “自定义查找”相比，显示的网友资料更多，更全。");
// No line break ends this piece: kH3 carries straight on from it, and helpTopicsText checks that
// the two form one line.
const QString kH2 = QStringLiteral(
    "   "
    "高级搜索的特点是可以根据各种不同条件进行分类查询，比如您希望找同一职业的朋友，就可以限定职业，"
    "比如“自由职业者”，这样，凡是在个人资料中职业是 "
    "“自由职业者”的就被搜索出来了。比如您希望找同年龄的朋友，就可以指定年龄段，比如19-"
    "22岁，这样搜索的结果比较精确。除了地区、年龄、性别必选，其它可省略，如EMAIL、毕业院校、星座等"
    "。您可以同时输入以上几种条件进行综合查询，比如您可以同时输入地区“北京市”、年龄“23-26”、");
const QString kH3 = QStringLiteral("性别 “女”, "
                                   "凡是在QQ的个人设定中填写了符合以上条件的的网友，具体说就是北京"
                                   "市23-26岁的女网友就被您一网打尽了。");
// Only the start of H4 is fixed, with four leading blanks where the other pieces have three; what
// follows is checked by shape, not by value.
const QString kH4Start = QStringLiteral(
    "    "
    "高级搜索属于模糊查找，这和上面的“简单搜索”不同，简单搜索输入的字符串必须要完全匹配，而高级搜索"
    "的可选项您只要填入部分关键词字就可以了，比如您要限定地址，如果填的是“深圳”，那么网友资料中只要"
    "地址中有“深圳”两个字就可以筛选出来，包括深圳市....、“深圳福田...."
    "”诸如此类的填写方式，但如果查询条件的地址填的是“深圳市”，那么网友资料中地址中只有 "
    "“深圳”两个字就不能筛选出来，必须有“深圳市”才能筛选出来。您在EMAIL中填写了com字样，那么凡是帐号"
    "中有com的都选出来，例如");
const QString kH5 = QStringLiteral("   如果您还有什么问题都欢迎您给我发邮件。谢谢使用!");

// Looks up the group box by its object name through the form's ui; its caption tells which help
// text is showing.
xpgroupbox *xpframe5(Form1 &form)
{
    return form.ui().control<xpgroupbox>(QStringLiteral("xpframe5"));
}

// Clicks the centre of the widget, so the press lands inside the control whatever its size.
void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Collects the indices of pages visible relative to the tabs widget. Pages are indexed from 0
// while tabs are numbered from 1, so tab 5 shows as the list {4}.
QList<int> visiblePages(Form1 &form)
{
    QList<int> out;
    for (int i = 0; i < 5; ++i)
        if (form.ui().frame().pages[i]->isVisibleTo(form.ui().frame().tabs))
            out << i;
    return out;
}

} // namespace

class TstHelpPages : public QObject
{
    Q_OBJECT

private slots:
    void helpTopicsText()
    {
        QCOMPARE(helptexts::H1(), kH1);
        QCOMPARE(helptexts::H2(), kH2);
        QCOMPARE(helptexts::H3(), kH3);
        QCOMPARE(helptexts::H5(), kH5);
        const QString h4 = helptexts::H4();
        QVERIFY(h4.startsWith(kH4Start));
        QVERIFY(h4.endsWith(QStringLiteral("。")));
        const QStringList mails = h4.mid(kH4Start.size()).chopped(1).split(QLatin1Char(','));
        QCOMPARE(mails.size(), 2);
        for (const QString &mail : mails) {
            QVERIFY(mail.contains(QLatin1String("com")));
            QVERIFY(mail.contains(QLatin1Char('@')));
        }

        // H2 and H3 run on as one line; every other piece is a line of its own.
        const QString whole = helptexts::helpTopicsStart() + helptexts::helpTopicsRest();
        // Three CRLFs make four lines: H1, then H2 and H3 run together, then H4, then H5. The
        // counts of '\n' and '\r' below rule out any other break inside a piece.
        QCOMPARE(whole, kH1 + kCrLf + kH2 + kH3 + kCrLf + h4 + kCrLf + kH5);
        const QStringList lines = whole.split(kCrLf);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("   高级搜索的特点")));
        QVERIFY(lines.at(1).contains(QStringLiteral("年龄“23-26”、性别 “女”, ")));
        QCOMPARE(whole.count(QLatin1Char('\n')), 3);
        QCOMPARE(whole.count(QLatin1Char('\r')), 3);
        QVERIFY(lines.at(2).startsWith(QStringLiteral("    高级搜索属于模糊查找")));
    }

    void aboutText()
    {
        const QString text = helptexts::aboutText();
        QVERIFY(!text.endsWith(kCrLf));
        const QStringList lines = text.split(kCrLf);
        QCOMPARE(lines.size(), 5);
        const QStringList labels{QStringLiteral(" 作 者： "), QStringLiteral(" 主 页： "),
                                 QStringLiteral(" Email： "), QStringLiteral(" Q Q  ： "),
                                 QStringLiteral(" ICQ  ： ")};
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(lines.at(i).startsWith(labels.at(i)), qPrintable(lines.at(i)));
            // The line must be longer than its label plus one, so at least two characters follow
            // the label.
            QVERIFY(lines.at(i).size() > labels.at(i).size() + 1); // a value follows
            // The name and the home page are followed by one blank, the rest by nothing.
            QCOMPARE(lines.at(i).endsWith(QLatin1Char(' ')), i < 2);
            QVERIFY(!lines.at(i).endsWith(QLatin1String("  ")));
        }
        QVERIFY(lines.at(2).contains(QLatin1Char('@')));
        for (int i : {3, 4}) {
            bool number = false;
            lines.at(i).mid(labels.at(i).size()).toLongLong(&number);
            QVERIFY(number);
        }
    }

    void specialThanksText()
    {
        const QString text = helptexts::specialThanksText();
        QVERIFY(!text.endsWith(kCrLf));
        const QStringList lines = text.split(kCrLf);
        QCOMPARE(lines.size(), 5);
        for (const QString &line : lines)
            QVERIFY(line.startsWith(QLatin1Char(' ')) && !line.startsWith(QLatin1String("  ")));
        QCOMPARE(lines.at(0), QStringLiteral(" 特别鸣谢："));
        QVERIFY(lines.at(1).contains(QRegularExpression(QStringLiteral("^ \\S.*[^-]---- [^ ]"))));
        QVERIFY(lines.at(2).startsWith(QLatin1String(" http://")));
        QVERIFY(lines.at(3).contains(QRegularExpression(QStringLiteral("^ \\S.*[^-]-----  [^ ]"))));
        // The last line is the sponsor address from search::services() with one leading blank.
        QCOMPARE(lines.at(4), QLatin1Char(' ') + search::services().sponsorUrl);
    }

    void buttonsShowTheirTexts()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        // Tab 5 is selected first so that the help buttons sit on the page being shown.
        form.ui().frame().tabs->setSelectedTab(5);
        xpcmdbutton *topics = form.ui().help().topics;
        xpcmdbutton *about = form.ui().help().about;
        const QString helpTopics = helptexts::helpTopicsStart() + helptexts::helpTopicsRest();
        // A second click must give the same text, so the box is replaced each time, not appended
        // to.
        for (int round = 0; round < 2; ++round) { // again: the same text, never a doubled one
            click(topics);
            QCOMPARE(xpframe5(form)->Caption(), QStringLiteral("帮助主题"));
            QCOMPARE(form.ui().help().text->Text(), helpTopics);
            QVERIFY(form.ui().help().text->Text().startsWith(QStringLiteral("   简单搜索")));
        }
        for (int round = 0; round < 2; ++round) {
            click(about);
            QCOMPARE(xpframe5(form)->Caption(), QStringLiteral("关  于"));
            QCOMPARE(form.ui().help().text->Text(), helptexts::aboutText());
        }
        // The button's own caption has three blanks between its two characters, while the frame
        // caption it sets has two.
        QCOMPARE(about->Caption(), QStringLiteral("关   于"));
    }

    void helpButtonFromEveryPage_data()
    {
        QTest::addColumn<short>("page");
        QTest::addColumn<QString>("shown");
        // Rows for tabs 1 to 5 leave `shown` empty, so nothing extra is done before the help
        // button is clicked.
        for (short page = 1; page <= 5; ++page)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page << QString();
        QTest::newRow("help page with the about text") << short(5) << QStringLiteral("about");
        QTest::newRow("help page with typed text") << short(5) << QStringLiteral("typed");
    }
    void helpButtonFromEveryPage()
    {
        QFETCH(short, page);
        QFETCH(QString, shown);
        Form1Fixture f;
        Form1 &form = *f.form;
        form.ui().frame().tabs->setSelectedTab(page);
        // Clicking about first shows that the help button replaces the about text with the topics.
        if (shown == QLatin1String("about"))
            click(form.ui().help().about);
        // Typed text must also be replaced; the check that "abc" arrived shows the box was
        // editable.
        if (shown == QLatin1String("typed")) {
            form.ui().help().text->setFocus();
            form.ui().help().text->moveCursor(QTextCursor::End);
            QTest::keyClicks(form.ui().help().text, QStringLiteral("abc"));
            QVERIFY(form.ui().help().text->Text().endsWith(QLatin1String("abc")));
        }
        // The title bar's help button is found by its object name, not through the ui.
        click(form.findChild<xphelp *>(QStringLiteral("xphelp1")));
        QCOMPARE(form.ui().frame().tabs->SelectedTab(), short(5));
        // Only the fifth page may stay visible, with no other page left showing beside it.
        QCOMPARE(visiblePages(form), QList<int>{4});
        QCOMPARE(xpframe5(form)->Caption(), QStringLiteral("帮助主题"));
        QCOMPARE(form.ui().help().text->Text(),
                 helptexts::helpTopicsStart() + helptexts::helpTopicsRest());
    }
};

// QTEST_MAIN creates the application object that the fixture's widgets need.
QTEST_MAIN(TstHelpPages)
#include "tst_helppages.moc"
