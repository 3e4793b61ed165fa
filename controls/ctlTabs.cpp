/*
 * Draws a tab strip onto its own surface, saves and loads its settings, and picks tabs from mouse
 * clicks and arrow keys. Each setter stores its value, raises PropertyChanged through
 * reportChange, and redraws only if the control still exists after that signal; changes to the
 * selection then raise TabClick. drawSurface gets its placement from the static layout and
 * captionPlace functions, paints the body, the tabs and the captions, and records where each tab
 * was drawn in m_tabRects. tabAt and TabRects read those rectangles after drawIfWaiting, so hit
 * tests always match the latest drawing.
 */
#include "controls/ctlTabs.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <cmath>

using platform::OLE_COLOR;
using platform::OleTranslateColor;
using platform::RECT;
using platform::StdFont;

namespace {

// Persistence keys.
const QString kKeyTabsWidth = QStringLiteral("TABWIDE");
const QString kKeyTabsHeight = QStringLiteral("TABHIGH");
const QString kKeyTabs = QStringLiteral("TABCOUNT");
const QString kKeySelectedTab = QStringLiteral("TABSELECTED");
const QString kKeyStyle = QStringLiteral("TABSTYLE");
const QString kKeyCaptionAlignment = QStringLiteral("CAPTIONSTYLE");
const QString kKeyUseFocusRect = QStringLiteral("FOCUSRECT");
const QString kKeyTabFont = QStringLiteral("TABFONT");
const QString kKeyTabFontActive = QStringLiteral("TABFONTACTIVE");
const QString kKeyTabColor = QStringLiteral("TABCOLOR");
const QString kKeyTabColorActive = QStringLiteral("TABCOLORACTIVE");
const QString kKeyTextColor = QStringLiteral("TEXTCOLOR");
const QString kKeyTextColorActive = QStringLiteral("TEXTCOLORACTIVE");

// Caption keys count from 1, like tab indexes: index 3 gives "TABCAPTION3".
QString captionKey(int index)
{
    return QStringLiteral("TABCAPTION%1").arg(index);
}

// A tab overlaps the body's border line by one pixel; an inactive tab's fill stays one pixel
// inside its rectangle, the focus rectangle two.
constexpr int kTabOverlap = 1;
constexpr int kInactiveInset = 1;
constexpr int kFocusInset = 2;

// Caption margins inside a tab's full rectangle.
constexpr double kCaptionLeft = 3;
constexpr double kCaptionRight = 4;
constexpr double kCaptionTop = 2;
constexpr double kCaptionBottom = 2;
// Centred captions sit one pixel left of and above the exact centre (see captionPlace).
constexpr double kCaptionCentreShift = 1;

// Sizes and places from a damaged store may be anything: the arithmetic runs in 64 bits and the
// results are kept far outside any surface but small enough for the drawing routines.
constexpr qint64 kCoordinateLimit = qint64(1) << 24;

// Clamps to plus or minus 2^24 (16777216). For example, TabsWidth 100000 times 32767 tabs is
// 3276700000, which is kept at 16777216 instead of wrapping in int.
int coordinate(qint64 value)
{
    return int(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// Moves every edge inward by the given amount, so {0,0,71,21} shrunk by 1 becomes {1,1,70,20}.
RECT shrink(const RECT &r, int by)
{
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The hand pointer, fingertip at (6, 1): 'X' black, '.' white, blank transparent.
constexpr const char *kHand[] = {
    "",
    "      XX",
    "     X..X",
    "     X..X",
    "     X..X",
    "     X..X",
    "     X..XXX",
    "     X..X..XXX",
    "     X..X..X..XX",
    "     X..X..X..X.X",
    " XX  X..X..X..X..X",
    "X..X X...........X",
    "X...XX...........X",
    " X..X............X",
    "  X..............X",
    "  X..............X",
    "   X.............X",
    "   X............X",
    "    X...........X",
    "    X..........X",
    "     X.........X",
    "     X.........X",
    "     XXXXXXXXXXX",
};

} // namespace

ctlTabs::ctlTabs(QWidget *parent)
    : DrawnSurface(parent)
{
    // Strong focus lets arrow keys reach keyPressEvent. Mouse tracking delivers moves with no
    // button held, which mouseMoveEvent needs to swap the pointer over tabs.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setDefaults();
    DrawTabs();
}

QCursor ctlTabs::handCursor()
{
    // One bit per pixel. Both images start clear, so the empty first row and any rows or columns
    // beyond the pattern stay transparent.
    QImage shape(kHandSize, kHandSize, QImage::Format_MonoLSB);
    QImage mask(kHandSize, kHandSize, QImage::Format_MonoLSB);
    // Index 0 is colour 0 (white, clear), index 1 colour 1 (black, set).
    const QList<QRgb> colors{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    shape.setColorTable(colors);
    mask.setColorTable(colors);
    shape.fill(0);
    mask.fill(0);
    int y = 0;
    for (const char *row : kHand) {
        // A mask bit is set for both 'X' and '.', and a shape bit only for 'X'. QCursor shows the
        // first as black and the second as white.
        for (int x = 0; row[x] != '\0' && x < kHandSize; ++x) {
            if (row[x] == ' ')
                continue;
            mask.setPixel(x, y, 1);
            shape.setPixel(x, y, row[x] == 'X' ? 1 : 0);
        }
        ++y;
    }
    return QCursor(QBitmap::fromImage(shape), QBitmap::fromImage(mask), kHandHotSpot.x(),
                   kHandHotSpot.y());
}

// The active font is a copy of the control's font with bold flipped, so a bold control font gives
// a non-bold active tab. Each font is a separate object, so changing one leaves the other alone.
void ctlTabs::setDefaults()
{
    m_tabsWidth = kDefaultTabsWidth;
    m_tabsHeight = kDefaultTabsHeight;
    m_tabs = kDefaultTabs;
    m_selectedTab = kDefaultSelectedTab;
    m_style = kDefaultStyle;
    m_captionAlignment = kDefaultCaptionAlignment;
    m_useFocusRect = false;
    m_captions.clear();
    // Default captions are "Tab 1" up to "Tab n".
    for (int i = 1; i <= m_tabs; ++i)
        m_captions.append(QStringLiteral("Tab %1").arg(i));
    const StdFont own = StdFont::fromQFont(font());
    m_tabFont = platform::makeFontRef(StdFont());
    platform::CopyFont(*m_tabFont, own);
    m_tabFontActive = platform::makeFontRef(StdFont());
    platform::CopyFont(*m_tabFontActive, own);
    m_tabFontActive->setBold(!m_tabFontActive->Bold());
    m_tabColor.setStored(kDefaultTabColor);
    m_tabColorActive.setStored(kDefaultTabColorActive);
    m_textColor.setStored(kDefaultTextColor);
    m_textColorActive.setStored(kDefaultTextColorActive);
}

void ctlTabs::InitProperties()
{
    setDefaults();
    DrawTabs();
}

void ctlTabs::ReadProperties(const platform::PropertyBag &bag)
{
    // Stored values are taken as they are: no range check, no report, no TabClick.
    m_tabsWidth = bag.read<qint32>(kKeyTabsWidth, kDefaultTabsWidth);
    m_tabsHeight = bag.read<qint32>(kKeyTabsHeight, kDefaultTabsHeight);
    m_tabs = bag.read<qint16>(kKeyTabs, kDefaultTabs);
    m_selectedTab = bag.read<qint16>(kKeySelectedTab, kDefaultSelectedTab);
    m_style = bag.read<qint16>(kKeyStyle, kDefaultStyle);
    m_captionAlignment = bag.read<qint16>(kKeyCaptionAlignment, kDefaultCaptionAlignment);
    m_useFocusRect = bag.read<bool>(kKeyUseFocusRect, false);
    // A negative stored tab count leaves the caption list empty, so hasTab then rejects every
    // index.
    resizeCaptions(m_tabs);
    // A missing caption key reads as an empty string, not as "Tab n".
    for (int i = 1; i <= m_captions.size(); ++i)
        m_captions[i - 1] = bag.read<QString>(captionKey(i), QString());
    // A missing font falls back to a copy of the control's own font, so the two stay
    // independent of each other.
    const StdFont own = StdFont::fromQFont(font());
    m_tabFont = platform::makeFontRef(bag.read<StdFont>(kKeyTabFont, own));
    m_tabFontActive = platform::makeFontRef(bag.read<StdFont>(kKeyTabFontActive, own));
    m_tabColor.setStored(bag.read<OLE_COLOR>(kKeyTabColor, kDefaultTabColor));
    m_tabColorActive.setStored(bag.read<OLE_COLOR>(kKeyTabColorActive, kDefaultTabColorActive));
    m_textColor.setStored(bag.read<OLE_COLOR>(kKeyTextColor, kDefaultTextColor));
    m_textColorActive.setStored(bag.read<OLE_COLOR>(kKeyTextColorActive, kDefaultTextColorActive));
    DrawTabs();
}

void ctlTabs::WriteProperties(platform::PropertyBag &bag) const
{
    // Each value is written with the same integer width ReadProperties reads it back with.
    bag.WriteProperty(kKeyTabsWidth, QVariant::fromValue<qint32>(m_tabsWidth));
    bag.WriteProperty(kKeyTabsHeight, QVariant::fromValue<qint32>(m_tabsHeight));
    bag.WriteProperty(kKeyTabs, QVariant::fromValue<qint16>(m_tabs));
    bag.WriteProperty(kKeySelectedTab, QVariant::fromValue<qint16>(m_selectedTab));
    bag.WriteProperty(kKeyStyle, QVariant::fromValue<qint16>(m_style));
    bag.WriteProperty(kKeyCaptionAlignment, QVariant::fromValue<qint16>(m_captionAlignment));
    bag.WriteProperty(kKeyUseFocusRect, m_useFocusRect);
    // Captions are written under the same 1-based keys that ReadProperties reads.
    for (int i = 1; i <= m_captions.size(); ++i)
        bag.WriteProperty(captionKey(i), m_captions.at(i - 1), QString());
    bag.WriteProperty(kKeyTabFont, QVariant::fromValue(*m_tabFont));
    bag.WriteProperty(kKeyTabFontActive, QVariant::fromValue(*m_tabFontActive));
    bag.WriteProperty(kKeyTabColor, QVariant::fromValue<OLE_COLOR>(m_tabColor.stored()));
    bag.WriteProperty(kKeyTabColorActive,
                      QVariant::fromValue<OLE_COLOR>(m_tabColorActive.stored()));
    bag.WriteProperty(kKeyTextColor, QVariant::fromValue<OLE_COLOR>(m_textColor.stored()));
    bag.WriteProperty(kKeyTextColorActive,
                      QVariant::fromValue<OLE_COLOR>(m_textColorActive.stored()));
}

void ctlTabs::resizeCaptions(int count)
{
    // Existing captions are kept. The list is cut from the end or padded with empty captions, and
    // a negative count is treated as zero.
    count = std::max(count, 0);
    while (m_captions.size() > count)
        m_captions.removeLast();
    while (m_captions.size() < count)
        m_captions.append(QString());
}

bool ctlTabs::reportChange(const QString &key)
{
    // The QPointer becomes null if a slot deletes the control while the signal is running. The
    // caller must then touch no member.
    const QPointer<ctlTabs> alive(this);
    emit PropertyChanged(key);
    return !alive.isNull();
}

void ctlTabs::setTextColor(const QColor &color)
{
    // The same pattern holds for every colour setter: store, report, and redraw only if the
    // control survived the report.
    m_textColor.setColor(color);
    if (reportChange(kKeyTextColor))
        DrawTabs();
}

void ctlTabs::setTextColorActive(const QColor &color)
{
    m_textColorActive.setColor(color);
    if (reportChange(kKeyTextColorActive))
        DrawTabs();
}

void ctlTabs::setTabColor(const QColor &color)
{
    m_tabColor.setColor(color);
    if (reportChange(kKeyTabColor))
        DrawTabs();
}

void ctlTabs::setTabColorActive(const QColor &color)
{
    m_tabColorActive.setColor(color);
    if (reportChange(kKeyTabColorActive))
        DrawTabs();
}

void ctlTabs::setTabFont(const StdFont &font)
{
    // The attributes are copied into the existing font object, so a FontRef handed out earlier by
    // TabFont sees the change.
    platform::CopyFont(*m_tabFont, font);
    if (reportChange(kKeyTabFont))
        DrawTabs();
}

void ctlTabs::setTabFontActive(const StdFont &font)
{
    platform::CopyFont(*m_tabFontActive, font);
    if (reportChange(kKeyTabFontActive))
        DrawTabs();
}

bool ctlTabs::hasTab(short Index) const
{
    // Indexes are 1-based and checked against the caption list, not m_tabs.
    return Index >= 1 && Index <= m_captions.size();
}

QString ctlTabs::Caption(short Index) const
{
    return hasTab(Index) ? m_captions.at(Index - 1) : QString();
}

void ctlTabs::setCaption(short Index, const QString &caption)
{
    if (!hasTab(Index))
        return;
    m_captions[Index - 1] = caption;
    if (reportChange(captionKey(Index)))
        DrawTabs();
}

void ctlTabs::setStyle(short value)
{
    // An out-of-range value is dropped silently: no PropertyChanged and no redraw.
    if (value < 0 || value > kMaxStyle)
        return;
    m_style = value;
    if (reportChange(kKeyStyle))
        DrawTabs();
}

void ctlTabs::setCaptionAlignment(short value)
{
    if (value < 0 || value > kMaxCaptionAlignment)
        return;
    m_captionAlignment = value;
    if (reportChange(kKeyCaptionAlignment))
        DrawTabs();
}

void ctlTabs::setTabsWidth(int value)
{
    // No range check here. layout clamps whatever results through coordinate.
    m_tabsWidth = value;
    if (reportChange(kKeyTabsWidth))
        DrawTabs();
}

void ctlTabs::setTabsHeight(int value)
{
    m_tabsHeight = value;
    if (reportChange(kKeyTabsHeight))
        DrawTabs();
}

// Zero or negative values change nothing and raise nothing.
void ctlTabs::setTabs(short value)
{
    if (value <= 0)
        return;
    m_tabs = value;
    resizeCaptions(value);
    const short oldTab = m_selectedTab;
    // Example: with 5 tabs and tab 4 selected, setting 2 trims the captions to 2 and selects tab
    // 2. It then raises PropertyChanged("TABCOUNT"), redraws, raises
    // PropertyChanged("TABSELECTED"), and finally TabClick(4, 2).
    const bool cutBack = m_tabs < m_selectedTab;
    if (cutBack)
        m_selectedTab = m_tabs;
    if (!reportChange(kKeyTabs))
        return;
    DrawTabs();
    if (cutBack) {
        if (!reportChange(kKeySelectedTab))
            return;
        // TabClick takes references, so the values go through local copies. A slot that changes
        // them leaves the stored selection untouched.
        short OldTab = oldTab;
        short NewTab = m_selectedTab;
        emit TabClick(OldTab, NewTab);
    }
}

void ctlTabs::setSelectedTab(short value)
{
    // Example with 3 tabs: 7 stores 3 and 0 stores 1, but TabClick carries 7 or 0. The signal is
    // raised even when the selection does not change.
    short OldTab = m_selectedTab;
    short NewTab = value;
    m_selectedTab = value;
    if (value <= 0)
        m_selectedTab = 1;
    else if (value > m_tabs)
        m_selectedTab = m_tabs;
    if (!reportChange(kKeySelectedTab))
        return;
    DrawTabs();
    emit TabClick(OldTab, NewTab);
}

void ctlTabs::setUseFocusRect(bool value)
{
    m_useFocusRect = value;
    if (reportChange(kKeyUseFocusRect))
        DrawTabs();
}

QColor ctlTabs::AmbientBackColor() const
{
    const QWidget *host = parentWidget();
    if (!host)
        return OleTranslateColor(platform::SysColor::ButtonFace);
    const QVariant stored = host->property("BackColor");
    // A QColor property is used as it is. Anything convertible to OLE_COLOR is passed through
    // OleTranslateColor, which resolves system colour numbers.
    if (stored.metaType() == QMetaType::fromType<QColor>())
        return stored.value<QColor>();
    if (stored.isValid() && stored.canConvert<OLE_COLOR>())
        return OleTranslateColor(stored.value<OLE_COLOR>());
    // A drawn host (the window frame) shows its own surface colour behind its controls.
    if (const auto *drawn = qobject_cast<const platform::DrawnSurface *>(host))
        return drawn->surfaceBackColor();
    return host->palette().color(QPalette::Window);
}

void ctlTabs::AmbientChanged(const QString &name)
{
    if (name == QLatin1String("BackColor"))
        DrawTabs();
}

ctlTabs::Layout ctlTabs::layout(short style, int width, int height, int tabsWidth, int tabsHeight,
                                short tabs)
{
    using namespace platform;
    if (style < 0 || style > kMaxStyle)
        style = kDefaultStyle;
    // 64-bit copies keep a product such as tabs times TabsWidth from overflowing int.
    const qint64 W = width, H = height, TW = tabsWidth, TH = tabsHeight, n = tabs;
    Layout result;
    qint64 bodyLeft = 0, bodyTop = 0, bodyRight = W, bodyBottom = H;
    // Styles 0 and 1 put the tabs above the body, 2 and 3 below it, 4 and 6 to its left, and 5 and
    // 7 to its right. The edge facing the body is left out of selectedEdges, so the selected tab
    // opens into the body.
    switch (style) {
    case 0:
    case 1:
        bodyTop = TH;
        result.selectedEdges = BF_LEFT | BF_TOP | BF_RIGHT;
        break;
    case 2:
    case 3:
        bodyBottom = H - TH;
        result.selectedEdges = BF_LEFT | BF_BOTTOM | BF_RIGHT;
        break;
    case 4:
    case 6:
        bodyLeft = TW;
        result.selectedEdges = BF_LEFT | BF_TOP | BF_BOTTOM;
        break;
    default: // 5, 7
        bodyRight = W - TW;
        result.selectedEdges = BF_TOP | BF_RIGHT | BF_BOTTOM;
        break;
    }
    result.body = RECT{coordinate(bodyLeft), coordinate(bodyTop), coordinate(bodyRight),
                       coordinate(bodyBottom)};

    // A run flush with the far end: the last tab's extra pixel lands on the control's last
    // column or row.
    const qint64 farX = W - n * TW - kTabOverlap;
    const qint64 farY = H - n * TH - kTabOverlap;
    // Example for style 0 with W=300, H=200, TW=70, TH=20: the body is {0,20,300,200}, tab 1 is
    // {0,0,71,21} and tab 2 is {70,0,141,21}. Neighbours share a column and the tabs cover the
    // body's top line.
    for (qint64 c = 0; c < n; ++c) {
        qint64 left = 0, top = 0;
        switch (style) {
        case 0:
            left = c * TW;
            top = 0;
            break;
        case 1:
            left = farX + c * TW;
            top = 0;
            break;
        case 2:
            left = c * TW;
            // With H=200 and TH=20 the tab spans 179 to 200, one pixel over the body's bottom at
            // 180.
            top = H - TH - kTabOverlap;
            break;
        case 3:
            left = farX + c * TW;
            top = H - TH - kTabOverlap;
            break;
        case 4:
            left = 0;
            top = c * TH;
            break;
        case 5:
            left = W - TW - kTabOverlap;
            top = c * TH;
            break;
        case 6:
            left = 0;
            top = farY + c * TH;
            break;
        default:
            left = W - TW - kTabOverlap;
            top = farY + c * TH;
            break;
        }
        result.tabs.append(RECT{coordinate(left), coordinate(top),
                                coordinate(left + TW + kTabOverlap),
                                coordinate(top + TH + kTabOverlap)});
    }
    return result;
}

QPointF ctlTabs::captionPlace(short alignment, const RECT &tab, QSizeF text)
{
    if (alignment < 0 || alignment > kMaxCaptionAlignment)
        alignment = kDefaultCaptionAlignment;
    const double left = tab.left, top = tab.top, right = tab.right, bottom = tab.bottom;
    double x = 0;
    // The remainder picks the column (0 left, 1 centre, 2 right) and the quotient picks the row (0
    // top, 1 middle, 2 bottom), so the default 4 centres in both directions.
    switch (alignment % 3) {
    case 0:
        x = left + kCaptionLeft;
        break;
    case 1:
        // Example: tab {0,0,71,21} with text 30 by 13 gives x = 35.5 - 15 - 1 = 19.5 and y = 10.5
        // - 6.5 - 1 = 3. drawSurface rounds these to (20, 3).
        x = (right - left) / 2 + left - text.width() / 2 - kCaptionCentreShift;
        break;
    default:
        x = right - text.width() - kCaptionRight;
        break;
    }
    double y = 0;
    switch (alignment / 3) {
    case 0:
        y = top + kCaptionTop;
        break;
    case 1:
        y = (bottom - top) / 2 + top - text.height() / 2 - kCaptionCentreShift;
        break;
    default:
        y = bottom - text.height() - kCaptionBottom;
        break;
    }
    return QPointF(x, y);
}

void ctlTabs::DrawTabs()
{
    redraw();
}

void ctlTabs::drawSurface()
{
    using namespace platform;
    // Fills are resolved from the stored colours at every pass; nothing survives it.
    const QColor inactiveFill = m_tabColor.color();
    const QColor activeFill = m_tabColorActive.color();

    // The background is cleared to the host's colour first. The body is then filled with
    // TabColorActive, which is also the selected tab's fill.
    setSurfaceBackColor(AmbientBackColor());
    Cls();
    QImage &dc = surface();

    const Layout look = layout(m_style, width(), height(), m_tabsWidth, m_tabsHeight, m_tabs);
    FillRect(dc, look.body, activeFill);
    DrawEdge(dc, look.body, BDR_RAISEDINNER, BF_RECT);

    // Rebuilt on every pass with one entry per laid-out tab. The selected tab records its full
    // rectangle and an inactive tab its inset fill, matching what is painted.
    m_tabRects = QList<RECT>(look.tabs.size());
    for (int c = 0; c < look.tabs.size(); ++c) {
        const RECT &tab = look.tabs.at(c);
        const bool selected = c + 1 == m_selectedTab;
        if (selected) {
            // The fill covers the body's border under the tab: the tab joins the body.
            FillRect(dc, tab, activeFill);
            DrawEdge(dc, tab, BDR_RAISEDINNER, look.selectedEdges);
            m_tabRects[c] = tab;
            if (m_useFocusRect && hasFocus())
                DrawFocusRect(dc, shrink(tab, kFocusInset));
        } else {
            const RECT fill = shrink(tab, kInactiveInset);
            FillRect(dc, fill, inactiveFill);
            m_tabRects[c] = fill;
        }
        // m_surfaceFont is set for every tab, even one whose caption is empty.
        CopyFont(m_surfaceFont, selected ? *m_tabFontActive : *m_tabFont);
        const QColor textColor = (selected ? m_textColorActive : m_textColor).color();
        // value returns an empty string for an index past the list, and such a tab gets no text.
        const QString caption = m_captions.value(c);
        if (caption.isEmpty())
            continue;
        const QFont qfont = m_surfaceFont.toQFont();
        // Placed in floating point, drawn at the nearest whole pixel.
        const QPointF at = captionPlace(m_captionAlignment, tab, TextSize(caption, qfont));
        DrawText(dc, QPointF(std::floor(at.x() + 0.5), std::floor(at.y() + 0.5)), caption, qfont,
                 textColor);
    }
    // Asks the widget to repaint so the updated surface appears.
    update();
}

const QList<platform::RECT> &ctlTabs::TabRects() const
{
    // Flushes any pending redraw so the rectangles reflect the current settings.
    drawIfWaiting();
    return m_tabRects;
}

short ctlTabs::tabAt(int x, int y) const
{
    drawIfWaiting();
    // Edges are inclusive and the first match wins. Where neighbouring rectangles touch, the lower
    // tab number is returned.
    for (int c = 0; c < m_tabRects.size(); ++c) {
        const RECT &r = m_tabRects.at(c);
        if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom)
            return short(c + 1);
    }
    return 0;
}

void ctlTabs::resizeEvent(QResizeEvent *event)
{
    DrawnSurface::resizeEvent(event);
    DrawTabs();
}

void ctlTabs::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    // floor maps -0.5 to -1, not 0, so a point just outside the left or top edge misses every tab.
    const short tab = tabAt(int(std::floor(p.x())), int(std::floor(p.y())));
    // Any button selects. Clicking the tab that is already selected still raises TabClick.
    if (tab > 0)
        setSelectedTab(tab);
}

void ctlTabs::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second left press of a double click is a double click, not a press: it selects
    // nothing. The other buttons have no double click and press as usual.
    if (event->button() != Qt::LeftButton)
        mousePressEvent(event);
}

void ctlTabs::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    const bool overTab = tabAt(int(std::floor(p.x())), int(std::floor(p.y()))) > 0;
    // The hand is built only when the pointer is not already a bitmap cursor, so it is not rebuilt
    // on every move. WA_SetCursor tells whether this widget set its own cursor, and unsetCursor
    // returns to the inherited one.
    if (overTab && cursor().shape() != Qt::BitmapCursor)
        setCursor(handCursor());
    else if (!overTab && testAttribute(Qt::WA_SetCursor))
        unsetCursor();
}

void ctlTabs::keyPressEvent(QKeyEvent *event)
{
    // Only the strip's own keys: an arrow key that a control on a page left alone (Up in a
    // text field) comes here too on its way to the host, and passes by. A key the strip
    // receives with the focus ends here; none reaches the host.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Accepting stops the event from reaching the parent, whatever the key.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // On tab 1, Left asks for 0. The selection stays at 1, but TabClick(1, 0) is still raised.
        setSelectedTab(short(m_selectedTab - 1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setSelectedTab(short(m_selectedTab + 1));
        break;
    default:
        break;
    }
}

void ctlTabs::focusInEvent(QFocusEvent *event)
{
    DrawnSurface::focusInEvent(event);
    // Focus affects the drawing only through the focus rectangle, so a redraw is needed only when
    // it is enabled.
    if (m_useFocusRect)
        DrawTabs();
}

void ctlTabs::focusOutEvent(QFocusEvent *event)
{
    DrawnSurface::focusOutEvent(event);
    if (m_useFocusRect)
        DrawTabs();
}
