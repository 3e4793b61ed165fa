#include "app/frmlogo.h"

#include "app/banner.h"
#include "app/windowdefinition.h"
#include "platform/olecolor.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

QPixmap logoPicture()
{
    return QPixmap::fromImage(windowPicture(QStringLiteral("logo.png")));
}

} // namespace

frmlogo::frmlogo(std::function<void()> onLoad)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_onLoad(std::move(onLoad))
    , m_imgLogo(new QLabel(this))
{
    setObjectName(QStringLiteral("frmlogo"));
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    setEnabled(false);
    const QSize size(platform::twipsToPixelsX(kLogoWidth), platform::twipsToPixelsY(kLogoHeight));
    resize(size);
    QPalette pal = palette();
    pal.setColor(QPalette::Window,
                 platform::OleTranslateColor(platform::SysColor::WindowBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    m_imgLogo->setScaledContents(true);
    m_imgLogo->setGeometry(platform::twipsToPixels(0, 0, kLogoWidth, 2985));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmlogo::Show()
{
    if (!m_loaded) {
        m_loaded = true;
        // The load shows the main window, whose load unloads this window; events processed
        // meanwhile may already have deleted it.
        const QPointer<frmlogo> self(this);
        if (m_onLoad)
            m_onLoad();
        if (!self)
            return;
    }
    if (!m_unloaded)
        show();
}

// The picture is decoded only for a window that is shown: the main window's load unloads this
// window before it ever is, and start-up need not pay for it.
void frmlogo::showEvent(QShowEvent *event)
{
    if (m_imgLogo->pixmap().isNull())
        m_imgLogo->setPixmap(logoPicture());
    QWidget::showEvent(event);
}

void frmlogo::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    close();
    deleteLater();
}
