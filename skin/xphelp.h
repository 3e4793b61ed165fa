#pragma once

// The title bar's help button.

#include "platform/pictureclip.h"
#include "platform/propertybag.h"
#include "skin/titlebutton.h"

// The help button of the title bar: a question mark on blue. The host handles Click.
class xphelp : public TitleButton
{
    Q_OBJECT
public:
    explicit xphelp(QWidget *parent = nullptr);

    // The cell shown: pressed, then hover; the button has no disabled face.
    static int cellFor(bool down, bool hot);

    // Persistence: "Enabled" (default true), the button's own enabled state. It has no public
    // property; loading sets the state without changing the face.
    void InitProperties() {}
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

    const platform::PictureClip &strip() const override { return m_pc1; }

protected:
    int faceFor(bool, bool down, bool hot) const override { return cellFor(down, hot); }

private:
    platform::PictureClip m_pc1;
};
