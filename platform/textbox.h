#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line text box. Its Text keeps line breaks as CR LF, as the program's texts have
// them; the widget shows each CR LF as one line break.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
};

} // namespace platform
