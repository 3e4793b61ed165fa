#pragma once

#include <QStringList>
#include <QWidget>

// The drawn tab strip: a row of equal tabs along one edge of a body, one tab selected.
// It contains the pages; its host shows the page of SelectedTab when TabClick arrives.
class ctlTabs : public QWidget
{
    Q_OBJECT
public:
    explicit ctlTabs(QWidget *parent = nullptr);

    short SelectedTab() const { return m_selectedTab; }
    void setSelectedTab(short value);
    short Tabs() const { return m_tabs; }
    void setTabs(short value);
    QString Caption(short index) const;
    void setCaption(short index, const QString &caption);

signals:
    // Raised after every assignment of SelectedTab; NewTab is the value asked for.
    void TabClick(short &OldTab, short &NewTab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    short m_selectedTab = 1;
    short m_tabs = 2;
    int m_tabsWidth = 70;
    int m_tabsHeight = 20;
    QStringList m_captions{QStringLiteral("Tab 1"), QStringLiteral("Tab 2")};
};
