// The XP frame round text boxes: where its lines lie on the holder, that a second call
// replaces the first frame, and what each mode does to the text box.

#include "controls/xptextbox.h"
#include "platform/picturebox.h"
#include "platform/textbox.h"

#include <QLineEdit>
#include <QTest>

namespace {

// The colour the whole holder is painted with; kContainerRgb is the same colour packed for pixel
// comparisons.
constexpr QColor kContainer{240, 232, 224};
constexpr QRgb kContainerRgb = 0xF0E8E0;
constexpr QRgb kLine = 0x7F9DB9; // RGB(127, 157, 185)

enum Kind { SingleLine, MultiLine };

QWidget *makeTextBox(Kind kind, QWidget *holder)
{
    if (kind == SingleLine)
        return new QLineEdit(holder);
    return new platform::MultiLineTextBox(holder);
}

bool locked(QWidget *textBox)
{
    if (auto *line = qobject_cast<QLineEdit *>(textBox))
        return line->isReadOnly();
    // Anything that is not a QLineEdit is taken to be the multi-line box and read as a
    // QPlainTextEdit.
    return static_cast<QPlainTextEdit *>(textBox)->isReadOnly();
}

bool hasOwnBorder(QWidget *textBox)
{
    if (auto *line = qobject_cast<QLineEdit *>(textBox))
        return line->hasFrame();
    // The multi-line box counts as borderless once its frame shape is NoFrame.
    return static_cast<QFrame *>(textBox)->frameShape() != QFrame::NoFrame;
}

// Every pixel of the holder is either on the rectangle (left, top)-(right, bottom) in the
// frame colour or in the container colour.
void verifyOnlyFrame(const platform::PictureBox &holder, int left, int top, int right, int bottom)
{
    // The whole holder is checked, so a leftover line from an earlier frame or a pixel missed by
    // the container fill fails with its coordinates.
    for (int y = 0; y < holder.height(); ++y) {
        for (int x = 0; x < holder.width(); ++x) {
            const bool onFrame = ((x == left || x == right) && y >= top && y <= bottom) ||
                                 ((y == top || y == bottom) && x >= left && x <= right);
            QVERIFY2(holder.pixelAt(x, y) == (onFrame ? kLine : kContainerRgb),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

} // namespace

class tst_xptextbox : public QObject
{
    Q_OBJECT

private slots:
    void frameLines_data();
    void frameLines();
    void secondCallErasesTheFirstFrame();
    void modes_data();
    void modes();
    void disabledThenNormalKeepsGreyText();
};

void tst_xptextbox::frameLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("single-line") << int(SingleLine);
    QTest::newRow("multi-line") << int(MultiLine);
}

void tst_xptextbox::frameLines()
{
    QFETCH(int, kind);
    platform::PictureBox holder;
    holder.resize(160, 40);
    // The holder starts black, so the check below shows that the frame call repaints the holder in
    // the container colour.
    holder.setBackColor(QColor(0, 0, 0));
    QWidget *text = makeTextBox(Kind(kind), &holder);
    // The box covers x 8 to 144 and y 8 to 27; the frame goes one pixel before and two past that:
    // 7, 146, 7 and 29.
    text->setGeometry(8, 8, 137, 20);
    DrawTextBoxFrame(text, &holder, kContainer, 0);

    QCOMPARE(holder.BackColor(), kContainer);
    QVERIFY(!hasOwnBorder(text));
    // Lines at x = 7 and 146, y = 7 and 29; column 145 and row 28 keep the container colour.
    verifyOnlyFrame(holder, 7, 7, 146, 29);
    QCOMPARE(holder.pixelAt(145, 15), kContainerRgb);
    QCOMPARE(holder.pixelAt(60, 28), kContainerRgb);
}

void tst_xptextbox::secondCallErasesTheFirstFrame()
{
    platform::PictureBox holder;
    holder.resize(160, 40);
    QLineEdit text(&holder);
    text.setGeometry(8, 8, 137, 20);
    DrawTextBoxFrame(&text, &holder, kContainer, 0);
    // Moved to (20, 4) and 50 by 10, the frame becomes 19, 71, 3 and 15 by the same rule, and
    // nothing of the first one may remain.
    text.setGeometry(20, 4, 50, 10);
    DrawTextBoxFrame(&text, &holder, kContainer, 0);
    verifyOnlyFrame(holder, 19, 3, 71, 15);
}

void tst_xptextbox::modes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("isLocked");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    // The start colours match no mode, so the rows show that mode 0 sets only the base to white,
    // mode 1 sets both base and text to grey, and modes 2 and 3 keep both.
    const QColor start(255, 224, 192);
    const QColor startText(64, 0, 0);
    for (int kind : {int(SingleLine), int(MultiLine)}) {
        const char *k = kind == SingleLine ? "single-line" : "multi-line";
        QTest::addRow("%s, 0 normal", k)
            << kind << 0 << true << false << QColor(255, 255, 255) << startText;
        QTest::addRow("%s, 1 disabled", k)
            << kind << 1 << false << true << QColor(235, 235, 228) << QColor(161, 161, 146);
        QTest::addRow("%s, 2 read-only", k) << kind << 2 << true << true << start << startText;
        // Mode 3 leaves the box as it was found, disabled and locked.
        QTest::addRow("%s, 3 ignored", k) << kind << 3 << false << true << start << startText;
    }
}

void tst_xptextbox::modes()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QFETCH(bool, isLocked);
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    platform::PictureBox holder;
    holder.resize(160, 40);
    QWidget *box = makeTextBox(Kind(kind), &holder);
    box->setGeometry(8, 8, 137, 20);
    // A state different from every mode's, to see what each one changes.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QColor(255, 224, 192));
    pal.setColor(QPalette::Text, QColor(64, 0, 0));
    box->setPalette(pal);
    box->setEnabled(false);
    // readOnly is set through the property system because both QLineEdit and QPlainTextEdit have
    // that property.
    box->setProperty("readOnly", true);

    DrawTextBoxFrame(box, &holder, kContainer, mode);
    QCOMPARE(box->isEnabled(), enabled);
    QCOMPARE(locked(box), isLocked);
    // Both groups are checked, so a mode must set the colours for the disabled state as well as
    // the active one.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        QCOMPARE(box->palette().color(group, QPalette::Base), base);
        QCOMPARE(box->palette().color(group, QPalette::Text), text);
    }
    // Every mode draws the frame.
    QCOMPARE(holder.pixelAt(7, 7), kLine);
}

void tst_xptextbox::disabledThenNormalKeepsGreyText()
{
    platform::PictureBox holder;
    holder.resize(160, 40);
    QLineEdit text(&holder);
    text.setGeometry(8, 8, 137, 20);
    DrawTextBoxFrame(&text, &holder, kContainer, 1);
    // Mode 0 enables and unlocks the box and whitens the base but leaves the text colour, so the
    // grey from mode 1 remains.
    DrawTextBoxFrame(&text, &holder, kContainer, 0);
    QVERIFY(text.isEnabled());
    QVERIFY(!text.isReadOnly());
    QCOMPARE(text.palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(text.palette().color(QPalette::Active, QPalette::Text), QColor(161, 161, 146));
}

QTEST_MAIN(tst_xptextbox)
#include "tst_xptextbox.moc"
