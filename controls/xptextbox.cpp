/*
 * Makes a Qt text box look flat and draws a thin frame round it on a holder picture box, then sets
 * its enabled state, read-only state and colours by mode. The helpers tell the two text-box kinds
 * apart by casting. DrawTextBoxFrame clears the holder first, then queues the frame drawing, then
 * applies the mode.
 */
#include "controls/xptextbox.h"

#include "platform/gdi.h"
#include "platform/picturebox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The colour in every colour group, so that it holds whether the text box is enabled or not.
void setColour(QWidget *w, QPalette::ColorRole role, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(role, color);
    w->setPalette(pal);
}

// QLineEdit is tested first because it is not a QFrame; a QPlainTextEdit is a QFrame, so it takes
// the second branch.
void makeFlat(QWidget *textBox)
{
    if (auto *line = qobject_cast<QLineEdit *>(textBox))
        line->setFrame(false);
    else if (auto *frame = qobject_cast<QFrame *>(textBox))
        frame->setFrameShape(QFrame::NoFrame);
}

// Widgets of any other kind are left as they are.
void setLocked(QWidget *textBox, bool locked)
{
    if (auto *line = qobject_cast<QLineEdit *>(textBox))
        line->setReadOnly(locked);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(textBox))
        edit->setReadOnly(locked);
}

} // namespace

void DrawTextBoxFrame(QWidget *textBox, platform::PictureBox *holder, const QColor &containerColor,
                      int mode)
{
    using namespace xptextbox;
    holder->setBackColor(containerColor); // clears the frame drawn before
    makeFlat(textBox);

    // For a box at x = 10 and width 100, left is 9, touching the first column at 10, and right is
    // 111, leaving column 110 in container colour.
    const QRect box = textBox->geometry();
    const int left = box.x() - 1;
    const int top = box.y() - 1;
    const int right = box.x() + box.width() + 1;
    const int bottom = box.y() + box.height() + 1;
    const QColor line = kFrameColor;
    // The coordinates and colour are captured by value, so the frame drawn is the one computed on
    // this call, whenever the lambda runs.
    holder->drawWhenSeen([holder, left, top, right, bottom, line] {
        QImage &s = holder->surface();
        platform::DrawLine(s, QPoint(left, bottom), QPoint(right, bottom), line);
        platform::DrawLine(s, QPoint(right, bottom), QPoint(right, top), line);
        platform::DrawLine(s, QPoint(right, top), QPoint(left, top), line);
        platform::DrawLine(s, QPoint(left, top), QPoint(left, bottom), line);
        holder->update();
    });

    switch (mode) {
    case 0:
        setColour(textBox, QPalette::Base, kNormalBackColor);
        textBox->setEnabled(true);
        setLocked(textBox, false);
        break;
    case 1:
        textBox->setEnabled(false);
        setColour(textBox, QPalette::Base, kDisabledBackColor);
        setColour(textBox, QPalette::Text, kDisabledTextColor);
        break;
    case 2:
        textBox->setEnabled(true);
        setLocked(textBox, true);
        break;
    default:
        break;
    }
}
