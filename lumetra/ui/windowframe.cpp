#include "lumetra/ui/windowframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace lumetra {

namespace {

xcb_connection_t *XConnection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atoms of the names, asked for together; 0 for a name the server did not answer.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t *connection, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    return atoms;
}

// The Motif hints' fields (flags, functions, decorations, input mode, status) and their bits.
constexpr uint32_t kMwmFunctions = 1u << 0;
constexpr uint32_t kMwmDecorations = 1u << 1;
constexpr uint32_t kMwmFunctionMove = 1u << 2;
constexpr uint32_t kMwmDecorationBorder = 1u << 1;

void WriteFrameKind(xcb_connection_t *connection, xcb_window_t window, TFrameKind kind)
{
    enum { Type, Toolbar, Utility, Dialog, Normal, Motif };
    const auto atoms = Atoms<6>(connection, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR",
                                             "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DIALOG",
                                             "_NET_WM_WINDOW_TYPE_NORMAL", "_MOTIF_WM_HINTS"});
    for (const xcb_atom_t atom : atoms)
        if (atom == XCB_ATOM_NONE)
            return;
    // Most wanted first; "normal" last, as the toolkit writes it.
    const std::array<xcb_atom_t, 3> types = {atoms[Toolbar], atoms[kind == TFrameKind::ToolWindow ? Utility : Dialog],
                                             atoms[Normal]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[Type], XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(types.size()), types.data());
    if (kind == TFrameKind::BorderOnly) {
        // Moved, not sized; decorated with a border alone. (The toolkit can ask for a title bar
        // without buttons, or for no frame at all, but not for this.)
        const std::array<uint32_t, 5> hints = {kMwmFunctions | kMwmDecorations, kMwmFunctionMove,
                                               kMwmDecorationBorder, 0, 0};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[Motif], atoms[Motif], 32,
                            static_cast<uint32_t>(hints.size()), hints.data());
    }
}

// Writes the kind when the window is about to be shown: the show event comes before the window
// is mapped, and after every time the toolkit wrote its own kind (creating the window, or
// giving it a new parent).
class TFrameKeeper final : public QObject {
public:
    TFrameKeeper(QWidget &window, TFrameKind kind) : QObject(&window), F_Window(window), F_Kind(kind)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &F_Window && event->type() == QEvent::Show && F_Window.isWindow())
            if (xcb_connection_t *connection = XConnection())
                WriteFrameKind(connection, static_cast<xcb_window_t>(F_Window.winId()), F_Kind);
        return false;
    }

private:
    QWidget &F_Window;
    const TFrameKind F_Kind;
};

} // namespace

void KeepFrameKind(QWidget &window, TFrameKind kind) { new TFrameKeeper(window, kind); }

} // namespace lumetra
