#pragma once

// The base of the title-bar buttons: sprite faces, the pointer's looks, Click.

#include "platform/drawnbutton.h"
#include "platform/pictureclip.h"

// What the title-bar buttons share: a fixed kSize x kSize face cut from a sprite strip, the faces
// for pressing and hovering, a 10 ms hover timer that reads the pointer through the platform
// and raises MouseOut when it finds it outside, and Click.
class TitleButton : public platform::DrawnButton
{
    Q_OBJECT
public:
    static constexpr int kSize = 21; // square
    // Cells of every strip.
    enum Cell { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    // Whether a point in the button's own coordinates counts as inside; the column x = width
    // and the row y = height, one past the face, still do.
    static bool inside(QPointF point, QSizeF size);

    // The cell the face shows, and the strip it is cut from.
    int FaceCell() const { return m_cell; }
    virtual const platform::PictureClip &strip() const = 0;

protected:
    // The buttons differ in when a release and a click show the normal face.
    TitleButton(QWidget *parent, platform::PointerTracker::When releaseLook,
                platform::PointerTracker::When clickLook);

    // The cell for the pointer's look and the button's state, as the button's cellFor gives.
    virtual int faceFor(bool enabled, bool down, bool hot) const = 0;
    // The normal look, then the face for it.
    void showRestingFace();
    // Shows a cell of the current strip, drawn unscaled at the top-left corner.
    void showCell(int cell);
    void showPointerLook() override;

private:
    int m_cell = Normal;
};
