/*
 * Makes a frameless plain text editor with a permanent vertical scroll bar and no horizontal one.
 * Text turns each line feed into CR LF, and setText turns each CR LF back.
 */
#include "platform/textbox.h"

namespace platform {

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString MultiLineTextBox::Text() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void MultiLineTextBox::setText(const QString &text)
{
    QString shown = text;
    // Only CR LF pairs are replaced; a lone CR stays in the text.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
}

} // namespace platform
