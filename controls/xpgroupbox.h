#pragma once

// The group box control: a captioned frame that contains other controls.

#include "platform/olecolor.h"
#include "platform/pointertracker.h"
#include "platform/propertybag.h"
#include "platform/stdfont.h"
#include "platform/surface.h"

#include <QEvent>
#include <QImage>

namespace xp {
class CaptionLabel;
}

// A container drawn in the XP look: a one-pixel frame with rounded corners, light grey-beige,
// with the caption in XP blue on its top line. The host places other controls inside it;
// those with a slot AmbientChanged(QString) hear when its BackColor changes and read it
// through the BackColor property.
class xpgroupbox : public platform::DrawnSurface
{
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
public:
    static constexpr int kCaptionLeft = 15;
    // The frame picture's parts: corners of kCorner x kCorner pixels, and between them edges
    // whose outermost line, kLine pixel thick, is drawn along the frame.
    static constexpr int kCorner = 3;
    static constexpr int kLine = 1;
    static constexpr platform::OLE_COLOR kCaptionColor = platform::RGB(0, 70, 213);
    static constexpr platform::OLE_COLOR kDefaultBackColor = platform::RGB(255, 255, 0);

    explicit xpgroupbox(QWidget *parent = nullptr);
    ~xpgroupbox() override;

    QString Caption() const;
    void setCaption(const QString &caption);
    // The Enabled property's writer, named apart from QWidget::setEnabled (which a setEnabled
    // here would hide from a caller holding a QWidget *): the flag, its report, then the caption's
    // colour. QWidget::setEnabled gives the caption the same colour, reporting only a change of the
    // flag.
    bool Enabled() const;
    void letEnabled(bool enabled);
    // The Font property's writer, named apart from QWidget::setFont: keeps the font object and
    // makes it the control's and the caption's font. A QFont given through QWidget::setFont reaches
    // the caption as well.
    platform::FontRef Font() const { return m_font; }
    void letFont(const platform::FontRef &font);
    platform::OLE_COLOR BackColor() const { return m_backColor; }
    void setBackColor(platform::OLE_COLOR color);

    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

signals:
    void Click();
    void DblClick();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);
    void PropertyChanged(const QString &key);

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawSurface() override;

private:
    void enabledWritten(); // the report, then the caption's colour
    void showCaptionColour();
    void notifyAmbientBackColor();

    QImage m_img;            // the frame picture
    xp::CaptionLabel *m_lbl; // the caption, found by its object name "lbl"
    platform::PointerTracker m_pointer;
    platform::FontRef m_font;
    platform::OLE_COLOR m_backColor = kDefaultBackColor;
    bool m_writingEnabled = false; // letEnabled colours the caption after its report
    bool m_enabledShown = true;    // the flag as last reported
};
