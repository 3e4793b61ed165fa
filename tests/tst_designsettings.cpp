// The main window's designed control settings, read through each control's persistence path.

#include "app/designsettings.h"
#include "controls/ctlTabs.h"
#include "platform/fonts.h"

#include <QTest>

using platform::OLE_COLOR;
using platform::PropertyBag;
using platform::StdFont;

class TstDesignSettings : public QObject
{
    Q_OBJECT
private slots:
    // The tab strip ctlTabs1 (449 x 313 pixels) reads its designed settings and writes them
    // back unchanged.
    void tabStripReadsAndWritesThemBack()
    {
        // Every designed key is lower case. The key lists are compared again after writing, so the
        // case must survive the round trip.
        const PropertyBag designed = ctlTabs1DesignSettings();
        for (const QString &key : designed.keys())
            QCOMPARE(key, key.toLower());
        QWidget host;
        host.resize(600, 400);
        // The geometry matches the designed 449 by 313 strip and is set before ReadProperties.
        auto *strip = new ctlTabs(&host);
        strip->setGeometry(0, 0, 449, 313);
        strip->ReadProperties(designed);
        // A const view, so the checks and the write go only through const accessors.
        const ctlTabs &s = *strip;
        QCOMPARE(s.Tabs(), short(5));
        QCOMPARE(s.SelectedTab(), short(1));
        QCOMPARE(s.TabsWidth(), 90);
        QCOMPARE(s.TabsHeight(), 20);
        QCOMPARE(s.Caption(4), QStringLiteral("QQ交友查询"));
        QCOMPARE(*s.TabFont(), StdFont(platform::kSongTi, 9, false, 134));
        QCOMPARE(*s.TabFontActive(), StdFont(platform::kSongTi, 10.5, true, 134));
        QCOMPARE(s.TabColor(), platform::OleTranslateColor(16744576));
        QCOMPARE(s.TextColorActive(), platform::OleTranslateColor(16512));
        PropertyBag written;
        s.WriteProperties(written);
        // Same keys in the same order, then the same value for each key, with the key named when
        // one differs.
        QCOMPARE(written.keys(), designed.keys());
        for (const QString &key : designed.keys())
            QVERIFY2(written.value(key) == designed.value(key), qPrintable(key));
        // Reads one pixel of the drawn strip at x 92, beyond the first 90 pixels that TabsWidth
        // gives a tab.
        QCOMPARE(QColor(s.pixelAt(92, 2)), QColor(128, 128, 255)); // tab 2 in the tab colour
    }
};

QTEST_MAIN(TstDesignSettings)
#include "tst_designsettings.moc"
