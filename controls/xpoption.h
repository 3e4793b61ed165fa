#pragma once

// The base of the check box and radio button controls: picture, caption, hover, Click.

#include "platform/drawnbutton.h"
#include "platform/olecolor.h"
#include "platform/propertybag.h"
#include "platform/stdfont.h"

#include <QImage>

namespace xp {

class CaptionLabel;
class PictureView;

// What the check box and the radio button share: a 16 x 16 picture area at the left and a
// caption to its right, both vertically centred; the face picture chosen as base + look for
// the current value and the pointer's look; hover tracking with a 10 ms timer that runs from
// creation; a click that raises Click before the value changes; keys passed on; the persisted
// keys other than Value.
class OptionControl : public platform::DrawnButton
{
    Q_OBJECT
public:
    enum Look : int { NormalLook = 0, HotLook = 1, PressedLook = 2, DisabledLook = 3 };
    static constexpr int kBoxSize = 16;     // the picture area, square
    static constexpr int kCaptionLeft = 32; // where the caption starts
    // The designed defaults, as the persisted settings hold them.
    static constexpr platform::OLE_COLOR kDefaultBackColor = platform::SysColor::ButtonFace;
    static constexpr platform::OLE_COLOR kDefaultForeColor = platform::RGB(0, 0, 0);

    ~OptionControl() override;

    QString Caption() const;
    void setCaption(const QString &caption);
    // The Font property's writer, named apart from QWidget::setFont: keeps the font object and
    // makes it the control's and the caption's font. A QFont given through QWidget::setFont reaches
    // the caption as well.
    platform::FontRef Font() const { return m_font; }
    void letFont(const platform::FontRef &font);
    QColor BackColor() const { return m_backColor.color(); }
    void setBackColor(const QColor &color);
    void setBackColor(platform::OLE_COLOR) = delete; // a designed colour is translated first
    QColor ForeColor() const { return m_foreColor.color(); }
    void setForeColor(const QColor &color);
    void setForeColor(platform::OLE_COLOR) = delete;

    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

    void ShowResting();
    void ShowDisabled();

    // The picture index shown, -1 before any.
    int shownPicture() const { return m_shown; }
    // The picture shown for the pointer's look of a value whose pictures start at `base`
    // (the control's cellBase): disabled over everything, then pressed, then hot, then
    // normal; -1 for a value without pictures (base -1).
    static int cellFor(bool enabled, bool down, bool hot, int base);

protected:
    // How the two controls differ.
    struct Differences
    {
        bool restBeforeMouseOut; // hover end: resting look before MouseOut, or after it
        bool boxMovesAtTopLeft;  // a move over the picture counts at its top-left corner
    };
    OptionControl(QWidget *parent, Differences differences);
    // Where the pictures of a value start, -1 for a value without pictures.
    virtual int cellBase(int value) const = 0;
    // The Value writer: stores it, shows the resting look and reports "Value".
    void storeValue(int value);
    int value() const { return m_value; }
    // Lays out, shows the resting look and takes the background colour; the derived
    // constructor calls it once its pictures are in place.
    void start();

    virtual QImage picture(int index) const = 0;
    // What a click does after Click has been raised, before the resting look.
    virtual void clickAction() = 0;
    virtual void initValue() = 0;
    virtual void readValue(const platform::PropertyBag &bag) = 0;
    virtual void writeValue(platform::PropertyBag &bag) const = 0;

    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The picture for the pointer's look and the value.
    void showPointerLook() override;
    // The resting or disabled look and the caption colour.
    void showEnabledLook() override;

private:
    void showPicture(int index); // a picture of -1 keeps the one shown
    void showCaptionColour();
    void layOut();

    // The parts, found by their object names: the picture "p", the caption "lbl" and the hover
    // timer "Timer1".
    PictureView *m_p;
    CaptionLabel *m_lbl;
    platform::FontRef m_font;
    platform::ColorSetting m_backColor{kDefaultBackColor};
    platform::ColorSetting m_foreColor{kDefaultForeColor};
    int m_value = 0;
    int m_shown = -1;
};

} // namespace xp
