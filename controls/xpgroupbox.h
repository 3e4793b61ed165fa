#pragma once

// The group box control: a captioned frame that contains other controls.

#include "platform/drawnbutton.h"
#include "platform/olecolor.h"
#include "platform/propertybag.h"
#include "platform/stdfont.h"

#include <QEvent>
#include <QImage>

namespace xp {
class CaptionLabel;
}

// A container drawn in the XP look: a one-pixel frame with rounded corners, light grey-beige,
// with the caption in XP blue on its top line. The host places other controls inside it;
// those with a slot AmbientChanged(QString) hear when its BackColor changes and read it
// through the BackColor property.
class xpgroupbox : public platform::DrawnButton
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
public:
    static constexpr int kCaptionLeft = 15;
    // The frame picture's parts: corners of kCorner x kCorner pixels, and between them edges
    // whose outermost line, kLine pixel thick, is drawn along the frame.
    static constexpr int kCorner = 3;
    static constexpr int kLine = 1;
    static constexpr QColor kCaptionColor{0, 70, 213};
    // The designed default, as the persisted settings hold it.
    static constexpr platform::OLE_COLOR kDefaultBackColor = platform::RGB(255, 255, 0);

    explicit xpgroupbox(QWidget *parent = nullptr);
    // Made with its Font given: the caption is measured in that font from the start, so a box
    // whose container holds another font never loads the inherited one only to drop it.
    xpgroupbox(const platform::FontRef &font, QWidget *parent);
    ~xpgroupbox() override;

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

    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawSurface() override;
    // The caption's colour for the enabled flag.
    void showEnabledLook() override;

private:
    void notifyAmbientBackColor();

    QImage m_img;                      // the frame picture
    xp::CaptionLabel *m_lbl = nullptr; // the caption, found by its object name "lbl"
    platform::FontRef m_font;
    platform::ColorSetting m_backColor{kDefaultBackColor};
};
