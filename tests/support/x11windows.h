#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

// The X server seen directly, as a window manager or xdotool sees it.
class X11
{
public:
    // The display named, or the one of DISPLAY.
    explicit X11(const char *display = nullptr)
        : m_c(xcb_connect(display, nullptr))
    {}
    ~X11() { xcb_disconnect(m_c); }
    X11(const X11 &) = delete;
    X11 &operator=(const X11 &) = delete;
    bool connected() const { return xcb_connection_has_error(m_c) == 0; }

    // Shown top-level windows whose _NET_WM_PID is pid; under a window manager that frames
    // them, the windows inside the frames.
    QList<xcb_window_t> windowsOf(int pid)
    {
        QList<xcb_window_t> out;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        collect(root, quint32(pid), 2, out);
        return out;
    }

    // The largest of the windows: a search window rather than a dialog of its page.
    xcb_window_t largest(const QList<xcb_window_t> &windows)
    {
        xcb_window_t best = XCB_WINDOW_NONE;
        int bestArea = -1;
        for (xcb_window_t w : windows) {
            auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
            const int area = g ? g->width * g->height : 0;
            free(g);
            if (area > bestArea) {
                best = w;
                bestArea = area;
            }
        }
        return best;
    }

    // What xdotool windowclose does: the window is gone without a word to its program.
    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_c, window);
        xcb_flush(m_c);
    }

    // What a window manager sends when the user clicks a window's close button.
    void close(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_c);
    }

    // The window's title as the window manager reads it.
    QString title(xcb_window_t window)
    {
        auto *prop = xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 4096),
            nullptr);
        QString text;
        if (prop)
            text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(prop)),
                                     xcb_get_property_value_length(prop));
        free(prop);
        return text;
    }

    // The titles of every window of a process.
    QStringList titlesOf(int pid)
    {
        QStringList out;
        for (xcb_window_t w : windowsOf(pid))
            out << title(w);
        return out;
    }

    // The window's class (WM_CLASS): its instance name and its class name.
    QStringList windowClass(xcb_window_t window)
    {
        auto *prop = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            nullptr);
        QStringList parts;
        if (prop)
            parts = QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(prop)),
                                        xcb_get_property_value_length(prop))
                        .split(QLatin1Char('\0'), Qt::SkipEmptyParts);
        free(prop);
        return parts;
    }

    // The sizes of the pictures in the window's icon (_NET_WM_ICON: width, height, pixels,
    // again for each picture).
    QList<QSize> iconSizes(xcb_window_t window)
    {
        auto *prop = xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 0, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 1 << 20),
            nullptr);
        QList<QSize> sizes;
        if (prop) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(prop));
            const int n = xcb_get_property_value_length(prop) / 4;
            for (int i = 0; i + 2 <= n; i += 2 + int(data[i] * data[i + 1]))
                sizes << QSize(int(data[i]), int(data[i + 1]));
        }
        free(prop);
        return sizes;
    }

    // Startup notification, as a launcher follows it: from now on the messages sent to the
    // root window are collected (startupMessages()).
    void watchStartupMessages()
    {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c, root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }
    // The whole messages received so far ("remove: ID=..."), in their order. A message comes
    // in pieces of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN, and ends with a zero.
    QList<QByteArray> startupMessages()
    {
        const xcb_atom_t begin = atom("_NET_STARTUP_INFO_BEGIN");
        const xcb_atom_t more = atom("_NET_STARTUP_INFO");
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(event);
                if (m->format == 8 && (m->type == begin || m->type == more)) {
                    QByteArray &pending = m_pieces[m->window];
                    if (m->type == begin)
                        pending.clear();
                    const QByteArray piece(reinterpret_cast<const char *>(m->data.data8), 20);
                    const qsizetype end = piece.indexOf('\0');
                    pending += piece.left(end < 0 ? 20 : end);
                    if (end >= 0)
                        m_startupMessages << std::exchange(pending, QByteArray());
                }
            }
            free(event);
        }
        return m_startupMessages;
    }

private:
    xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }

    // Shown windows of pid among the children of parent, looking `depth` levels down.
    void collect(xcb_window_t parent, quint32 pid, int depth, QList<xcb_window_t> &out)
    {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto *attrs = xcb_get_window_attributes_reply(
                m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            const bool shown = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attrs);
            if (!shown)
                continue;
            auto *prop = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            const bool hasPid = prop && xcb_get_property_value_length(prop) == 4;
            if (hasPid && *static_cast<quint32 *>(xcb_get_property_value(prop)) == pid)
                out << children[i];
            free(prop);
            if (!hasPid && depth > 1)
                collect(children[i], pid, depth - 1, out);
        }
        free(tree);
    }

    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }

    xcb_connection_t *m_c;
    QHash<xcb_window_t, QByteArray> m_pieces; // startup messages under way, by sender
    QList<QByteArray> m_startupMessages;
};
