#pragma once

// The command button control: the program's push button, drawn in the XP look.

#include "platform/drawnbutton.h"
#include "platform/gdi.h"
#include "platform/olecolor.h"
#include "platform/pictureclip.h"
#include "platform/propertybag.h"
#include "platform/stdfont.h"

#include <QPointF>

namespace xp {
class CaptionLabel;
}

// The push button of the program, drawn in the XP look from a sprite of five faces that is
// stretched to the button's size, with a centred caption. It tracks the pointer with a 10 ms
// timer for its hot look and shows a pressed look while a mouse button is down.
class xpcmdbutton : public platform::DrawnButton
{
    Q_OBJECT
    Q_PROPERTY(int State READ State WRITE setState)
    // What a designer shows for each member.
    Q_CLASSINFO("State", "Returns/sets the state of the command button when mouse_out.")
public:
    // Sprite cells.
    enum Cell : short { Normal = 0, Pressed = 1, Disabled = 2, Hot = 3, Emphasised = 4 };
    static constexpr int kSpriteCols = 5;
    static constexpr int kCellWidth = 18;
    static constexpr int kCellHeight = 21;
    static constexpr int kFrame = 3; // the sprite cells' frame, kept unstretched at the corners
    static constexpr QColor kCaptionColor{0, 0, 0};

    explicit xpcmdbutton(QWidget *parent = nullptr);
    ~xpcmdbutton() override;

    // The resting cell State chooses: 1 emphasised, 0 normal, any other value keeps it.
    static short restingCellFor(int state, short restingCell);
    // The cell shown: disabled over everything, then pressed, then hot, then resting.
    static short cellFor(bool enabled, bool down, bool hot, short restingCell);

    int State() const { return m_state; }
    void setState(int state);
    QString Caption() const;
    void setCaption(const QString &caption);
    // The Font property's writer, named apart from QWidget::setFont: keeps the font object and
    // makes it the control's and the caption's font. A QFont given through QWidget::setFont reaches
    // the caption as well.
    platform::FontRef Font() const { return m_font; }
    void letFont(const platform::FontRef &font);

    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

    void PaintRestingLook();
    void PaintCell(short n);

    // The sprite the faces are cut from; replacing it gives the button other faces.
    platform::PictureClip &pc() { return m_pc; }
    QPointF captionPos() const { return m_lblPos; } // fractions kept
    short RestingCell() const { return m_restingCell; }
    short shownCell() const { return m_shownCell; }
    // The dotted focus mark inside the frame, shown while the button holds a focus that came
    // from the keyboard; it is drawn over what is shown, the surface keeps its pixels.
    bool showsFocusMark() const { return m_focusMark && hasFocus(); }
    platform::RECT focusMarkRect() const;

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawSurface() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The resting look and the caption colour for the enabled flag.
    void showEnabledLook() override;
    // The cell for the pointer's look and the button's state.
    void showPointerLook() override;

private:
    void relayout(); // what a resize does: resting look, caption centred
    void centreCaption();

    platform::PictureClip m_pc;
    // The parts, found by their object names: the caption "lbl" and the hover timer "Timer1".
    xp::CaptionLabel *m_lbl;
    int m_state = 0;
    platform::FontRef m_font;
    short m_restingCell = Normal;
    short m_shownCell = Normal;
    QPointF m_lblPos;
    bool m_focusMark = false;
};
