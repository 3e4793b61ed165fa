#include "skin/xp_canvas.h"

#include "platform/fonts.h"
#include "platform/gdi.h"
#include "platform/pictures.h"
#include "platform/seams.h"
#include "platform/vbevents.h"
#include "skin/skinart.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace {

// The title-bar icon: the picture stretched to the image's size without smoothing, drawn over
// the title bar with its transparency.
class IconImage : public QWidget
{
public:
    using QWidget::QWidget;
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Smoothing only for a picture drawn for another ratio (2 on a screen of 1.5), so that
        // it is not cut down by dropping rows and columns.
        p.setRenderHint(
            QPainter::SmoothPixmapTransform,
            platform::ScalesSmoothly(m_picture.devicePixelRatio(), devicePixelRatioF()));
        p.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

QLabel *captionLabel(QWidget *parent, const QColor &color, const char *name)
{
    auto *label = new QLabel(QStringLiteral("Windows XP Controls"), parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(platform::makeFont(QStringLiteral("Trebuchet MS"), 9.75, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setAutoFillBackground(false);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->adjustSize();
    return label;
}

// The end of a layout pass, posted to the frame: it comes after the events pending when the
// pass ran, the repaints of what the pass drew included (they are posted at low priority, so
// it is too), and raises Resize then. Each pass raises its own Resize; a frame deleted
// meanwhile gets none.
class PassEnded : public QEvent
{
public:
    PassEnded()
        : QEvent(type())
    {}
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
};

// A strip of the frame: its picture stretched over it, whole or in slices. The strip draws
// through its surface's pass, so the passes of a frame not yet in sight come to one drawing
// when it shows.
class Strip : public platform::DrawnSurface
{
public:
    using DrawnSurface::DrawnSurface;

    // slices: nullptr stretches the whole picture over the whole strip.
    void setPicture(const QImage &picture, const platform::NineSlice *slices = nullptr)
    {
        m_picture = picture;
        m_slices = slices;
        redraw();
    }

protected:
    void drawSurface() override
    {
        Cls();
        if (m_slices)
            platform::NineSliceCopy(surface(), rect(), m_picture, platform::PictureRect(m_picture),
                                    *m_slices);
        else
            platform::StretchCopy(surface(), rect(), m_picture, platform::PictureRect(m_picture));
        update();
    }

private:
    QImage m_picture;
    const platform::NineSlice *m_slices = nullptr;
};

Strip *asStrip(platform::DrawnSurface *strip)
{
    return static_cast<Strip *>(strip);
}

} // namespace

xp_canvas::Pieces xp_canvas::activePieces()
{
    return {skinPicture("imgtop1.png"), skinPicture("imgtopmax1.png"), skinPicture("imgleft1.png"),
            skinPicture("imgright1.png"), skinPicture("imgbottom1.png")};
}

xp_canvas::Pieces xp_canvas::inactivePieces()
{
    return {skinPicture("imgtop2.png"), skinPicture("imgtopmax2.png"), skinPicture("imgleft2.png"),
            skinPicture("imgright2.png"), skinPicture("imgbottom2.png")};
}

QImage xp_canvas::defaultIcon()
{
    return skinPicture("icon.png");
}

QRect xp_canvas::resized(short code, const QRect &t, int dx, int dy)
{
    const int L = t.x(), T = t.y(), W = t.width(), H = t.height();
    switch (code) {
    case LeftEdge:
        return {L + dx, T, W - dx, H};
    case RightEdge:
        return {L, T, W + dx, H};
    case TopEdge:
        return {L, T + dy, W, H - dy};
    case BottomEdge:
        return {L, T, W, H + dy};
    case BottomRight:
        return {L, T, W + dx, H + dy};
    case BottomLeft:
        return {L + dx, T, W - dx, H + dy};
    case TopRight:
        return {L, T + dy, W + dx, H - dy};
    case TopLeft:
        return {L + dx, T + dy, W - dx, H - dy};
    default:
        return t;
    }
}

xp_canvas::xp_canvas(QWidget *parent)
    : EventSurface(parent)
    , m_activeSet(activePieces())
    , m_inactiveSet(inactivePieces())
    , m_icon(defaultIcon())
    , m_picleft(new Strip(this))
    , m_picright(new Strip(this))
    , m_pictop(new Strip(this))
    , m_picbottom(new Strip(this))
{
    setSurfaceBackColor(kBackColor);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    m_picleft->setObjectName(QStringLiteral("picleft"));
    m_picright->setObjectName(QStringLiteral("picright"));
    m_pictop->setObjectName(QStringLiteral("pictop"));
    m_picbottom->setObjectName(QStringLiteral("picbottom"));

    // The title bar's parts, back to front: the shadow, handles 2, 7 and 6, the icon and
    // the caption.
    m_lblshadow = captionLabel(m_pictop, kShadowColor, "lblshadow");

    auto makeHandle = [&](int index, QWidget *strip) {
        auto *w = new QWidget(strip);
        w->setObjectName(QStringLiteral("imgresize(%1)").arg(index));
        w->resize(kHandleSize, kHandleSize);
        m_imgresize[size_t(index)] = w;
    };
    makeHandle(TopEdge, m_pictop);
    makeHandle(TopLeft, m_pictop);
    makeHandle(TopRight, m_pictop);
    makeHandle(BottomLeft, m_picbottom);
    makeHandle(BottomRight, m_picbottom);
    auto *icon = new IconImage(m_pictop);
    icon->setObjectName(QStringLiteral("imgicon"));
    icon->setGeometry(kIconPlace);
    icon->setPicture(m_icon);
    m_imgicon = icon;
    m_lblCaption = captionLabel(m_pictop, kCaptionColor, "lblCaption");

    for (QWidget *part :
         {static_cast<QWidget *>(m_picleft), static_cast<QWidget *>(m_picright),
          static_cast<QWidget *>(m_pictop), static_cast<QWidget *>(m_picbottom),
          static_cast<QWidget *>(m_lblshadow), m_imgicon, static_cast<QWidget *>(m_lblCaption)})
        part->installEventFilter(this);
    for (QWidget *w : m_imgresize) {
        if (w)
            w->installEventFilter(this);
    }

    m_nextLook.setSingleShot(true);
    connect(&m_nextLook, &QTimer::timeout, this, &xp_canvas::lookAtActivation);
    connect(qApp, &QApplication::focusChanged, this, &xp_canvas::focusChanged);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &xp_canvas::activationChanged);

    setActiveLook(true);
    armWatches(true, true);
}

void xp_canvas::InitProperties()
{
    setCaption(objectName());
    setIcon(defaultIcon());
    setFixed_Single(false);
}

void xp_canvas::ReadProperties(const platform::PropertyBag &bag)
{
    setCaption(bag.read<QString>(QStringLiteral("Caption"), objectName()));
    setIcon(bag.read<QImage>(QStringLiteral("Icon"), defaultIcon()));
    setFixed_Single(bag.read<bool>(QStringLiteral("Fixed_Single"), false));
}

void xp_canvas::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), objectName());
    bag.WriteProperty(QStringLiteral("Icon"), m_icon, defaultIcon());
    bag.WriteProperty(QStringLiteral("Fixed_Single"), m_fixedSingle, false);
}

QString xp_canvas::Caption() const
{
    return m_lblCaption->text();
}

void xp_canvas::setCaption(const QString &caption)
{
    m_lblCaption->setText(caption);
    m_lblCaption->adjustSize();
    m_lblshadow->setText(caption);
    m_lblshadow->adjustSize();
    host()->setWindowTitle(caption);
    LayoutPass();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void xp_canvas::setIcon(const QImage &icon)
{
    m_icon = icon;
    static_cast<IconImage *>(m_imgicon)->setPicture(icon);
    emit PropertyChanged(QStringLiteral("Icon"));
}

void xp_canvas::setFixed_Single(bool value)
{
    m_fixedSingle = value;
    LayoutPass();
}

void xp_canvas::SetFocus()
{
    m_timer1.m_armed = false;
    m_timer2.m_armed = false;
    setActiveLook(true);
}

void xp_canvas::make_trans(platform::DrawnSurface &frm)
{
    frm.Cls();
    const QWidget *top = frm.window();
    if (top->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // Each column as high as the title bar, from the image's full height.
    const QImage &title = currentPieces().top;
    const int h = m_pictop->height();
    const int th = platform::PictureSize(title).height();
    platform::StretchCopy(frm.surface(), QRect(0, 0, kSlice, h), title, QRect(0, 0, kSlice, th));
    platform::StretchCopy(frm.surface(), QRect(m_pictop->width() - kSlice, 0, kSlice, h), title,
                          QRect(platform::PictureSize(title).width() - kSlice, 0, kSlice, th));
    frm.update();
}

void xp_canvas::setPieceSets(const Pieces &active, const Pieces &inactive)
{
    m_activeSet = active;
    m_inactiveSet = inactive;
    setActiveLook(m_activeLook);
}

xp_canvas::WindowState xp_canvas::hostWindowState() const
{
    const Qt::WindowStates state = host()->windowState();
    if (state & Qt::WindowMinimized)
        return Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return Maximized;
    return Normal;
}

bool xp_canvas::hostIsActive() const
{
    return QApplication::activeWindow() == host();
}

void xp_canvas::setActiveLook(bool active)
{
    m_activeLook = active;
    LayoutPass();
}

xp_canvas::Layout xp_canvas::layout(QSize size, int hostWidth, WindowState state, bool fixedSingle,
                                    bool activeLook)
{
    Layout l;
    l.active = activeLook;
    // Docking: left, right, top, bottom. The title bar and the bottom strip take the full
    // width; the sides span the height between them.
    const int W = size.width();
    const int H = size.height();
    const int sideHeight = std::max(0, H - kTitleHeight - kBorder);
    l.left = QRect(0, kTitleHeight, kBorder, sideHeight);
    l.right = QRect(W - kBorder, kTitleHeight, kBorder, sideHeight);
    l.top = QRect(0, 0, W, kTitleHeight);
    l.bottom = QRect(0, H - kBorder, W, kBorder);

    // A minimised host's title is left as it is.
    l.title = state == Minimized   ? TitlePicture::None
              : state == Maximized ? TitlePicture::TopMax
                                   : TitlePicture::Top;

    l.caption = kCaptionPlace;
    l.shadow = kShadowPlace;
    // Handle 6 keeps to the host's client width, which may differ from the frame's.
    l.topRightHandle = QPoint(hostWidth - kHandleInset, 0);
    l.bottomRightHandle = QPoint(W - kHandleInset, kBorder - kHandleInset);
    l.topEdgeHandle = QPoint(kHandleInset, 0);
    l.topEdgeWidth = std::max(0, W - 2 * kHandleInset);

    // Cursors: the default arrow when the frame cannot resize; minimised leaves them.
    static constexpr std::array<Qt::CursorShape, 8> sizing = {
        Qt::SizeHorCursor,   // LeftEdge
        Qt::SizeHorCursor,   // RightEdge
        Qt::SizeVerCursor,   // TopEdge
        Qt::SizeVerCursor,   // BottomEdge
        Qt::SizeFDiagCursor, // BottomRight
        Qt::SizeBDiagCursor, // BottomLeft
        Qt::SizeBDiagCursor, // TopRight
        Qt::SizeFDiagCursor, // TopLeft
    };
    for (size_t i = 0; i < sizing.size(); ++i) {
        if (fixedSingle || state == Maximized)
            l.cursors[i] = Qt::ArrowCursor;
        else if (state == Normal)
            l.cursors[i] = sizing[i];
    }
    return l;
}

// The host hears of the new layout from the event loop, once what the pass drew has been
// painted: a host that lays its controls out on Resize does so over a frame already drawn.
void xp_canvas::LayoutPass()
{
    applyLayout(layout(size(), host()->width(), hostWindowState(), m_fixedSingle, m_activeLook));
    QCoreApplication::postEvent(this, new PassEnded, Qt::LowEventPriority);
}

void xp_canvas::applyLayout(const Layout &l)
{
    // The frame's own surface, where the host's controls sit.
    setSurfaceBackColor(kBackColor);
    Cls();

    m_picleft->setGeometry(l.left);
    m_picright->setGeometry(l.right);
    m_pictop->setGeometry(l.top);
    m_picbottom->setGeometry(l.bottom);

    const Pieces &pieces = l.active ? m_activeSet : m_inactiveSet;
    asStrip(m_picleft)->setPicture(pieces.left);
    asStrip(m_picright)->setPicture(pieces.right);

    // The title in three slices: the corners unscaled, the middle stretched across.
    if (l.title != TitlePicture::None) {
        static const platform::NineSlice titleSlices{{kSlice, 0, kSlice, 0}};
        asStrip(m_pictop)->setPicture(l.title == TitlePicture::TopMax ? pieces.topmax : pieces.top,
                                      &titleSlices);
    }

    asStrip(m_picbottom)->setPicture(pieces.bottom);

    m_lblCaption->move(l.caption);
    m_lblshadow->move(l.shadow);

    m_imgresize[TopRight]->move(l.topRightHandle);
    m_imgresize[BottomRight]->move(l.bottomRightHandle);
    QWidget *h2 = m_imgresize[TopEdge];
    h2->setGeometry(QRect(l.topEdgeHandle, QSize(l.topEdgeWidth, h2->height())));

    for (size_t code = 0; code < l.cursors.size(); ++code) {
        if (!l.cursors[code])
            continue;
        QWidget *area = code == LeftEdge     ? m_picleft
                        : code == RightEdge  ? m_picright
                        : code == BottomEdge ? m_picbottom
                                             : m_imgresize[code];
        area->setCursor(*l.cursors[code]);
    }
}

void xp_canvas::resizeEvent(QResizeEvent *event)
{
    EventSurface::resizeEvent(event);
    LayoutPass();
}

void xp_canvas::focusChanged(QWidget *old, QWidget *now)
{
    auto inside = [this](const QWidget *w) {
        return w && (w == this || isAncestorOf(w));
    };
    const bool wasInside = inside(old);
    const bool isInside = inside(now);
    if (!wasInside && isInside) {
        m_timer1.m_armed = false;
        setActiveLook(true);
    }
    if (now == this) {
        m_timer1.m_armed = false;
        m_timer2.m_armed = false;
        setActiveLook(true);
    }
    if (wasInside && !isInside)
        armWatches(true, true);
}

void xp_canvas::armWatches(bool timer1, bool timer2)
{
    m_timer1.m_armed = m_timer1.m_armed || timer1;
    m_timer2.m_armed = m_timer2.m_armed || timer2;
    m_nextLook.start(kTimerInterval);
}

// The look comes from the event loop one interval later, as a tick would have come.
void xp_canvas::activationChanged()
{
    if (m_timer1.m_armed || m_timer2.m_armed)
        m_nextLook.start(kTimerInterval);
}

// What one tick of each armed watch would see now.
void xp_canvas::lookAtActivation()
{
    if (m_timer1.m_armed)
        Timer1_Timer();
    if (m_timer2.m_armed)
        Timer2_Timer();
}

void xp_canvas::Timer1_Timer()
{
    if (!hostIsActive()) {
        setActiveLook(false);
        m_timer1.m_armed = false;
    }
}

void xp_canvas::Timer2_Timer()
{
    if (hostIsActive()) {
        setActiveLook(true);
        m_timer2.m_armed = false;
    }
}

bool xp_canvas::event(QEvent *event)
{
    if (event->type() == PassEnded::type()) {
        emit Resize();
        return true;
    }
    // Activation set by code reaches the frame only as these events.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        activationChanged();
    return EventSurface::event(event);
}

short xp_canvas::resizeCodeOf(const QObject *part) const
{
    if (part == m_picleft)
        return LeftEdge;
    if (part == m_picright)
        return RightEdge;
    if (part == m_picbottom)
        return BottomEdge;
    for (size_t i = 0; i < m_imgresize.size(); ++i) {
        if (m_imgresize[i] && part == m_imgresize[i])
            return short(i);
    }
    return -1;
}

void xp_canvas::resizeHost(short code)
{
    const QPoint drag = m_releasePoint - m_pressPoint;
    QWidget *h = host();
    const QRect moved = resized(code, h->geometry(), drag.x(), drag.y());
    // A minimised or maximised window cannot be moved, nor can a size be negative: such a
    // move is not applied.
    if (hostWindowState() != Normal || moved.width() < 0 || moved.height() < 0)
        return;
    h->setGeometry(moved);
}

void xp_canvas::titleDoubleClicked()
{
    if (m_fixedSingle)
        return;
    host()->setWindowState(hostWindowState() == Normal ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool xp_canvas::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    const bool doubleClick = type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (!press && !doubleClick && !release && type != QEvent::MouseMove)
        return EventSurface::eventFilter(watched, event);

    // Every mouse event on a part stays with the part: the frame's own events are for its
    // surface only.
    if (watched == m_pictop || watched == m_lblCaption) {
        if (doubleClick) {
            titleDoubleClicked();
        } else if (press && hostWindowState() == Normal) {
            platform::StartWindowDrag(host(), static_cast<QMouseEvent *>(event)->button());
        }
        return true;
    }
    const short code = resizeCodeOf(watched);
    if (code >= 0 && !m_fixedSingle) {
        // The host moves once, at the release; the press captured the mouse, so the release
        // comes to the same area.
        if (press || doubleClick) {
            m_pressPoint = platform::GetCursorPos();
        } else if (release) {
            m_releasePoint = platform::GetCursorPos();
            resizeHost(code);
        }
    }
    return true;
}

void xp_canvas::mousePressEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    m_surfacePressed = true;
    platform::raiseMouse(this, &xp_canvas::MouseDown, event);
}

void xp_canvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    platform::raiseMouse(this, &xp_canvas::MouseMove, event);
}

void xp_canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    // A host may answer MouseUp by deleting the frame: then there is no Click.
    const QPointer<xp_canvas> alive(this);
    platform::raiseMouse(this, &xp_canvas::MouseUp, event);
    if (!alive)
        return;
    const bool clicked = m_surfacePressed && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    m_surfacePressed = false;
    if (clicked)
        emit Click();
}

void xp_canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!mouseOnOwnSurface(event)) {
        event->ignore();
        return;
    }
    // The second press of a double click raises DblClick in place of MouseDown and Click.
    m_surfacePressed = false;
    emit DblClick();
}

void xp_canvas::keyPressEvent(QKeyEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    platform::raiseKeyPress(this, event);
}

void xp_canvas::keyReleaseEvent(QKeyEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    platform::raiseKeyRelease(this, event);
}
