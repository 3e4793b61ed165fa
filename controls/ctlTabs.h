#pragma once

// The tab strip control: a drawn row of tabs that selects which page its host shows.

#include "platform/gdi.h"
#include "platform/olecolor.h"
#include "platform/propertybag.h"
#include "platform/stdfont.h"
#include "platform/surface.h"

#include <QCursor>
#include <QList>
#include <QStringList>

// The drawn tab strip: a row or column of equal tabs along one edge of a body, one tab selected.
// It draws everything onto its own surface, chooses tabs by mouse and arrow keys and tells its
// host of every selection through TabClick. It is a container: the pages placed inside it lie
// above its drawing, and its host shows the page of SelectedTab when TabClick arrives.
class ctlTabs : public platform::DrawnSurface
{
    Q_OBJECT
    Q_PROPERTY(int ScaleMode READ ScaleMode)
    Q_PROPERTY(QColor TextColor READ TextColor WRITE setTextColor)
    Q_PROPERTY(QColor TextColorActive READ TextColorActive WRITE setTextColorActive)
    Q_PROPERTY(QColor TabColor READ TabColor WRITE setTabColor)
    Q_PROPERTY(QColor TabColorActive READ TabColorActive WRITE setTabColorActive)
    Q_PROPERTY(short Style READ Style WRITE setStyle)
    Q_PROPERTY(short CaptionAlignment READ CaptionAlignment WRITE setCaptionAlignment)
    Q_PROPERTY(int TabsWidth READ TabsWidth WRITE setTabsWidth)
    Q_PROPERTY(int TabsHeight READ TabsHeight WRITE setTabsHeight)
    Q_PROPERTY(short Tabs READ Tabs WRITE setTabs)
    Q_PROPERTY(short SelectedTab READ SelectedTab WRITE setSelectedTab)
    Q_PROPERTY(bool UseFocusRect READ UseFocusRect WRITE setUseFocusRect)
    // What a designer shows for each member.
    Q_CLASSINFO("ScaleMode", "ScaleMode always returns 1 (Twips) on this control")
    Q_CLASSINFO("TextColor", "Returns/sets the text color of all inactive tabs")
    Q_CLASSINFO("TextColorActive", "Returns/sets the text color of the active tab")
    Q_CLASSINFO("TabColor", "Returns/sets the background color of all inactive tabs")
    Q_CLASSINFO("TabColorActive", "Returns/sets the background color of the active tab and the "
                                  "container area of the control")
    Q_CLASSINFO("TabFont", "Returns/sets the font attributes of all inactive tabs")
    Q_CLASSINFO("TabFontActive", "Returns/sets the font attributes of the active tab")
    Q_CLASSINFO("Caption", "Returns/Sets captions for each tab")
    Q_CLASSINFO("Style", "Returns/sets the position of the tabs on the control")
    Q_CLASSINFO("CaptionAlignment", "Returns/sets the position of captions within the tabs")
    Q_CLASSINFO("TabsWidth", "Returns/sets the width of each tab (in pixels)")
    Q_CLASSINFO("TabsHeight", "Returns/sets the height of each tab (in pixels)")
    Q_CLASSINFO("Tabs", "Returns/sets the number of tabs on the control")
    Q_CLASSINFO("SelectedTab", "Returns/sets the currently selected tab")
    Q_CLASSINFO("UseFocusRect", "Returns/sets whether a focus rectangle will be displayed when a "
                                "tab has the focus")
    Q_CLASSINFO("TabClick", "Event raised when the user clicks on a tab")

public:
    // Creation defaults (the colours as the persisted settings hold them).
    static constexpr int kDefaultTabsWidth = 70;
    static constexpr int kDefaultTabsHeight = 20;
    static constexpr short kDefaultTabs = 2;
    static constexpr short kDefaultSelectedTab = 1;
    static constexpr short kDefaultStyle = 0;
    static constexpr short kDefaultCaptionAlignment = 4;
    static constexpr platform::OLE_COLOR kDefaultTabColor = platform::SysColor::ButtonShadow;
    static constexpr platform::OLE_COLOR kDefaultTabColorActive = platform::SysColor::ButtonFace;
    static constexpr platform::OLE_COLOR kDefaultTextColor = platform::SysColor::Highlight3D;
    static constexpr platform::OLE_COLOR kDefaultTextColorActive = platform::SysColor::ButtonText;
    static constexpr short kMaxStyle = 7;
    static constexpr short kMaxCaptionAlignment = 8;

    // The hand pointer shown over the tabs: 32 x 32, monochrome, hot spot at the fingertip.
    static constexpr int kHandSize = 32;
    static constexpr QPoint kHandHotSpot{6, 1};

    // Where a drawing pass puts things, decided from the settings alone: the body, the edge set
    // of the selected tab and every tab's full rectangle (before an inactive tab shrinks).
    // A Style outside 0 to 7 (only a damaged store holds one) is laid out as Style 0.
    struct Layout
    {
        platform::RECT body;
        unsigned selectedEdges = 0;
        QList<platform::RECT> tabs;
    };
    static Layout layout(short style, int width, int height, int tabsWidth, int tabsHeight,
                         short tabs);
    // The top-left corner of a caption of the given size in a tab's full rectangle. A
    // CaptionAlignment outside 0 to 8 places it as 4 (centred).
    static QPointF captionPlace(short alignment, const platform::RECT &tab, QSizeF text);

    explicit ctlTabs(QWidget *parent = nullptr);

    // Persistence: creation defaults, the stored settings, and writing them.
    void InitProperties();
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

    int ScaleMode() const { return 1; }

    QColor TextColor() const { return m_textColor.color(); }
    void setTextColor(const QColor &color);
    void setTextColor(platform::OLE_COLOR) = delete; // a designed colour is translated first
    QColor TextColorActive() const { return m_textColorActive.color(); }
    void setTextColorActive(const QColor &color);
    void setTextColorActive(platform::OLE_COLOR) = delete;
    QColor TabColor() const { return m_tabColor.color(); }
    void setTabColor(const QColor &color);
    void setTabColor(platform::OLE_COLOR) = delete;
    QColor TabColorActive() const { return m_tabColorActive.color(); }
    void setTabColorActive(const QColor &color);
    void setTabColorActive(platform::OLE_COLOR) = delete;

    // The font objects themselves: a host that changes their attributes sees the change at the
    // next redraw. The setters copy the given attributes into the control's own object.
    platform::FontRef TabFont() const { return m_tabFont; }
    void setTabFont(const platform::StdFont &font);
    platform::FontRef TabFontActive() const { return m_tabFontActive; }
    void setTabFontActive(const platform::StdFont &font);

    // The caption of tab Index (1 to Tabs); an Index outside is no tab: its caption is empty
    // and writing it changes nothing.
    QString Caption(short Index) const;
    void setCaption(short Index, const QString &caption);

    // Values outside 0 to 7 (Style) and 0 to 8 (CaptionAlignment) are ignored.
    short Style() const { return m_style; }
    void setStyle(short value);
    short CaptionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(short value);

    int TabsWidth() const { return m_tabsWidth; }
    void setTabsWidth(int value);
    int TabsHeight() const { return m_tabsHeight; }
    void setTabsHeight(int value);

    // 0 or less is ignored; cutting below SelectedTab selects the last tab and raises TabClick.
    short Tabs() const { return m_tabs; }
    void setTabs(short value);
    // Clamped to 1..Tabs; TabClick carries the value as asked for.
    short SelectedTab() const { return m_selectedTab; }
    void setSelectedTab(short value);

    bool UseFocusRect() const { return m_useFocusRect; }
    void setUseFocusRect(bool value);

    bool HasFocus() const { return hasFocus(); }
    // Where each tab was last drawn (index 0 is tab 1); the hit-test areas.
    const QList<platform::RECT> &TabRects() const;

    // The host's background colour: its "BackColor" property if it has one (a colour, or a
    // designed colour number), else the surface colour of a drawn host, else its palette.
    QColor AmbientBackColor() const;
    static QCursor handCursor();

public slots:
    // A host's ambient property changed; only "BackColor" (exactly) redraws.
    void AmbientChanged(const QString &name);

signals:
    // Raised after every assignment of SelectedTab, once the new state is stored and drawn.
    // OldTab is the selection before; NewTab the value asked for, before the clamp.
    void TabClick(short &OldTab, short &NewTab);
    // A property changed, by its persistence key ("TABSELECTED").
    void PropertyChanged(const QString &key);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void drawSurface() override;

private:
    void setDefaults();
    void resizeCaptions(int count);
    bool hasTab(short Index) const;
    // Raises PropertyChanged. A host may answer by deleting the control: false then, and the
    // caller leaves the control alone from there on.
    bool reportChange(const QString &key);
    void DrawTabs(); // draws through redraw()
    // The first tab whose last drawn rectangle holds the point, edges included; 0 for none.
    short tabAt(int x, int y) const;

    int m_tabsWidth = kDefaultTabsWidth;
    int m_tabsHeight = kDefaultTabsHeight;
    short m_selectedTab = kDefaultSelectedTab;
    short m_tabs = kDefaultTabs;
    short m_style = kDefaultStyle;
    short m_captionAlignment = kDefaultCaptionAlignment;
    bool m_useFocusRect = false;
    QStringList m_captions;
    platform::FontRef m_tabFont;
    platform::FontRef m_tabFontActive;
    platform::ColorSetting m_tabColor{kDefaultTabColor};
    platform::ColorSetting m_tabColorActive{kDefaultTabColorActive};
    platform::ColorSetting m_textColor{kDefaultTextColor};
    platform::ColorSetting m_textColorActive{kDefaultTextColorActive};
    QList<platform::RECT> m_tabRects;
    platform::StdFont m_surfaceFont; // the font captions are drawn in
};
