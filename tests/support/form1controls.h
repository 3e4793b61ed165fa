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
// the array "txt1" is "txt1(7)".
inline xpgroupbox *xpframe1(const Form1 &form, int index)
{
    return form.findChild<xpgroupbox *>(QStringLiteral("xpframe1(%1)").arg(index));
}
inline QLineEdit *txt1(const Form1 &form, int index)
{
    return form.findChild<QLineEdit *>(QStringLiteral("txt1(%1)").arg(index));
}
inline platform::PictureBox *Picture1(const Form1 &form, int index)
{
    return form.findChild<platform::PictureBox *>(QStringLiteral("Picture1(%1)").arg(index));
}
inline QLabel *Image1(const Form1 &form, int index)
{
    return form.findChild<QLabel *>(QStringLiteral("Image1(%1)").arg(index));
}
inline xpcmdbutton *button(const Form1 &form, const QString &name)
{
    return form.findChild<xpcmdbutton *>(name);
}
inline QComboBox *combo(const Form1 &form, const QString &name)
{
    return form.findChild<QComboBox *>(name);
}
