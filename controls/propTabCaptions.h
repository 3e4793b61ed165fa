#pragma once

// The tab strip's designer page: edits its tab captions and the number of tabs.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ctlTabs;

// The designer page of the tab strip: edits the list of tab captions, and with it the number
// of tabs, in one place. The list is a working copy; the strip changes only on ApplyChanges,
// and only through its public Tabs and Caption.
class propTabCaptions : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Changed READ Changed WRITE setChanged NOTIFY ChangedChanged)
public:
    // Indexes of the button array cmd(0..3).
    enum Button { Down = 0, Up = 1, Add = 2, Delete = 3 };

    explicit propTabCaptions(QWidget *parent = nullptr);

    // The designer shows the page for a selection: the first selected strip is read.
    void SelectionChanged(const QList<ctlTabs *> &SelectedControls);
    void SelectionChanged(ctlTabs *strip) { SelectionChanged(QList<ctlTabs *>{strip}); }
    // The designer applies the page: Tabs and every Caption of the first selected strip are
    // set from the list. Clears Changed.
    void ApplyChanges();

    // The page holds edits not yet applied (the designer then offers Apply).
    bool Changed() const { return m_changed; }
    void setChanged(bool changed);
    // True while the page itself fills the list or the text box.
    bool Loading() const { return m_loading; }

signals:
    void ChangedChanged(bool changed);

private:
    void cmbCaptions_Click();
    void txtCaption_Change();
    void cmd_Click(int Index);
    void select(int row);

    // The parts, found by their object names: "lblCaption", "txtCaption", "cmbCaptions" (the
    // list, in tab order) and "cmd(0)" to "cmd(3)".
    QLabel *m_lblCaption;
    QLineEdit *m_txtCaption;
    QListWidget *m_cmbCaptions;
    std::array<QPushButton *, 4> m_cmd{};
    QPointer<ctlTabs> m_strip;
    bool m_loading = false;
    bool m_changed = false;
};
