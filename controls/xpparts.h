#pragma once

// Pieces the drawn controls share: the self-sizing caption label, the picture view that shows
// one face of a check box or radio button, and the conversion of Qt's input events into the
// arguments the controls' events carry.

#include "platform/olecolor.h"
#include "platform/stdfont.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace xp {

// Caption colour of a disabled control.
constexpr QColor kDisabledTextColor{161, 161, 146};

// The host's font: the font of the widget the control is placed on.
platform::StdFont hostFont(const QWidget *control);

// A text label that sizes itself to its text in its font (width of the text, height of one
// line, also for an empty text) and draws it from its top-left corner, on a transparent or an
// opaque background.
class CaptionLabel : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    // No colour: transparent, the control's surface shows through.
    void setBackground(std::optional<QColor> color);
    // The size the text takes, fractions kept; the widget is this rounded up.
    QSizeF textSize() const { return m_textSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void autoSize();

    QString m_text;
    QColor m_textColor = Qt::black;
    std::optional<QColor> m_background;
    QSizeF m_textSize;
};

// Shows one picture at its own size from its top-left corner; transparent pixels of the
// picture show the control behind it.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

} // namespace xp
