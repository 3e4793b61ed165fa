/*
 * Lays out the tab strip's caption page in twips and keeps a list of captions as a working copy of
 * a strip's tabs. SelectionChanged fills the list from the first selected strip. The buttons and
 * the text box edit that list and raise Changed, and ApplyChanges writes the count and the
 * captions back. The m_loading flag marks the page's own writes into the text box, so
 * txtCaption_Change does not take them for user edits.
 */
#include "controls/propTabCaptions.h"

#include "controls/ctlTabs.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Places of the page and its parts in twips: left, top, width, height.
struct Place
{
    int left, top, width, height;
};
constexpr int kPageWidth = 5700;
constexpr int kPageHeight = 3630;
constexpr Place kLblCaption{90, 120, 2700, 240};
constexpr Place kTxtCaption{90, 370, 3030, 315};
constexpr Place kCmbCaptions{90, 765, 3030, 1680};
// By button index: Down, Up, Add, Delete.
constexpr std::array<Place, 4> kCmd{{
    {2400, 3000, 735, 330},
    {2400, 2655, 735, 330},
    {90, 2655, 735, 330},
    {90, 3000, 735, 330},
}};
// The captions follow the same index order as kCmd and the Button enum, so index i names, places
// and dispatches the same button.
constexpr std::array<const char *, 4> kCmdCaption{"Down", "Up", "Add", "Delete"};

void place(QWidget *w, const Place &p)
{
    w->setGeometry(platform::twipsToPixels(p.left, p.top, p.width, p.height));
}

} // namespace

propTabCaptions::propTabCaptions(QWidget *parent)
    : QWidget(parent)
    , m_lblCaption(new QLabel(QStringLiteral("Caption:"), this))
    , m_txtCaption(new QLineEdit(this))
    , m_cmbCaptions(new QListWidget(this))
{
    setObjectName(QStringLiteral("propTabCaptions"));
    setWindowTitle(QStringLiteral("Tab Captions"));
    setFixedSize(platform::twipsToPixelsX(kPageWidth), platform::twipsToPixelsY(kPageHeight));
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_txtCaption->setObjectName(QStringLiteral("txtCaption"));
    m_cmbCaptions->setObjectName(QStringLiteral("cmbCaptions"));
    m_cmbCaptions->setSelectionMode(QAbstractItemView::SingleSelection);
    place(m_lblCaption, kLblCaption);
    place(m_txtCaption, kTxtCaption);
    place(m_cmbCaptions, kCmbCaptions);
    // Each button's index is captured in its click lambda and passed to cmd_Click. The loop runs
    // to the size of m_cmd, so kCmd and kCmdCaption must hold at least that many entries.
    for (int i = 0; i < int(m_cmd.size()); ++i) {
        auto *button = new QPushButton(QLatin1String(kCmdCaption.at(size_t(i))), this);
        button->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        place(button, kCmd.at(size_t(i)));
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        m_cmd.at(size_t(i)) = button;
    }
    m_cmd.at(Up)->setToolTip(QStringLiteral("Up"));
    m_cmd.at(Down)->setToolTip(QStringLiteral("Down"));

    // currentRowChanged refreshes the text box whenever the row moves, whether the user moves it
    // or setCurrentRow in select does.
    connect(m_cmbCaptions, &QListWidget::currentRowChanged, this,
            &propTabCaptions::cmbCaptions_Click);
    connect(m_txtCaption, &QLineEdit::textChanged, this, &propTabCaptions::txtCaption_Change);
}

void propTabCaptions::setChanged(bool changed)
{
    // ChangedChanged is emitted only on a real change, so further edits while already changed stay
    // quiet.
    if (m_changed == changed)
        return;
    m_changed = changed;
    emit ChangedChanged(changed);
}

void propTabCaptions::SelectionChanged(const QList<ctlTabs *> &SelectedControls)
{
    // This stays set while the list is refilled, so the text box updates that follow do not mark
    // the page changed.
    m_loading = true;
    // value(0) gives null for an empty selection, and the QPointer reads null once the strip is
    // destroyed.
    m_strip = SelectedControls.value(0);
    m_cmbCaptions->clear();
    if (m_strip) {
        // Strip tabs are numbered from 1 and list rows from 0, so tab i goes to row i - 1.
        for (short i = 1; i <= m_strip->Tabs(); ++i)
            m_cmbCaptions->addItem(m_strip->Caption(i));
    }
    // With an empty list, select clamps row 0 to -1, which leaves no current item and empties the
    // text box.
    select(0);
    m_loading = false;
    // A page just filled from the strip holds nothing to apply.
    setChanged(false);
}

void propTabCaptions::ApplyChanges()
{
    if (!m_strip)
        return;
    // The strip reports every change, and its host may answer by changing the number of tabs
    // or by deleting the strip: a caption whose tab has gone is dropped.
    m_strip->setTabs(short(m_cmbCaptions->count()));
    for (short i = 1; m_strip && i <= m_strip->Tabs() && i <= m_cmbCaptions->count(); ++i)
        m_strip->setCaption(i, m_cmbCaptions->item(i - 1)->text());
    setChanged(false);
}

void propTabCaptions::select(int row)
{
    // Past-the-end rows are clamped to the last row, so row 3 in a three-row list becomes 2. An
    // empty list gives -1.
    if (row >= m_cmbCaptions->count())
        row = m_cmbCaptions->count() - 1;
    m_cmbCaptions->setCurrentRow(row);
    // Shown also when the row number stays the same but the entry there is a new one.
    cmbCaptions_Click();
}

void propTabCaptions::cmbCaptions_Click()
{
    // The flag is restored rather than cleared, because this runs both inside SelectionChanged,
    // where it is already true, and on its own.
    const bool wasLoading = m_loading;
    m_loading = true;
    const QListWidgetItem *item = m_cmbCaptions->currentItem();
    const QString text = item ? item->text() : QString();
    m_txtCaption->setText(text);
    m_txtCaption->setSelection(0, int(text.size()));
    m_loading = wasLoading;
}

void propTabCaptions::txtCaption_Change()
{
    if (m_loading)
        return;
    QListWidgetItem *item = m_cmbCaptions->currentItem();
    // With no current row there is no entry to edit, so typed text is not kept.
    if (!item)
        return;
    item->setText(m_txtCaption->text());
    setChanged(true);
}

void propTabCaptions::cmd_Click(int Index)
{
    const int row = m_cmbCaptions->currentRow();
    const int count = m_cmbCaptions->count();
    // Only the texts of the two items are swapped. The current row then moves to other, so the
    // moved caption stays selected.
    auto swapWith = [this, row](int other) {
        QListWidgetItem *a = m_cmbCaptions->item(row);
        QListWidgetItem *b = m_cmbCaptions->item(other);
        const QString text = a->text();
        a->setText(b->text());
        b->setText(text);
        select(other);
        setChanged(true);
    };
    switch (Index) {
    case Down:
        if (row >= 0 && row < count - 1)
            swapWith(row + 1);
        break;
    case Up:
        if (row > 0)
            swapWith(row - 1);
        break;
    case Add:
        // The new empty caption goes after the current row, or at the top when row is -1. It then
        // becomes current for typing.
        m_cmbCaptions->insertItem(row + 1, QString());
        select(row + 1);
        setChanged(true);
        break;
    case Delete:
        // The last remaining entry is never deleted.
        if (count > 1 && row >= 0) {
            // takeItem hands the item to the caller, hence the delete. select(row) then shows the
            // entry that moved up, or the new last row.
            delete m_cmbCaptions->takeItem(row);
            select(row);
            setChanged(true);
        }
        break;
    default:
        break;
    }
}
