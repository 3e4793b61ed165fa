#pragma once

#include <QWidget>

// The drawn frame of a borderless window: title bar with icon and caption, side and bottom
// strips. It covers the whole window and contains every other control.
class xp_canvas : public QWidget
{
    Q_OBJECT
public:
    explicit xp_canvas(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Fixed_Single() const { return m_fixedSingle; }
    void setFixed_Single(bool value) { m_fixedSingle = value; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    bool m_fixedSingle = false;
};
