// A drawn control's Enabled set through its own writer and through QWidget::setEnabled (a host
// that holds it as a QWidget *): both leave the same flag, the same face and caption, and the
// same reports of the change.

#include "controls/xpcheckbox.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xpradiobutton.h"
#include "skin/xptopbuttons.h"
#include "tests/xpinput.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One control of a kind: made on a host, written through its own Enabled writer, and its
// flag as the control keeps it.
struct Kind
{
    std::function<QWidget *(QWidget *host)> make;
    std::function<void(QWidget *, bool)> setEnabled;
    std::function<bool(const QWidget *)> Enabled;
};

template <typename Control> Kind kind()
{
    return {[](QWidget *host) {
                auto *c = new Control(host);
                c->resize(89, 25);
                c->InitProperties();
                return c;
            },
            [](QWidget *w, bool on) { static_cast<Control *>(w)->setEnabled(on); },
            [](const QWidget *w) {
                return static_cast<const Control *>(w)->isEnabled();
            }};
}

// What the control shows, its parts included.
QImage look(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TstEnabledBothWays : public QObject
{
    Q_OBJECT

private slots:
    void sameLookAndState_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("command button") << kind<xpcmdbutton>();
        QTest::newRow("check box") << kind<xpcheckbox>();
        QTest::newRow("radio button") << kind<xpradiobutton>();
        QTest::newRow("group box") << kind<xpgroupbox>();
        QTest::newRow("caption button") << kind<xptopbuttons>();
    }
    // Each step is taken both ways from a hot look (the pointer over the control): disabling,
    // then enabling again.
    void sameLookAndState()
    {
        QFETCH(Kind, kind);
        FakePointer pointer;
        QWidget host;
        QWidget *own = kind.make(&host);
        QWidget *plain = kind.make(&host);
        QSignalSpy ownReports(own, SIGNAL(PropertyChanged(QString)));
        QSignalSpy plainReports(plain, SIGNAL(PropertyChanged(QString)));
        for (const bool on : {false, true}) {
            pointer.move(own, QPoint(5, 5));
            pointer.move(plain, QPoint(5, 5));
            QCOMPARE(look(own), look(plain));
            kind.setEnabled(own, on);
            plain->setEnabled(on);
            QCOMPARE(kind.Enabled(own), on);
            QCOMPARE(kind.Enabled(plain), on);
            QCOMPARE(own->isEnabled(), plain->isEnabled());
            QCOMPARE(look(own), look(plain));
            QCOMPARE(keysOf(plainReports), keysOf(ownReports));
        }
    }
};

QTEST_MAIN(TstEnabledBothWays)
#include "tst_enabledbothways.moc"
