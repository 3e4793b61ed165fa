#pragma once

#include <QLabel>

namespace platform {

// A label of the window definitions: its text wraps at words and stands line under line at
// the design font's pitch, its pixel size (宋体 spaces its lines by exactly that). A stand-in
// face whose own pitch is taller would need more lines' height than the designed box has, so
// its lines are set at the design pitch, each glyph's em box in its line; where the stand-in's
// pitch is no taller, the label draws as any QLabel does.
class Label : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int linePitch READ linePitch)
public:
    explicit Label(const QString &text, QWidget *parent = nullptr);

    // Distance from one line of the text to the next, in pixels.
    int linePitch() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The pitch the font itself gives a line.
    int naturalPitch() const;
};

} // namespace platform
