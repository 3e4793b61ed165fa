#pragma once

// The drawn window frame: title bar, borders, moving, resizing and the active or inactive look.

#include "platform/drawnbutton.h"
#include "platform/olecolor.h"
#include "platform/propertybag.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <array>
#include <optional>

class QLabel;

// The drawn frame of a borderless top-level window (its host): a title bar with icon and
// caption, side and bottom borders in an active and an inactive look, moving by the title bar,
// resizing from the borders and corners and maximising by a double click on the title. The
// host places it at its client origin over its whole client area and puts every other control
// inside it. The frame paints only its own pieces; the title-bar buttons are separate controls.
class xp_canvas : public platform::EventSurface
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Fixed_Single READ Fixed_Single WRITE setFixed_Single)
public:
    static constexpr QColor kBackColor{236, 233, 216};
    static constexpr int kTitleHeight = 29; // the title bar
    static constexpr int kBorder = 5;       // side strips' width, bottom strip's height
    static constexpr int kSlice = 5;        // the title image's corner slices
    static constexpr int kHandleInset = 9;  // handles 2 and 6 keep this far from the ends
    static constexpr QPoint kCaptionPlace{26, 6};
    static constexpr QPoint kShadowPlace{28, 8};
    static constexpr QRect kIconPlace{6, 8, 16, 16}; // the title-bar icon
    static constexpr int kHandleSize = 9;            // the resize handles, square
    static constexpr int kTimerInterval = 10; // from arming or an activation change to the look
    static constexpr QColor kCaptionColor{255, 255, 255};
    static constexpr QColor kShadowColor{0, 0, 0}; // window text

    // The host's window state as the frame reads it.
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

    // The hit areas that resize the host, by their resize codes.
    enum ResizeCode : short {
        LeftEdge = 0,
        RightEdge = 1,
        TopEdge = 2,
        BottomEdge = 3,
        BottomRight = 4,
        BottomLeft = 5,
        TopRight = 6,
        TopLeft = 7,
    };

    // The five pieces of one look: the title in the normal and in the maximised window state,
    // the side borders and the bottom border.
    struct Pieces
    {
        QImage top;
        QImage topmax;
        QImage left;
        QImage right;
        QImage bottom;
    };
    static Pieces activePieces();
    static Pieces inactivePieces();
    static QImage defaultIcon();

    // Where a layout pass puts things, decided from the frame's size, the host's client width
    // and window state, Fixed_Single and the look alone. Strips and handle places are in the
    // frame's pixels (handles in their strip's); the title is painted from `title` of the set
    // `active` chooses, in three slices of kSlice columns at each end. A cursor left empty
    // stays as it was.
    enum class TitlePicture { None, Top, TopMax };
    struct Layout
    {
        bool active = true;
        QRect left, right, top, bottom;
        TitlePicture title = TitlePicture::None;
        QPoint caption, shadow;
        QPoint topRightHandle, bottomRightHandle, topEdgeHandle;
        int topEdgeWidth = 0;
        std::array<std::optional<Qt::CursorShape>, 8> cursors; // by ResizeCode
    };
    static Layout layout(QSize size, int hostWidth, WindowState state, bool fixedSingle,
                         bool activeLook);

    // The host's new geometry after a drag of dx, dy pixels on the hit area with the given
    // code; an unknown code leaves it as it is.
    static QRect resized(short code, const QRect &geometry, int dx, int dy);

    explicit xp_canvas(QWidget *parent = nullptr);

    // Persistence: new-instance defaults, the stored settings (Caption, Icon, Fixed_Single)
    // and writing them.
    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

    // Sets the caption labels and the host window's own title, then lays the frame out.
    QString Caption() const;
    void setCaption(const QString &caption);
    // The title-bar icon (stretched to 16 x 16); the host window's own icon is not touched.
    QImage Icon() const { return m_icon; }
    void setIcon(const QImage &icon);
    // On: no resizing and no maximising from the frame. Not reported to the designer.
    bool Fixed_Single() const { return m_fixedSingle; }
    void setFixed_Single(bool value);

    // Disarms both look watches and shows the active look; the input focus does not move.
    void SetFocus();
    // Paints the two outer five-pixel columns of the current title image onto the top corners
    // of a top-level window's surface (cleared first), when that window is in its normal state.
    void make_trans(platform::DrawnSurface &frm);

    // The stored looks (designer data); the current look is shown again from the new sets.
    void setPieceSets(const Pieces &active, const Pieces &inactive);
    bool ActiveLook() const { return m_activeLook; }

    // The two look watches, by the frame's timer names: Timer1 waits for the host to lose the
    // activation, Timer2 for it to gain it. An armed watch does not tick: it looks once, just
    // after it is armed, and then at every activation change of the window system, so an
    // idle window costs nothing.
    class LookWatch
    {
    public:
        bool isActive() const { return m_armed; }

    private:
        friend class xp_canvas;
        bool m_armed = false;
    };
    const LookWatch *Timer1() const { return &m_timer1; }
    const LookWatch *Timer2() const { return &m_timer2; }

signals:
    // The end of a layout pass, raised from the event loop once what the pass drew is painted.
    void Resize();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QWidget *host() const { return window(); }
    WindowState hostWindowState() const;
    bool hostIsActive() const;
    const Pieces &currentPieces() const { return m_activeLook ? m_activeSet : m_inactiveSet; }
    // Lays the frame out and draws it, and posts the pass's Resize.
    void LayoutPass();
    void applyLayout(const Layout &l);
    // The one switch of the look, for every trigger: creation, new piece sets, the focus,
    // SetFocus and the look watches. Each switch is followed by a layout pass.
    void setActiveLook(bool active);
    void focusChanged(QWidget *old, QWidget *now);
    void armWatches(bool timer1, bool timer2);
    void activationChanged();
    void lookAtActivation();
    void Timer1_Timer();
    void Timer2_Timer();
    void titleDoubleClicked();
    void resizeHost(short code);
    short resizeCodeOf(const QObject *part) const;

    Pieces m_activeSet;
    Pieces m_inactiveSet;
    bool m_activeLook = true;
    QImage m_icon;
    bool m_fixedSingle = false;
    QPoint m_pressPoint;
    QPoint m_releasePoint;
    bool m_surfacePressed = false;

    // The parts, found by their object names: "picleft", "picright", "pictop", "picbottom",
    // "lblshadow", "lblCaption", "imgicon" and the resize handles "imgresize(2)" and
    // "imgresize(4)" to "imgresize(7)".
    platform::DrawnSurface *m_picleft;
    platform::DrawnSurface *m_picright;
    platform::DrawnSurface *m_pictop;
    platform::DrawnSurface *m_picbottom;
    QLabel *m_lblshadow;
    QLabel *m_lblCaption;
    QWidget *m_imgicon;
    std::array<QWidget *, 8> m_imgresize{}; // indices 2, 4, 5, 6 and 7 are used
    LookWatch m_timer1;
    LookWatch m_timer2;
    QTimer m_nextLook; // single shot: the armed watches' next look
};
