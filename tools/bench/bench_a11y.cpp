// What a screen reader pays to read the main window: one walk over the whole accessibility
// tree (every object's children, role, name, state and place), first when it meets the window
// (the interfaces are made then) and again (they are cached). The reference is the same walk
// over a twin window built from Qt's own widgets, control for control (push buttons for the
// drawn buttons, group boxes, a tab bar, labels, fields and lists as they are), measured in
// the same run, alternating with ours.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_a11y [rounds]

#include "app/form1.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "skin/titlebutton.h"
#include "skin/xp_canvas.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Reads every object once, as a screen reader does when it meets a window; returns how many.
int walk(QAccessibleInterface *iface)
{
    int count = 1;
    volatile int sink = int(iface->role()) + int(iface->text(QAccessible::Name).size()) +
                        int(iface->state().focusable) + iface->rect().width();
    (void)sink;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i))
            count += walk(child);
    }
    return count;
}

// A widget of Qt's own for one of the window's widgets, with the same children.
QWidget *twinOf(const QWidget *w, QWidget *parent)
{
    QWidget *twin = nullptr;
    if (auto *b = qobject_cast<const xpcmdbutton *>(w)) {
        twin = new QPushButton(b->Caption(), parent);
    } else if (qobject_cast<const TitleButton *>(w)) {
        twin = new QToolButton(parent);
    } else if (auto *g = qobject_cast<const xpgroupbox *>(w)) {
        twin = new QGroupBox(g->Caption(), parent);
    } else if (auto *tabs = qobject_cast<const ctlTabs *>(w)) {
        twin = new QWidget(parent);
        auto *bar = new QTabBar(twin);
        for (short i = 1; i <= tabs->Tabs(); ++i)
            bar->addTab(tabs->Caption(i));
    } else if (auto *l = qobject_cast<const QLabel *>(w)) {
        twin = new QLabel(l->text(), parent);
    } else if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        twin = new QLineEdit(e->text(), parent);
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        auto *list = new QComboBox(parent);
        list->setEditable(c->isEditable());
        for (int i = 0; i < c->count(); ++i)
            list->addItem(c->itemText(i));
        twin = list;
        return twin; // its inner parts are Qt's own
    } else if (qobject_cast<const QPlainTextEdit *>(w)) {
        twin = new QPlainTextEdit(parent);
        return twin;
    } else {
        twin = new QWidget(parent);
    }
    twin->setGeometry(w->geometry());
    twin->setVisible(w->isVisibleTo(w->window()));
    QList<const QWidget *> parts;
    if (qobject_cast<const xp_canvas *>(w)) {
        // The frame's pieces: on Qt's side the window's own title bar draws them.
        for (const char *name :
             {"pictop", "picbottom", "picleft", "picright", "lblCaption", "lblshadow", "imgicon"})
            parts << w->findChild<QWidget *>(QLatin1String(name));
    }
    for (QObject *o : w->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        // The drawn controls' own captions are drawn as the control: no twin for them.
        if (child && !child->isWindow() && !parts.contains(child) &&
            !child->inherits("xp::CaptionLabel"))
            twinOf(child, twin);
    }
    return twin;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    std::vector<double> oursFirst, oursAgain, refFirst, refAgain;
    int oursCount = 0, refCount = 0;
    for (int round = 0; round < rounds; ++round) {
        auto form = std::make_unique<Form1>();
        form->Show();
        std::unique_ptr<QWidget> twin(twinOf(form.get(), nullptr));
        twin->show();
        QCoreApplication::processEvents();
        // Alternate which goes first, so neither always meets a warmer cache.
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (round + turn) % 2 == 0;
            QWidget *window = ours ? static_cast<QWidget *>(form.get()) : twin.get();
            QElapsedTimer t;
            t.start();
            const int count = walk(QAccessible::queryAccessibleInterface(window));
            const double first = t.nsecsElapsed() / 1e6;
            t.restart();
            walk(QAccessible::queryAccessibleInterface(window));
            const double again = t.nsecsElapsed() / 1e6;
            (ours ? oursFirst : refFirst).push_back(first);
            (ours ? oursAgain : refAgain).push_back(again);
            (ours ? oursCount : refCount) = count;
        }
    }
    std::printf("objects read: main window %d, Qt twin %d\n", oursCount, refCount);
    std::printf("first walk (interfaces made): main window %.2f ms, Qt twin %.2f ms, ratio %.2f\n",
                median(oursFirst), median(refFirst), median(oursFirst) / median(refFirst));
    std::printf("second walk (cached):         main window %.2f ms, Qt twin %.2f ms, ratio %.2f\n",
                median(oursAgain), median(refAgain), median(oursAgain) / median(refAgain));
    std::printf("medians of %d rounds\n", rounds);
    return 0;
}
