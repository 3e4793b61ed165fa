/*
 * Builds the help page's texts from fixed pieces: five help-topic paragraphs, an about block and a
 * thanks block. Every piece but H4 is a single literal; H4 appends the example addresses at run
 * time. helpTopicsStart and helpTopicsRest join the topic pieces with kCrLf in two parts.
 * aboutText and specialThanksText each join five labelled lines through QStringList::join, so no
 * separator follows the last line. The last thanks line is read from search::services() on each
 * call, so it shows whatever main stored there from the command line before the call.
 */
#include "app/helptexts.h"

#include "search/services.h"

#include <QStringList>

namespace helptexts {

namespace {

// The two example addresses at the end of H4, each holding "com".
const QString kExampleMails = QStringLiteral("pelvarin@example.com,friend@mail.example.com");

// The about values and the thanked sites: the project's own.
const QString kAuthor = QStringLiteral("Pelvarin 开发组");
const QString kHomePage = QStringLiteral("http://home.pelvarin.example/");
const QString kEmail = QStringLiteral("author@pelvarin.example");
const QString kQQ = QStringLiteral("10001000");
const QString kICQ = QStringLiteral("100010001");
const QString kSite1 = QStringLiteral("Pelvarin 论坛");
const QString kPerson1 = QStringLiteral("林晓");
const QString kSite1Url = QStringLiteral("http://forum.pelvarin.example/");
const QString kSite2 = QStringLiteral("Pelvarin 交友");
const QString kPerson2 = QStringLiteral("陈明");

} // namespace

QString H1()
{
    return QStringLiteral(
        "   "
        "简单搜索和QQ的“自定义查找”用法基本相同，您可以先选择查找类型，然后点击搜索。1、选择“QQ号码"
        "”，只要输入QQ号码就可以搜索出来该号码的网友，这是唯一的。2、选择“电子邮件”，凡是用这个EMAI"
        "L注册的QQ号码都会被搜索出来，很可能是同一个人注册的多个QQ号。3、选择“昵称”，输入具体内容，"
        "点击“搜索 ”就可以了，昵称相同的网友可能会很多。但与QQ的 "
        "“自定义查找”相比，显示的网友资料更多，更全。");
}

QString H2()
{
    return QStringLiteral(
        "   "
        "高级搜索的特点是可以根据各种不同条件进行分类查询，比如您希望找同一职业的朋友，就可以限定职"
        "业，比如“自由职业者”，这样，凡是在个人资料中职业是 "
        "“自由职业者”的就被搜索出来了。比如您希望找同年龄的朋友，就可以指定年龄段，比如19-"
        "22岁，这样搜索的结果比较精确。除了地区、年龄、性别必选，其它可省略，如EMAIL、毕业院校、星"
        "座等。您可以同时输入以上几种条件进行综合查询，比如您可以同时输入地区“北京市”、年龄“23-"
        "26”、");
}

QString H3()
{
    return QStringLiteral("性别 “女”, "
                          "凡是在QQ的个人设定中填写了符合以上条件的的网友，具体说就是北京市23-"
                          "26岁的女网友就被您一网打尽了。");
}

// H4 is the only piece built at run time. Its literal ends just before the examples, and
// kExampleMails plus a closing full stop are appended, so the two addresses sit at the very end of
// the paragraph.
QString H4()
{
    return QStringLiteral(
               "    "
               "高级搜索属于模糊查找，这和上面的“简单搜索”不同，简单搜索输入的字符串必须要完全匹配"
               "，而高级搜索的可选项您只要填入部分关键词字就可以了，比如您要限定地址，如果填的是“深"
               "圳”，那么网友资料中只要地址中有“深圳”两个字就可以筛选出来，包括深圳市...."
               "、“深圳福田...."
               "”诸如此类的填写方式，但如果查询条件的地址填的是“深圳市”，那么网友资料中地址中只有 "
               "“深圳”两个字就不能筛选出来，必须有“深圳市”才能筛选出来。您在EMAIL中填写了com字样，"
               "那么凡是帐号中有com的都选出来，例如") +
           kExampleMails + QStringLiteral("。");
}

QString H5()
{
    return QStringLiteral("   如果您还有什么问题都欢迎您给我发邮件。谢谢使用!");
}

// Puts one CR LF between H1 and H2 and none after H2. Whatever helpTopicsRest is appended to this
// therefore continues H2's sentence with H3 on the same line.
QString helpTopicsStart()
{
    return H1() + kCrLf + H2();
}

// Puts a CR LF between each of its three pieces. It starts straight with H3 and carries no leading
// separator, so it must be appended directly after helpTopicsStart for the sentence to read on.
QString helpTopicsRest()
{
    return H3() + kCrLf + H4() + kCrLf + H5();
}

// Each value follows a label padded with spaces. The first two lines also end in a trailing space;
// the last three do not.
QString aboutText()
{
    return QStringList{
        QStringLiteral(" 作 者： ") + kAuthor + QStringLiteral(" "),
        QStringLiteral(" 主 页： ") + kHomePage + QStringLiteral(" "),
        QStringLiteral(" Email： ") + kEmail,
        QStringLiteral(" Q Q  ： ") + kQQ,
        QStringLiteral(" ICQ  ： ") + kICQ,
    }
        .join(kCrLf);
}

QString specialThanksText()
{
    // The last line is fetched from search::services() at call time, so it follows a --sponsor-url
    // given on the command line once main has stored the parsed services.
    return QStringList{
        QStringLiteral(" 特别鸣谢："),
        QStringLiteral(" ") + kSite1 + QStringLiteral("---- ") + kPerson1,
        QStringLiteral(" ") + kSite1Url,
        QStringLiteral(" ") + kSite2 + QStringLiteral("-----  ") + kPerson2,
        QStringLiteral(" ") + search::services().sponsorUrl,
    }
        .join(kCrLf);
}

} // namespace helptexts
