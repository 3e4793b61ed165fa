#pragma once

#include "olecolor.h"

#include <QWidget>

class QLabel;

// A container drawn in the XP look: a thin rounded frame with the caption on its top line.
class xpgroupbox : public QWidget
{
    Q_OBJECT
public:
    explicit xpgroupbox(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    platform::OLE_COLOR BackColor() const { return m_backColor; }
    void setBackColor(platform::OLE_COLOR color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_lbl;
    platform::OLE_COLOR m_backColor = platform::RGB(255, 255, 0);
};
