#pragma once

// The radio button control: one choice among the radio buttons of one parent.

#include "controls/xpoption.h"

#include <array>

// An option button drawn in the XP look: a 13 x 13 bullet with its caption to the right.
// A click raises Click, then clears every radio button of the same parent (this one
// included) and selects this one; no key changes it.
class xpradiobutton : public xp::OptionControl
{
    Q_OBJECT
public:
    static constexpr int kPictures = 8;
    static constexpr int kBulletSize = 13;
    // The pictures: the four looks (OptionControl::Look) of False, then those of True.
    enum PictureBase : int { FalsePictures = 0, TruePictures = 4 };

    explicit xpradiobutton(QWidget *parent = nullptr);
    ~xpradiobutton() override;

    // The picture base of a value: 0 for False (0), 4 for True (-1), -1 for other values.
    static int pictureBaseFor(short value);

    // True is -1, False 0; other values are kept but show no picture of their own.
    short Value() const { return short(value()); }
    void setValue(short value) { storeValue(value); }

protected:
    int cellBase(int value) const override { return pictureBaseFor(short(value)); }
    QImage picture(int index) const override { return m_img.at(size_t(index)); }
    void clickAction() override;
    void initValue() override;
    void readValue(const platform::PropertyBag &bag) override;
    void writeValue(platform::PropertyBag &bag) const override;

private:
    std::array<QImage, kPictures> m_img;
};
