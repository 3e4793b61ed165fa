#pragma once

#include <QWidget>

// A title-bar button: close (Value 0), maximise, minimise (Value 2) or restore.
class xptopbuttons : public QWidget
{
    Q_OBJECT
public:
    explicit xptopbuttons(QWidget *parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int value);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_value = 0;
};

// The help button of the title bar.
class xphelp : public QWidget
{
    Q_OBJECT
public:
    explicit xphelp(QWidget *parent = nullptr);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
