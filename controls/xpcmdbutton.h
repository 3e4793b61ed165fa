#pragma once

#include <QWidget>

class QLabel;

// The push button of the program, drawn in the XP look.
class xpcmdbutton : public QWidget
{
    Q_OBJECT
public:
    explicit xpcmdbutton(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_lbl;
};
