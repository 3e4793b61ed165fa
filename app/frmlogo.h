#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// The splash window shown while the main window is being created.
class frmlogo : public QWidget
{
    Q_OBJECT
public:
    // onLoad runs as the window's load, before it would be shown.
    explicit frmlogo(std::function<void()> onLoad);

    void Show();
    void Unload();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_onLoad;
    QLabel *m_imgLogo; // the picture, found by its object name "imgLogo"
    bool m_loaded = false;
    bool m_unloaded = false;
};
