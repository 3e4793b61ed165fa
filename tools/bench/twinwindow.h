#pragma once

// A second floor for start-up: the main window's controls made by Qt's own widgets, as a
// designer form would make them. Every row of the window definition becomes a widget at its
// designed place and size: push buttons for the drawn buttons, group boxes for the pages and
// frames, a tab bar for the tab strip, labels, line edits, editable lists with the same
// entries, a plain text edit, tool buttons for the title-bar buttons, in the same fonts. The
// frame and the banner show the same pictures, loaded as the program loads them (through
// platform::LoadPicture, from the artwork the program keeps decoded); the twin loads those the
// first frame shows (the active frame, the title-bar glyphs, the icon and the banner's picture
// on top).
//
// Unlike the program, which makes a page's controls when the page is first shown, a designer
// form makes every page at start: all five pages are made here, the four out of view included.

#include "app/banner.h"
#include "app/designsettings.h"
#include "app/helptexts.h"
#include "app/windowdefinition.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "search/searches.h"
#include "search/vocabulary.h"
#include "skin/skinart.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <memory>

namespace twin {

inline QPixmap framePicture(const char *name)
{
    return QPixmap::fromImage(skinPicture(name));
}

// The first cell of a title-bar button's strip of square glyphs.
inline QIcon glyph(const char *strip)
{
    const QImage cells = skinPicture(strip);
    return QIcon(QPixmap::fromImage(cells.copy(0, 0, cells.height(), cells.height())));
}

inline QLabel *piece(QWidget *parent, const QPixmap &picture, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    label->setScaledContents(true);
    label->setGeometry(place);
    return label;
}

// The window itself with its frame of pictures, its icon and its caption.
inline std::unique_ptr<QWidget> makeFrame(const ControlDefinition &d)
{
    const QRect place = platform::twipsToPixels(d.left, d.top, d.width, d.height);
    auto w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w->resize(place.size());
    const QPixmap top = framePicture("imgtop1.png");
    const QPixmap left = framePicture("imgleft1.png");
    const QPixmap right = framePicture("imgright1.png");
    const QPixmap bottom = framePicture("imgbottom1.png");
    const int width = place.width(), height = place.height();
    piece(w.get(), top, QRect(0, 0, width, top.height()));
    piece(w.get(), left, QRect(0, top.height(), left.width(), height - top.height()));
    piece(w.get(), right,
          QRect(width - right.width(), top.height(), right.width(), height - top.height()));
    piece(w.get(), bottom, QRect(0, height - bottom.height(), width, bottom.height()));
    auto *icon = new QLabel(w.get());
    icon->setPixmap(QPixmap::fromImage(windowPicture(QStringLiteral("icon16.png"))));
    icon->setGeometry(6, 6, 16, 16);
    auto *caption = new QLabel(QString::fromUtf16(d.caption), w.get());
    caption->setFont(platform::makeFont(QStringLiteral("Trebuchet MS"), 9.75, true));
    caption->move(26, 6);
    caption->adjustSize();
    return w;
}

// The entries of a list of the window, by its name in the definition.
inline QStringList entries(const QString &list)
{
    using F = search::Field;
    static const std::pair<const char *, F> kLists[] = {
        {"Combo1", F::Region},      {"Combo2", F::Gender},        {"Combo3", F::AgeBand},
        {"Combo4", F::Education},   {"Combo5", F::Vocation},      {"Combo6", F::StarSign},
        {"Combo7", F::BloodType},   {"Combo8", F::Zodiac},        {"Combo9", F::Marital},
        {"Combo10", F::Employment}, {"Combo12", F::GenderSought}, {"Combo11", F::Province},
    };
    for (const auto &[name, field] : kLists)
        if (list == QLatin1String(name))
            return search::choiceList(field)->texts();
    if (list == QLatin1String("Combo123"))
        return search::statusSiteNames();
    return {};
}

inline QWidget *makeControl(const ControlDefinition &d, QWidget *parent)
{
    const QString caption = d.caption ? QString::fromUtf16(d.caption) : QString();
    const QFont font9 = platform::makeFont(platform::kSongTi, 9);
    QWidget *w = nullptr;
    switch (d.kind) {
    case ControlKind::Canvas:
        return nullptr; // the window itself
    case ControlKind::Banner: {
        auto *image = new QLabel(parent);
        image->setCursor(Qt::PointingHandCursor);
        w = image;
        break;
    }
    case ControlKind::Tabs: {
        w = new QWidget(parent);
        auto *bar = new QTabBar(w);
        bar->setFont(font9);
        const platform::PropertyBag settings = ctlTabs1DesignSettings();
        for (int i = 1; i <= kPages; ++i)
            bar->addTab(settings.read<QString>(QStringLiteral("tabcaption%1").arg(i), QString()));
        bar->setCurrentIndex(settings.read<qint16>(QStringLiteral("tabselected"), 0));
        break;
    }
    case ControlKind::HelpButton:
    case ControlKind::TopButton: {
        auto *button = new QToolButton(parent);
        button->setAutoRaise(true);
        const bool minimize = qstrcmp(d.name, "xptopbuttons3") == 0;
        button->setIcon(glyph(d.kind == ControlKind::HelpButton ? "help.png"
                              : minimize                        ? "minimize.png"
                                                                : "close.png"));
        w = button;
        break;
    }
    case ControlKind::Page:
    case ControlKind::GroupBox: {
        auto *box = new QGroupBox(caption, parent);
        box->setFont(font9);
        w = box;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(caption, parent);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(platform::makeFont(platform::kSongTi, 9.75));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
        label->setPalette(pal);
        w = label;
        break;
    }
    case ControlKind::PictureBox:
    case ControlKind::Browser:
        w = new QWidget(parent);
        break;
    case ControlKind::TextBox: {
        auto *edit = new QLineEdit(caption, parent);
        edit->setFrame(false);
        edit->setFont(platform::makeFont(platform::kSongTi, 12));
        w = edit;
        break;
    }
    case ControlKind::MultiLine: {
        auto *text = new QPlainTextEdit(helptexts::specialThanksText(), parent);
        text->setReadOnly(true);
        text->setFont(platform::makeFont(platform::kSongTi, 12));
        w = text;
        break;
    }
    case ControlKind::Combo: {
        auto *list = new QComboBox(parent);
        list->setEditable(true);
        list->setFont(font9);
        list->addItems(entries(QLatin1String(d.name)));
        w = list;
        break;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(caption, parent);
        button->setFont(font9);
        w = button;
        break;
    }
    }
    w->setObjectName(QLatin1String(d.name));
    w->setGeometry(platform::twipsToPixels(d.left, d.top, d.width, d.height));
    return w;
}

// The whole twin window, every page made.
inline std::unique_ptr<QWidget> makeTwinWindow()
{
    std::unique_ptr<QWidget> window;
    QHash<QString, QWidget *> made;
    for (const ControlDefinition &d : form1Definition()) {
        if (d.kind == ControlKind::Canvas) {
            window = makeFrame(d);
            made.insert(QLatin1String(d.name), window.get());
        } else {
            made.insert(QLatin1String(d.name), makeControl(d, made.value(QLatin1String(d.parent))));
        }
    }
    // The selected tab's page in view, the others hidden, as a stack of pages holds them.
    const int selected =
        made.value(QStringLiteral("ctlTabs1"))->findChild<QTabBar *>()->currentIndex();
    const QRect inView = made.value(QStringLiteral("xpframe1(0)"))->geometry();
    for (int page = 0; page < kPages; ++page) {
        QWidget *box = made.value(QStringLiteral("xpframe1(%1)").arg(page));
        box->setVisible(page == selected);
        if (page == selected)
            box->move(inView.topLeft());
    }
    // The banner as the first frame shows it: pictures 0 to 4 stacked, the last on top.
    const auto banner = [&made](int index) {
        return static_cast<QLabel *>(made.value(QStringLiteral("Image1(%1)").arg(index)));
    };
    banner(5)->hide();
    banner(6)->hide();
    banner(banner::kOnTopAtStart)
        ->setPixmap(QPixmap::fromImage(platform::PictureForScreen(
            banner::picture(banner::kOnTopAtStart), window->devicePixelRatioF())));
    return window;
}

} // namespace twin
