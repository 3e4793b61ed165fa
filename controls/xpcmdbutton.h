#pragma once

// The command button control: the program's push button, drawn in the XP look.

#include "gdi.h"
#include "olecolor.h"
#include "pictureclip.h"
#include "propertybag.h"
#include "stdfont.h"
#include "surface.h"

#include <QPointF>

class QTimer;

namespace xp {
class CaptionLabel;
}

// The push button of the program, drawn in the XP look from a sprite of five faces that is
// stretched to the button's size, with a centred caption. It tracks the pointer with a 10 ms
// timer for its hot look and shows a pressed look while a mouse button is down.
class xpcmdbutton : public platform::DrawnSurface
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
    static constexpr int kHoverInterval = 10; // ms
    static constexpr platform::OLE_COLOR kCaptionColor = platform::RGB(0, 0, 0);

    explicit xpcmdbutton(QWidget *parent = nullptr);
    ~xpcmdbutton() override;

    // The resting cell State chooses: 1 emphasised, 0 normal, any other value keeps it.
    static short restingCellFor(int state, short restingCell);

    bool Enabled() const;
    void setEnabled(bool enabled);
    int State() const { return m_state; }
    void setState(int state);
    QString Caption() const;
    void setCaption(const QString &caption);
    platform::FontRef Font() const { return m_font; }
    void setFont(const platform::FontRef &font);
    using QWidget::setFont;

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

signals:
    void Click();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseOut();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);
    void PropertyChanged(const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawSurface() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onTimer1();
    void showEnabledLook();
    void relayout(); // what a resize does: resting look, caption centred
    void centreCaption();
    void press(const QMouseEvent *event, QPointF at);
    void secondPress();
    void moveTo(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF at);
    void release(const QMouseEvent *event, QPointF at);

    platform::PictureClip m_pc;
    // The parts, found by their object names: the caption "lbl" and the hover timer "Timer1".
    xp::CaptionLabel *m_lbl;
    QTimer *m_timer1;
    int m_state = 0;
    platform::FontRef m_font;
    short m_restingCell = Normal;
    short m_shownCell = Normal;
    QPointF m_lblPos;
    bool m_leftPressed = false;
    bool m_focusMark = false;
    bool m_holdEnabledLook = false; // setEnabled shows the look after its report
};
