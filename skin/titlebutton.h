#pragma once

// The base of the title-bar buttons: sprite faces, hover tracking, Click.

#include "pictureclip.h"
#include "surface.h"

class QTimer;

// What the title-bar buttons share: a fixed 21 x 21 face cut from a sprite strip, the faces
// for pressing and hovering, a 10 ms hover timer that reads the pointer through the platform
// and raises MouseOut when it finds it outside, and Click.
class TitleButton : public platform::DrawnSurface
{
    Q_OBJECT
public:
    static constexpr int kSizeTwips = 315;
    static constexpr int kTimerInterval = 10;
    // Cells of every strip.
    enum Cell { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    // Whether a point in the button's own coordinates counts as inside; the column x = width
    // and the row y = height, one past the face, still do.
    static bool inside(QPointF point, QSizeF size);

    explicit TitleButton(QWidget *parent = nullptr);

    // The cell the face shows, and the strip it is cut from.
    int FaceCell() const { return m_cell; }
    virtual const platform::PictureClip &strip() const = 0;

signals:
    void Click();
    void MouseOut();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);
    // A persisted property changed, by its key.
    void PropertyChanged(const QString &key);

protected:
    // Shows a cell of the current strip, drawn unscaled at the top-left corner.
    void showCell(int cell);
    // The control's own enabled state, as its host set it.
    bool ownEnabled() const { return m_enabled; }
    void setOwnEnabled(bool enabled);
    // The face changes that differ between the buttons: at a release and at a click.
    virtual void faceAtRelease() = 0;
    virtual void faceAtClick() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Timer1_Timer();

    int m_cell = Normal;
    bool m_enabled = true;
    bool m_clickArmed = false;
    QTimer *m_timer1; // the hover timer, found by its object name "Timer1"
};
