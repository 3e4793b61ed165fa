// The four search pages as the user meets them: what each button posts or opens, the
// messages for missing inputs, the resets and the number fields' key filter.

#include "browser/client/webbrowser.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/gbk.h"
#include "platform/picturebox.h"
#include "search/pagefields.h"
#include "search/services.h"
#include "tests/support/form1fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The body the advanced search posts when no field is touched. Each advanced row builds its
// expected body by replacing one pair of this string, so the pair order here is the order the form
// must post. For example, choosing "北京市" in Combo1 turns area=ALL into area=2 and leaves every
// other pair as it is.
const QString kStartBody = QStringLiteral(
    "area=ALL&education=127&gender=ALL&vocation=127&age=ALL&constellation=127&postcode=&"
    "blood=127&add=&shengxiao=127&email=&marital=127&nick=&employment=127&college=&"
    "SearchClass=1&mov2=0&begnum2=0");

// Clicks a button of the form, found by its object name. If no control has that name, QVERIFY2
// records the failure with the name and returns from this helper only, so the calling test carries
// on.
void click(Form1 &form, const char *name)
{
    xpcmdbutton *b = form.ui().control<xpcmdbutton>(QLatin1String(name));
    QVERIFY2(b, name);
    // A left-button press and release at (5, 5), a point inside the button, so the control gets
    // the mouse events a user's click would give.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// Chooses an entry of a list, as picking it from the drop-down does.
void choose(Form1 &form, const char *list, const QString &text)
{
    QComboBox *c = form.ui().control<QComboBox>(QLatin1String(list));
    // MatchExactly means trailing blanks count. Entries such as "其他行业 " and "计算机 " carry a final
    // blank, and the steps must carry it too, or the lookup fails.
    const int index = c->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    // Setting the index raises the list's change signals, just as a pick from the drop-down does.
    c->setCurrentIndex(index);
}

// Types into a list's edit field key by key and presses Enter, as the user can: the list
// keeps the text exactly as typed.
void typeInto(Form1 &form, const char *list, const QString &text)
{
    QComboBox *c = form.ui().control<QComboBox>(QLatin1String(list));
    // The window is activated and focused before typing, and the wait confirms it became active,
    // so the key events sent below reach a live edit field.
    c->activateWindow();
    c->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(c->window()));
    c->clearEditText();
    for (const QChar ch : text) {
        // Each character goes as a KeyPress with Key_unknown and the character as its text. This
        // lets any character, CJK included, arrive as typed text without being mapped to a
        // physical key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(c->lineEdit(), &press);
    }
    // Return ends the typing the way a user does, so the form handles the text as entered rather
    // than as a picked entry.
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    // The list must keep the text exactly as typed. "计算机" typed without its blank stays that way
    // and does not become the entry "计算机 ".
    QCOMPARE(c->currentText(), text);
}

// Fills a page from steps: "Combo1=北京市" picks an entry, "~Combo5=text" types into a list,
// "txt1(6)=text" sets a field, "reset" clicks the dating page's reset.
void fill(Form1 &form, const QStringList &steps)
{
    for (const QString &step : steps) {
        // "reset" clicks the dating page's reset button, so a row can reset the page partway
        // through its steps.
        if (step == "reset") {
            click(form, "Command14(0)");
            continue;
        }
        const bool typed = step.startsWith('~');
        // The '~' marker is stripped before the name is cut at the first '='. Trace "~Combo5=计算机":
        // typed is true and name is "Combo5".
        const QString name = step.mid(typed ? 1 : 0).section('=', 0, 0);
        // The value is read from the step as given, not from the stripped name. This works because
        // the '~' always comes before the first '=', and section(1) keeps everything after that
        // first '='.
        const QString value = step.section('=', 1);
        // Names that begin with txt1 are text boxes, and their text is set straight away. A '~' on
        // such a step is ignored.
        if (name.startsWith("txt1"))
            form.ui().control<QLineEdit>(name)->setText(value);
        else if (typed)
            typeInto(form, name.toLatin1().constData(), value);
        else
            choose(form, name.toLatin1().constData(), value);
    }
}

} // namespace

// Each test builds a fresh Form1Fixture. The fixture records what the form posts (url and body),
// the messages it shows, the addresses it opens and the status loads, so the checks read those
// lists instead of touching a network.
class TstSearchPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The hosts are set once for the whole run. Every expected address below is built from
        // them; for example, the dating host with its port 8080 appears in each dating URL.
        search::services().friendHost = QStringLiteral("friend.test");
        search::services().datingHost = QStringLiteral("dating.test:8080");
        search::services().statusHost1 = QStringLiteral("status1.test");
        search::services().statusHost2 = QStringLiteral("status2.test");
        search::services().partnerUrl = QStringLiteral("http://partner.test/");
    }

    // Simple search: each key field posts one request, or shows its message when empty.
    void simpleSearch_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // An empty message column means exactly one post is expected. A non-empty one means that
        // message alone is expected, with no post.
        QTest::newRow("QQ number")
            << "Command6(0)" << 1 << "123"
            << "http://friend.test/cgi-bin/friend/oicq_find" << QByteArray("oicq_no=123") << "";
        QTest::newRow("QQ number empty") << "Command6(0)" << 1 << ""
                                         << "" << QByteArray() << "提示:|请输入QQ号码！";
        // The Chinese nickname is posted as its GBK bytes, each percent-encoded, followed by the
        // fixed mov and begnum pairs.
        QTest::newRow("nickname Chinese")
            << "Command7(1)" << 2 << "中文"
            << "http://friend.test/cgi-bin/friend/nick_find"
            << QByteArray("nickname=%D6%D0%CE%C4&mov=0&begnum=0") << "";
        // Blanks count as input, not as empty. Two blanks are posted as "++", and only the empty
        // string brings up the message.
        QTest::newRow("nickname blanks only") << "Command7(1)" << 2 << "  "
                                              << "http://friend.test/cgi-bin/friend/nick_find"
                                              << QByteArray("nickname=++&mov=0&begnum=0") << "";
        QTest::newRow("nickname empty") << "Command7(1)" << 2 << ""
                                        << "" << QByteArray() << "提示:|请输入昵称！";
        // The full stop is encoded as %2E, while '@' is posted as it stands.
        QTest::newRow("e-mail") << "Command8(2)" << 3 << "a.b@qq.com"
                                << "http://friend.test/cgi-bin/friend/email_find"
                                << QByteArray("semail=a%2Eb@qq%2Ecom&mov=0&begnum=0") << "";
        QTest::newRow("e-mail empty") << "Command8(2)" << 3 << ""
                                      << "" << QByteArray() << "提示:|请输入电子邮件！";
        // Setting the text bypasses the key filter, so letters in the number field are posted
        // unchanged.
        QTest::newRow("pasted letters in the number field")
            << "Command6(0)" << 1 << "12ab"
            << "http://friend.test/cgi-bin/friend/oicq_find" << QByteArray("oicq_no=12ab") << "";
    }
    void simpleSearch()
    {
        QFETCH(QString, button);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Form1Fixture f;
        // Tab 1 is selected first, so the simple search page is the one showing when the button is
        // clicked.
        f.form->ui().frame().tabs->setSelectedTab(1);
        // The field column picks the text box txt1(n). For example, 2 gives txt1(2), the nickname
        // box.
        f.form->ui().control<QLineEdit>(QStringLiteral("txt1(%1)").arg(field))->setText(text);
        click(*f.form, button.toLatin1().constData());
        if (message.isEmpty()) {
            QVERIFY(f.messages.isEmpty());
            QCOMPARE(f.posts.size(), 1);
            QCOMPARE(f.posts[0].url, url);
            QCOMPARE(f.posts[0].body, body);
        } else {
            QCOMPARE(f.messages, QStringList{message});
            QVERIFY(f.posts.isEmpty());
        }
    }

    // Keys reach the number fields only as digits, Backspace and the full stop.
    void keyFilter_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("filtered");
        // Indices 0, 1, 7, 9 and 10 take only digits, Backspace and the full stop. The other
        // indices accept every key.
        for (int i : {0, 1, 7, 9, 10})
            QTest::addRow("txt1(%d) number field", i) << i << true;
        for (int i : {2, 3, 4, 5, 6, 8})
            QTest::addRow("txt1(%d) free field", i) << i << false;
    }
    void keyFilter()
    {
        QFETCH(int, field);
        QFETCH(bool, filtered);
        Form1Fixture f;
        QLineEdit *edit = f.form->ui().control<QLineEdit>(QStringLiteral("txt1(%1)").arg(field));
        edit->clear();
        // Trace: the filtered fields drop 'a', ' ' and 'b' from "12.a b9", which leaves "12.9".
        // The free fields keep all seven characters.
        QTest::keyClicks(edit, QStringLiteral("12.a b9"));
        QCOMPARE(edit->text(), filtered ? QStringLiteral("12.9") : QStringLiteral("12.a b9"));
        // The editing keys must pass the filter too. Filtered trace: Backspace gives "12.", Left
        // moves before '.', Delete removes it to give "12", and Home then '3' gives "312". Free
        // trace: "12.a b", then Delete removes 'b', then "312.a ".
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_3);
        QCOMPARE(edit->text(), filtered ? QStringLiteral("312") : QStringLiteral("312.a "));
    }

    // Every page field is a control of its page: a list where it is looked up, a text box
    // where its text is read, held by the picture box that frames it.
    void pageFieldsAreControlsOfTheirPage()
    {
        Form1Fixture f;
        for (const search::PageField &field : search::pageFields()) {
            QWidget *w = f.form->fieldControl(field.field);
            const QByteArray name =
                w ? w->objectName().toLatin1() : QByteArray::number(int(field.field));
            QVERIFY2(w, name);
            // List and AgeBand fields must be combo boxes. Every other kind must be a line edit.
            const bool list =
                field.kind == search::FieldKind::List || field.kind == search::FieldKind::AgeBand;
            QVERIFY2(list ? bool(qobject_cast<QComboBox *>(w)) : bool(qobject_cast<QLineEdit *>(w)),
                     name);
            // The control must lie somewhere under the page widget that the field names, not just
            // on the form.
            QVERIFY2(f.form->ui().frame().pages[int(field.page)]->isAncestorOf(w), name);
            // The text boxes must sit directly inside a PictureBox. Lists are exempt from this
            // check.
            QVERIFY2(list || qobject_cast<platform::PictureBox *>(w->parentWidget()), name);
        }
    }

    void numberFieldRefusesPasteKeyButTakesPastedText()
    {
        Form1Fixture f;
        QLineEdit *edit = f.form->ui().simple().number;
        edit->setText(QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        // The filter turns away the Ctrl+V key press, so the text stays "1".
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        // A paste made without a key event skips the key filter, so the clipboard text is
        // appended.
        edit->paste(); // the context menu's paste
        QCOMPARE(edit->text(), QStringLiteral("1abc"));
    }

    // A commit from an input method that the number field refuses takes the text being
    // composed with it: none of it stays drawn in the field.
    void numberFieldRefusedCommitLeavesNoComposition()
    {
        Form1Fixture f;
        QLineEdit *edit = f.form->ui().simple().number;
        edit->setText(QStringLiteral("12"));
        // The field is unfocused before any grab, so the before and after pictures are compared
        // under the same state.
        edit->clearFocus();
        const QImage before = edit->grab().toImage();
        QInputMethodEvent composing(QStringLiteral("ab"), {});
        QCoreApplication::sendEvent(edit, &composing);
        // Composing text is drawn without changing text(), so the only proof that it appeared is
        // that the picture changed.
        QVERIFY(edit->grab().toImage() != before);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ab"));
        QCoreApplication::sendEvent(edit, &commit);
        // The commit is refused, and the composed "ab" goes with it: the text stays "12" and the
        // picture matches the one taken before.
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->grab().toImage(), before);
    }

    // A megabyte of text with control characters and emoji is posted whole.
    void hugeAndOddTextIsPosted()
    {
        Form1Fixture f;
        // The chunk is 6 UTF-16 units long, because the emoji takes two of them. Dividing 1048576
        // by 6 gives 174762 repeats, which is 1048572 units in total.
        const QString chunk = QStringLiteral("中a😀\t&");
        const QString text = chunk.repeated(1024 * 1024 / chunk.size());
        f.form->ui().simple().nickname->setText(text);
        QCOMPARE(f.form->ui().simple().nickname->text().size(), text.size());
        click(*f.form, "Command7(1)");
        QCOMPARE(f.posts.size(), 1);
        // Each chunk is posted as the GBK bytes of the Chinese character, then 'a', then one '?'
        // for the emoji, then %09 for the tab and %26 for '&'. The pattern is repeated 174762
        // times.
        const QByteArray expected =
            "nickname=" + QByteArray("%D6%D0a?%09%26").repeated(text.size() / chunk.size()) +
            "&mov=0&begnum=0";
        QCOMPARE(f.posts[0].body, expected);
    }

    // Advanced search: a pair for each field, from the lists' codes and the text fields, then
    // the fixed pairs.
    void advancedSearch_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("body");
        QTest::newRow("right after start") << QStringList{} << kStartBody;
        QTest::newRow("Beijing, female, 23-26")
            << QStringList{"Combo1=北京市", "Combo2=女", "Combo3=23-26岁"}
            << QString(kStartBody)
                   .replace("area=ALL", "area=2")
                   .replace("gender=ALL", "gender=1")
                   .replace("age=ALL", "age=1");
        // These entries end in a blank, so the step must include it to match exactly. The two
        // lists then post 126 in place of their start code 127.
        QTest::newRow("other line of work and blood type")
            << QStringList{"Combo5=其他行业 ", "Combo7=其他"}
            << QString(kStartBody)
                   .replace("vocation=127", "vocation=126")
                   .replace("blood=127", "blood=126");
        QTest::newRow("under 18") << QStringList{"Combo3=18岁以下"}
                                  << QString(kStartBody).replace("age=ALL", "age=7");
        // In the text fields a blank becomes '+', the full stop becomes %2E, and Chinese becomes
        // percent-encoded GBK.
        QTest::newRow("nickname with a blank, postcode")
            << QStringList{"txt1(6)=a b", "txt1(7)=100.1", "txt1(8)=清华"}
            << QString(kStartBody)
                   .replace("nick=&", "nick=a+b&")
                   .replace("postcode=&", "postcode=100%2E1&")
                   .replace("college=&", "college=%C7%E5%BB%AA&");
        // Typed text that matches no entry exactly, whether it lacks the entry's blank, uses
        // another case, or is an unlisted age band, posts an empty code. On a first search there
        // is no earlier match to fall back to.
        QTest::newRow("typed text without its blank, first search")
            << QStringList{"~Combo5=计算机"}
            << QString(kStartBody).replace("vocation=127", "vocation=");
        QTest::newRow("typed blood type in another case")
            << QStringList{"~Combo7=o"} << QString(kStartBody).replace("blood=127", "blood=");
        QTest::newRow("typed unmatched age band")
            << QStringList{"~Combo3=20岁"} << QString(kStartBody).replace("age=ALL", "age=");
    }
    void advancedSearch()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, body);
        Form1Fixture f;
        fill(*f.form, steps);
        click(*f.form, "Command10(5)");
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.posts.size(), 1);
        QCOMPARE(f.posts[0].url, QStringLiteral("http://friend.test/cgi-bin/friend/fast_search"));
        // The body is compared as Latin-1 text. This works because every byte outside ASCII
        // arrives percent-encoded.
        QCOMPARE(QString::fromLatin1(f.posts[0].body), body);
    }

    // Unmatched typed texts send the code of the field's last match; the age band never does.
    void rememberedCodesAcrossSearchesAndReset()
    {
        Form1Fixture f;
        // This search records the codes of the chosen vocation and age band. The reset comes after
        // it.
        choose(*f.form, "Combo5", "计算机 ");
        choose(*f.form, "Combo3", "23-26岁");
        f.form->ui().advanced().address->setText("addr");
        click(*f.form, "Command10(5)");
        // Command9 resets the advanced page: all ten lists go back to entry 0, and text boxes 4 to
        // 8 are emptied.
        click(*f.form, "Command9");
        for (const char *list : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6",
                                 "Combo7", "Combo8", "Combo9", "Combo10"})
            QCOMPARE(f.form->ui().control<QComboBox>(list)->currentIndex(), 0);
        for (int field : {4, 5, 6, 7, 8})
            QVERIFY(f.form->ui()
                        .control<QLineEdit>(QStringLiteral("txt1(%1)").arg(field))
                        ->text()
                        .isEmpty());
        // This typed text lacks the entry's blank, so it matches nothing. Vocation then posts 0,
        // the code remembered from the earlier pick, while the typed age band posts empty. The
        // substring check relies on vocation being followed by age, as in kStartBody.
        typeInto(*f.form, "Combo5", "计算机");
        typeInto(*f.form, "Combo3", "23-26");
        click(*f.form, "Command10(5)");
        QCOMPARE(f.posts.size(), 2);
        QVERIFY(f.posts[1].body.contains("&vocation=0&age=&"));
        // The reset emptied the address, so the second search posts add with no value.
        QVERIFY(f.posts[1].body.contains("&add=&"));
    }

    void advancedResetLeavesTheDatingPage()
    {
        Form1Fixture f;
        choose(*f.form, "Combo11", "上海市");
        choose(*f.form, "Combo12", "男士");
        // The dating search runs once, so "上海市" and its code 0001 become the province's last
        // match.
        click(*f.form, "Command13(0)");
        click(*f.form, "Command9");
        // The advanced reset leaves the dating page alone: the province stays and ageFrom keeps
        // its 15.
        QCOMPARE(f.form->ui().dating().province->currentText(), QStringLiteral("上海市"));
        QCOMPARE(f.form->ui().dating().ageFrom->text(), QStringLiteral("15"));
        typeInto(*f.form, "Combo11", "nowhere");
        click(*f.form, "Command13(0)");
        // "nowhere" matches no province, so place falls back to 0001, the code from the earlier
        // search. sex=0 comes from "男士".
        QCOMPARE(f.posts.last().body,
                 QByteArray("sex=0&agefrom=15&ageto=45&place=0001&havephoto=1"));
    }

    // Dating search: the two checks in their order, then five pairs.
    void datingSearch_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("body");
        // The gender is checked first, so with nothing chosen only its message appears, even
        // though the province is missing too.
        QTest::newRow("right after start")
            << QStringList{} << QStringList{"提示:|请选择性别！"} << "";
        QTest::newRow("gender but no province")
            << QStringList{"Combo12=男士"} << QStringList{"提示:|请选择地区！"} << "";
        QTest::newRow("women in Beijing")
            << QStringList{"Combo12=女士", "Combo11=北京市"} << QStringList{}
            << "sex=1&agefrom=15&ageto=45&place=0000&havephoto=1";
        // The dating reset empties both age boxes, so the ages are posted with no value instead of
        // 15 and 45.
        QTest::newRow("after reset")
            << QStringList{"reset", "Combo12=男士", "Combo11=上海市"} << QStringList{}
            << "sex=0&agefrom=&ageto=&place=0001&havephoto=1";
        // The ages are posted without any range check, with only the full stop encoded: 2.5
        // becomes 2%2E5.
        QTest::newRow("odd ages posted unchanged")
            << QStringList{"Combo12=女士", "Combo11=广西", "txt1(0)=2.5", "txt1(10)=1"}
            << QStringList{} << "sex=1&agefrom=2%2E5&ageto=1&place=0027&havephoto=1";
        QTest::newRow("typed province, none matched before")
            << QStringList{"Combo12=女士", "~Combo11=火星"} << QStringList{}
            << "sex=1&agefrom=15&ageto=45&place=&havephoto=1";
    }
    void datingSearch()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(QString, body);
        Form1Fixture f;
        fill(*f.form, steps);
        click(*f.form, "Command13(0)");
        QCOMPARE(f.messages, messages);
        // An empty body column means a check stopped the search: the messages alone are expected,
        // and no post.
        if (body.isEmpty()) {
            QVERIFY(f.posts.isEmpty());
        } else {
            QCOMPARE(f.posts.size(), 1);
            QCOMPARE(f.posts[0].url,
                     QStringLiteral("http://dating.test:8080/cgi-bin/qlove_find_concise"));
            QCOMPARE(QString::fromLatin1(f.posts[0].body), body);
        }
    }

    void datingResetEmptiesTheAges()
    {
        Form1Fixture f;
        choose(*f.form, "Combo12", "女士");
        choose(*f.form, "Combo11", "澳门");
        click(*f.form, "Command14(0)");
        // The dating reset puts both lists back to entry 0 and empties the ages, instead of
        // restoring 15 and 45.
        QCOMPARE(f.form->ui().dating().province->currentIndex(), 0);
        QCOMPARE(f.form->ui().dating().gender->currentIndex(), 0);
        QCOMPARE(f.form->ui().dating().ageFrom->text(), QString());
        QCOMPARE(f.form->ui().dating().ageTo->text(), QString());
    }

    // The advanced gender and the dating sex share one remembered code, both ways.
    void genderSharedBetweenPages()
    {
        Form1Fixture f;
        // The pick records gender code 0 even though the province check stops this dating search.
        choose(*f.form, "Combo12", "男士"); // remembered although the province check stops
        click(*f.form, "Command13(0)");
        QCOMPARE(f.messages, QStringList{"提示:|请选择地区！"});
        // "typed" matches no advanced gender, so the advanced search falls back to the shared code
        // 0.
        typeInto(*f.form, "Combo2", "typed");
        click(*f.form, "Command10(5)");
        QVERIFY(f.posts.last().body.contains("&gender=0&"));

        choose(*f.form, "Combo12", "女士");
        choose(*f.form, "Combo11", "北京市");
        click(*f.form, "Command13(0)");
        click(*f.form, "Command10(5)");
        // The dating search with "女士" set the shared code to 1, which the advanced page now posts.
        QVERIFY(f.posts.last().body.contains("&gender=1&"));

        choose(*f.form, "Combo2", "不详");
        click(*f.form, "Command10(5)");
        // "someone" matches no dating entry, so sex takes 2, the code set by the advanced pick
        // "不详".
        typeInto(*f.form, "Combo12", "someone");
        click(*f.form, "Command13(0)");
        QVERIFY(f.posts.last().body.startsWith("sex=2&"));
    }

    void quickLinks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("address");
        QTest::newRow("newest members")
            << "xpcmdbutton1" << 4 << "http://dating.test:8080/newuser/1_1.htm";
        QTest::newRow("best lovers")
            << "xpcmdbutton2" << 4 << "http://dating.test:8080/daemon/0.htm";
        QTest::newRow("newest photos")
            << "xpcmdbutton3" << 4 << "http://dating.test:8080/newphoto/1_1.htm";
        QTest::newRow("photo album")
            << "xpcmdbutton4" << 4 << "http://dating.test:8080/daemon/beatify1_1.htm";
        QTest::newRow("newest voices")
            << "xpcmdbutton5" << 4 << "http://dating.test:8080/newsound/1_1.htm";
        QTest::newRow("partner") << "xpcmdbutton6" << 4 << "http://partner.test/";
        QTest::newRow("featured partner") << "xpcmdbutton11" << 1 << "http://partner.test/";
    }
    void quickLinks()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, address);
        Form1Fixture f;
        // Each button is clicked with its own page selected: tab 4 for most of them, tab 1 for the
        // featured partner.
        f.form->ui().frame().tabs->setSelectedTab(short(page));
        click(*f.form, button.toLatin1().constData());
        // Quick links only open an address. Exactly one is recorded and nothing is posted.
        QCOMPARE(f.opened, QStringList{address});
        QVERIFY(f.posts.isEmpty());
    }

    void statusCheck_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::newRow("site one") << 0 << "123"
                                  << "http://status1.test/qqol/qqol.php?s=12&qq=123";
        QTest::newRow("site two") << 1 << "123"
                                  << "http://status2.test/qq2000/qqol.php?style=08&qq=123";
        // Unlike the post bodies, where '.' becomes %2E, the status address keeps the full stop.
        QTest::newRow("full stop unchanged") << 0 << "12.3"
                                             << "http://status1.test/qqol/qqol.php?s=12&qq=12.3";
        // Digits stay as they are, but every other pasted character is percent-encoded by its
        // code, letters included: 's' becomes %73, 'x' becomes %78 and ' ' becomes %20.
        QTest::newRow("pasted text is encoded")
            << 0 << "1&s=1#/x y"
            << "http://status1.test/qqol/qqol.php?s=12&qq=1%26%73%3D1%23%2F%78%20%79";
    }
    void statusCheck()
    {
        QFETCH(int, site);
        QFETCH(QString, number);
        QFETCH(QString, address);
        // statusAddress returns an optional, and value_or makes an absent address compare as an
        // empty string.
        QCOMPARE(search::statusAddress(site, number).value_or(QString()), address);
    }

    // Without the GBK converter nothing is sent: each search and the online check say why,
    // and a missing input is still named first.
    void noConverterSendsNothing()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        // setGbkCheck returns the check it replaces. That old check is kept so the real one can be
        // put back below.
        const platform::GbkCheck realCheck = platform::setGbkCheck([] { return false; });
        const QString noConverter = QStringLiteral(
            "提示:|缺少 GBK（代码页 936）文字转换器，无法发送查询。请安装带 ICU 的 Qt。");
        // The status number is still empty, so the missing-input message comes before the
        // converter message.
        click(form, "Command11(3)");
        QCOMPARE(f.messages, QStringList{"提示:|请输入QQ号码！"});

        form.ui().status().number->setText("123");
        form.ui().simple().number->setText("123");
        f.messages.clear();
        // With their inputs filled, each of the three buttons shows the same converter message and
        // sends nothing.
        for (const char *name : {"Command11(3)", "Command10(5)", "Command6(0)"})
            click(form, name);
        QCOMPARE(f.messages, QStringList(3, noConverter));
        QVERIFY(f.posts.isEmpty());
        QVERIFY(f.statusLoads.isEmpty());
        QVERIFY(form.statusUrl().isEmpty());

        // Once the real check is back, the same advanced search posts again.
        platform::setGbkCheck(realCheck);
        click(form, "Command10(5)");
        QCOMPARE(f.posts.size(), 1);
    }

    void statusCheckOnThePage()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        // An empty number brings up the message, and neither the status address nor the load list
        // is touched.
        click(form, "Command11(3)");
        QCOMPARE(f.messages, QStringList{"提示:|请输入QQ号码！"});
        QVERIFY(form.statusUrl().isEmpty());
        QVERIFY(f.statusLoads.isEmpty());

        form.ui().status().number->setText("123");
        // Site index 1 builds its address from the second status host, with its own path and style
        // pair.
        form.ui().status().sites->setCurrentIndex(1);
        click(form, "Command11(3)");
        QCOMPARE(form.statusUrl(),
                 QStringLiteral("http://status2.test/qq2000/qqol.php?style=08&qq=123"));
        QCOMPARE(f.statusLoads, QStringList{form.statusUrl()});

        // The label follows the browser control's events; the reset leaves it.
        QCOMPARE(form.ui().status().progress->text(), QString());
        auto *browser = form.ui().control<browser::WebBrowser>(QStringLiteral("WebBrowser1"));
        // A partial progress event sets the busy text. DocumentComplete then sets the done text,
        // and a later full progress event leaves the done text in place.
        emit browser->ProgressChange(30, 100);
        QCOMPARE(form.ui().status().progress->text(), QStringLiteral("查询中..."));
        emit browser->DocumentComplete(QString());
        QCOMPARE(form.ui().status().progress->text(), QStringLiteral("完成"));
        emit browser->ProgressChange(100, 100);
        QCOMPARE(form.ui().status().progress->text(), QStringLiteral("完成"));
        // xpcmdbutton7 resets the site choice and the number. The progress label and the last
        // status address are left as they were.
        click(form, "xpcmdbutton7");
        QCOMPARE(form.ui().status().sites->currentText(), QStringLiteral("网站一"));
        QCOMPARE(form.ui().status().number->text(), QString());
        QCOMPARE(form.ui().status().progress->text(), QStringLiteral("完成"));
        QCOMPARE(form.statusUrl(),
                 QStringLiteral("http://status2.test/qq2000/qqol.php?style=08&qq=123"));
    }

    // Typed text in the site list chooses neither site. The check then loads nothing, the area
    // says at once that no site is chosen, and the label shows its empty start text: before
    // the first check, and after a check whose page had completed.
    void statusCheckWithNoSiteChosen()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        auto *area = form.ui().control<browser::WebBrowser>(QStringLiteral("WebBrowser1"));
        QComboBox *sites = form.ui().status().sites;
        form.ui().status().number->setText("123");
        // Edit text that names no site leaves neither site chosen, so the check has no address to
        // build.
        sites->setEditText("网站三");
        click(form, "Command11(3)");
        QVERIFY(f.statusLoads.isEmpty());
        QVERIFY(f.messages.isEmpty());
        // The area shows kNoSiteNote at once, with no message box, and the progress label returns
        // to its empty start text.
        QCOMPARE(area->note(), search::kNoSiteNote);
        QCOMPARE(form.ui().status().progress->text(), QString());
        QVERIFY(form.statusUrl().isEmpty());

        // Choosing a site again loads its address and clears the note. DocumentComplete then sets
        // the done text.
        sites->setCurrentIndex(0);
        click(form, "Command11(3)");
        const QString first = QStringLiteral("http://status1.test/qqol/qqol.php?s=12&qq=123");
        QCOMPARE(f.statusLoads, QStringList{first});
        QCOMPARE(area->note(), QString());
        emit area->DocumentComplete(first);
        QCOMPARE(form.ui().status().progress->text(), QStringLiteral("完成"));

        // "网站" also matches no entry exactly. No new load is made, the note and the empty label
        // return, and statusUrl keeps the address of the last load.
        sites->setEditText("网站");
        click(form, "Command11(3)");
        QCOMPARE(f.statusLoads, QStringList{first});
        QCOMPARE(area->note(), search::kNoSiteNote);
        QCOMPARE(form.ui().status().progress->text(), QString());
        QCOMPARE(form.statusUrl(), first);
    }
};

QTEST_MAIN(TstSearchPages)
#include "tst_searchpages.moc"
