#pragma once

#include "form1.h"
#include "picturebox.h"
#include "xpcmdbutton.h"
#include "xpgroupbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

// The main window's controls, found by their names in the window definition: element 7 of
// the array "txt1" is "txt1(7)". They are asked of the window, which makes a page's controls
// when one of them is first asked for.
inline xpgroupbox *xpframe1(const Form1 &form, int index)
{
    return form.control<xpgroupbox>(QStringLiteral("xpframe1(%1)").arg(index));
}
inline QLineEdit *txt1(const Form1 &form, int index)
{
    return form.control<QLineEdit>(QStringLiteral("txt1(%1)").arg(index));
}
inline platform::PictureBox *Picture1(const Form1 &form, int index)
{
    return form.control<platform::PictureBox>(QStringLiteral("Picture1(%1)").arg(index));
}
inline QLabel *Image1(const Form1 &form, int index)
{
    return form.control<QLabel>(QStringLiteral("Image1(%1)").arg(index));
}
inline xpcmdbutton *button(const Form1 &form, const QString &name)
{
    return form.control<xpcmdbutton>(name);
}
inline QComboBox *combo(const Form1 &form, const QString &name)
{
    return form.control<QComboBox>(name);
}
