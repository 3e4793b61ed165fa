#pragma once

// The check box control: three states, drawn in the XP look.

#include "controls/xpoption.h"
#include "platform/pictureclip.h"

// A three-state check box drawn in the XP look: a 16 x 16 box from a sprite of twelve cells
// with its caption to the right. A click raises Click and then turns 0 into 1 and 1 or 2
// into 0; no key changes it.
class xpcheckbox : public xp::OptionControl
{
    Q_OBJECT
public:
    static constexpr int kSpriteRows = 12;
    static constexpr int kCellSize = 16;
    // The sprite's cells: the four looks (OptionControl::Look) of each value, one after the
    // other from these bases.
    enum CellBase : int { UncheckedCells = 0, CheckedCells = 4, GrayedCells = 8 };

    explicit xpcheckbox(QWidget *parent = nullptr);
    ~xpcheckbox() override;

    // The sprite cell base of a value: 0 unchecked, 4 checked, 8 grayed, -1 for other values.
    static int valueCells(int value);
    // The value a click leaves: 0 -> 1, 1 -> 0, 2 -> 0; other values stay.
    static int valueAfterClick(int value);

    int Value() const { return value(); }
    void setValue(int value) { storeValue(value); }

protected:
    int cellBase(int value) const override { return valueCells(value); }
    QImage picture(int index) const override { return m_pc.GraphicCell(index); }
    void clickAction() override;
    void initValue() override;
    void readValue(const platform::PropertyBag &bag) override;
    void writeValue(platform::PropertyBag &bag) const override;

private:
    platform::PictureClip m_pc;
};
