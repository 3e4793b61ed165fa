#pragma once

// The title bar's close, maximise, minimise and restore buttons.

#include "platform/pictureclip.h"
#include "platform/propertybag.h"
#include "skin/titlebutton.h"

#include <array>

// A caption button of the title bar: Value picks its glyph, 0 close, 1 maximise, 2 minimise,
// 3 restore. The host handles Click; the button does nothing to the window itself.
class xptopbuttons : public TitleButton
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)
public:
    enum Glyph { Close = 0, Maximize = 1, Minimize = 2, Restore = 3 };

    explicit xptopbuttons(QWidget *parent = nullptr);

    // The cell of a strip shown: disabled over everything, then pressed, then hover.
    static int cellFor(bool enabled, bool down, bool hot);

    // Persistence: "Value" (default 0) and "Enabled" (default true). Loading stores Value
    // without refreshing the face; the glyph follows at the next refresh (when shown).
    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

    // Any value is kept; only 0 to 3 change the glyph.
    int Value() const { return m_value; }
    void setValue(int value);
    // The strip in use (0 to 3), following Value when Value is 0 to 3.
    short GlyphIndex() const { return m_glyph; }
    const platform::PictureClip &strip() const override { return m_pc[size_t(m_glyph)]; }

protected:
    int faceFor(bool enabled, bool down, bool hot) const override
    {
        return cellFor(enabled, down, hot);
    }
    // Enabled shows the normal face, disabled the faded one.
    void showEnabledLook() override;
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();

    std::array<platform::PictureClip, 4> m_pc;
    int m_value = 0;
    short m_glyph = 0;
};
