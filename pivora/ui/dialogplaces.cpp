#include "pivora/ui/dialogplaces.h"

#include "pivora/ui/focusreturn.h"
#include "pivora/ui/x11.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pivora {

namespace {

// The frame's corner when the dialog was last hidden, kept on its window.
constexpr const char *kFrameCorner = "pivoraFrameCorner";

// The atoms the watcher reads.
enum TAtom : std::size_t {
    WmState,
    NetWmState,
    MaximizedVert,
    MaximizedHorz,
    FullScreen,
    ActiveWindow,
    AtomCount
};
constexpr const char *kAtomNames[AtomCount] = {"WM_STATE",
                                               "_NET_WM_STATE",
                                               "_NET_WM_STATE_MAXIMIZED_VERT",
                                               "_NET_WM_STATE_MAXIMIZED_HORZ",
                                               "_NET_WM_STATE_FULLSCREEN",
                                               "_NET_ACTIVE_WINDOW"};

// ICCCM's WM_STATE values.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kIconic = 3;

// How long after a minimise the window manager's own hand-over of the focus comes (it makes
// another window active as it minimises), in the server's milliseconds.
constexpr uint32_t kHandOverMs = 200;

// How long after a dialog came back while the user was in another program the focus it is given
// is handed back to that program.
constexpr qint64 kLeaveFocusMs = 2000;

// A dialog Pivora asked back within this time of its minimise, in the server's milliseconds, came
// back at once: Pivora was not busy, and the user had no time to turn to another program.
constexpr uint32_t kBackAtOnceMs = 1000;

QWidget *WidgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// The shown dialog whose window has the X window id; null for none.
QDialog *DialogOf(xcb_window_t id)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(widget);
            dialog && dialog->isVisible() && dialog->windowHandle() && dialog->internalWinId() == id)
            return dialog;
    return nullptr;
}

// A property's 32-bit values of the type.
std::vector<uint32_t> Values(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32 && reply->type == type) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool Contains(const std::vector<uint32_t> &values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The X focus is on none, or on one of Pivora's windows.
bool FocusOnNoneOrOurs(xcb_connection_t *connection)
{
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t on = focus ? focus->focus : XCB_NONE;
    std::free(focus);
    return on == XCB_NONE || on == XCB_INPUT_FOCUS_POINTER_ROOT || IsOurWindow(on);
}

} // namespace

TDialogPlaces::TDialogPlaces()
{
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return;
    for (std::size_t i = 0; i < AtomCount; ++i)
        F_Atoms[i] = Atom(connection, kAtomNames[i]);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TDialogPlaces::~TDialogPlaces()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TDialogPlaces::eventFilter(QObject *watched, QEvent *event)
{
    // Shown by the program (a window restored from a minimise is shown spontaneously, where the
    // window manager keeps it).
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    QWindow *window = dialog && dialog->isWindow() ? dialog->windowHandle() : nullptr;
    if (!window)
        return false;
    connect(window, &QWindow::visibleChanged, this, &TDialogPlaces::WindowVisibleChanged, Qt::UniqueConnection);
    connect(window, &QWindow::windowStateChanged, this, &TDialogPlaces::WindowStateChanged, Qt::UniqueConnection);
    connect(window, &QWindow::activeChanged, this, &TDialogPlaces::WindowActiveChanged, Qt::UniqueConnection);
    F_Kept.remove(static_cast<uint32_t>(window->winId()));
    // The show event comes before the window is mapped: the frame is asked for where it was, as the
    // widget's corner (the toolkit's frame for a hidden window may be none) and the window's.
    if (const QVariant corner = window->property(kFrameCorner); corner.isValid() && !window->isExposed()) {
        dialog->move(corner.toPoint());
        window->setFramePosition(corner.toPoint());
    }
    return false;
}

bool TDialogPlaces::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const int type = static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f;
    if (type == XCB_CONFIGURE_NOTIFY) {
        // Moved or sized: where the frame lies while the dialog is shown normal is kept, once the
        // toolkit has taken the event in; a dialog that was asked back from a maximised state and
        // lies elsewhere now is put back there.
        const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
        if (configure->window == configure->event && DialogOf(configure->window))
            QMetaObject::invokeMethod(this, [this, id = configure->window] { KeepNormalPlace(id); }, Qt::QueuedConnection);
        return false;
    }
    if (type == XCB_FOCUS_IN) {
        // A dialog that came back while the user was in another program took the focus.
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
        if (const auto kept = F_Kept.constFind(focus->event); kept != F_Kept.constEnd() && kept->LeaveFocusTo != XCB_NONE)
            QMetaObject::invokeMethod(this, [this, id = focus->event] { HandFocusBack(id); }, Qt::QueuedConnection);
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    if (property->atom == F_Atoms[ActiveWindow]) {
        F_ActiveWindowSince = property->time;
        return false;
    }
    if ((property->atom != F_Atoms[WmState] && property->atom != F_Atoms[NetWmState]) ||
        property->state != XCB_PROPERTY_NEW_VALUE || !DialogOf(property->window))
        return false;
    xcb_connection_t *connection = XConnection();
    const xcb_window_t id = property->window;
    TKept &kept = F_Kept[id];
    if (property->atom == F_Atoms[WmState]) {
        const std::vector<uint32_t> state = Values(connection, id, F_Atoms[WmState], F_Atoms[WmState]);
        if (state.empty())
            return false;
        if (state.front() == kIconic) {
            kept.MinimisedAt = property->time != 0 ? property->time : 1;
        } else if (state.front() == kNormal && kept.MinimisedAt != 0) {
            // Shown again after a minimise: the dialog takes the focus back from where the window
            // manager put it, unless the user has put it elsewhere since (see the header). Once the
            // toolkit has taken the event in.
            const uint32_t minimisedAt = kept.MinimisedAt;
            kept.MinimisedAt = 0;
            const bool late = std::exchange(kept.AskedBack, false) && property->time - minimisedAt > kBackAtOnceMs;
            if (late) {
                // Left where it is; and handed back there should the dialog be given it all the
                // same (the toolkit activates a window shown again that it was asked to activate
                // while it was minimised). Before the toolkit sees the focus come. Where the focus
                // was when Pivora asked the dialog back decides: the window manager may have given
                // the dialog the focus as it showed it before this news is read (xfwm4).
                if (kept.LeaveFocusTo != XCB_NONE)
                    kept.LeaveFocusFor.start();
                else if (!FocusOnNoneOrOurs(connection))
                    LeaveFocusToActive(connection, kept);
                if (kept.LeaveFocusTo != XCB_NONE)
                    return false;
            } else {
                // Back at once: the window manager's hand-over at the minimise is no choice of the
                // user's.
                kept.LeaveFocusTo = XCB_NONE;
            }
            QMetaObject::invokeMethod(
                this,
                [this, id, minimisedAt] {
                    QDialog *dialog = DialogOf(id);
                    if (dialog && MayTakeFocusBack(minimisedAt))
                        dialog->windowHandle()->requestActivate();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    // Maximised or full-screen: asked back, within the bound.
    const std::vector<uint32_t> states = Values(connection, id, F_Atoms[NetWmState], XCB_ATOM_ATOM);
    const bool maximised = Contains(states, F_Atoms[MaximizedVert]) || Contains(states, F_Atoms[MaximizedHorz]);
    const bool fullScreen = Contains(states, F_Atoms[FullScreen]);
    if (!maximised && !fullScreen) {
        QMetaObject::invokeMethod(this, [this, id] { KeepNormalPlace(id); }, Qt::QueuedConnection);
        return false;
    }
    const uint32_t now = property->time;
    if (kept.Asks >= TStateAskBound::AskTimes &&
        now - kept.AskedOff[kept.Asks % TStateAskBound::AskTimes] <= TStateAskBound::AskWithinMs)
        return false;
    kept.AskedOff[kept.Asks % TStateAskBound::AskTimes] = now;
    ++kept.Asks;
    kept.PutBack = kept.NormalPlace ? TKept::PutBackTries : 0;
    if (maximised)
        AskXWindowStates(connection, id, false, F_Atoms[MaximizedVert], F_Atoms[MaximizedHorz]);
    if (fullScreen)
        AskXWindowStates(connection, id, false, F_Atoms[FullScreen]);
    return false;
}

void TDialogPlaces::KeepNormalPlace(std::uint32_t id)
{
    QDialog *dialog = DialogOf(id);
    xcb_connection_t *connection = XConnection();
    if (!dialog || !connection)
        return;
    const std::vector<uint32_t> states = Values(connection, id, F_Atoms[NetWmState], XCB_ATOM_ATOM);
    if (Contains(states, F_Atoms[MaximizedVert]) || Contains(states, F_Atoms[MaximizedHorz]) ||
        Contains(states, F_Atoms[FullScreen]))
        return;
    const std::optional<QPoint> corner = XFrameCorner(id);
    if (!corner)
        return;
    const QRect place(*corner, dialog->size());
    TKept &kept = F_Kept[id];
    // The window manager may give the place back in more than one step (the state, then the size,
    // then the place), and a step of its own may come after Pivora's: the place is asked for until
    // the frame lies there, a few times at most.
    if (kept.PutBack > 0 && kept.NormalPlace && place != *kept.NormalPlace) {
        --kept.PutBack;
        dialog->resize(kept.NormalPlace->size());
        dialog->windowHandle()->setFramePosition(kept.NormalPlace->topLeft());
        return;
    }
    kept.PutBack = 0;
    kept.NormalPlace = place;
}

bool TDialogPlaces::MayTakeFocusBack(std::uint32_t minimisedAt) const
{
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return false;
    // On none, or on Pivora's; or on the window the window manager made active as it minimised the
    // dialog (its activation no further from the minimise than the hand-over takes, either way).
    const bool ours = FocusOnNoneOrOurs(connection);
    const bool handedOver = static_cast<uint32_t>(F_ActiveWindowSince - minimisedAt + kHandOverMs) <= 2 * kHandOverMs;
    return ours || handedOver;
}

void TDialogPlaces::LeaveFocusToActive(xcb_connection_t *connection, TKept &kept)
{
    const xcb_window_t active = XActiveWindow(connection);
    kept.LeaveFocusTo = IsOurWindow(active) ? XCB_NONE : active;
    kept.LeaveFocusFor.start();
}

void TDialogPlaces::HandFocusBack(std::uint32_t id)
{
    const auto kept = F_Kept.find(id);
    xcb_connection_t *connection = XConnection();
    if (kept == F_Kept.end() || kept->LeaveFocusTo == XCB_NONE || !connection)
        return;
    const xcb_window_t to = std::exchange(kept->LeaveFocusTo, XCB_NONE);
    if (kept->LeaveFocusFor.hasExpired(kLeaveFocusMs) || !XFocusIsOurs())
        return;
    // The X focus at once (all that happens where the window manager holds that program active
    // already), then as a pager asks. In this order: should the window manager act on the request
    // before the focus is set, the focus would be set again on the window that has it, after which
    // xfwm4 ignores the next activation asked of it (a task bar's button, a title bar clicked).
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
    AskXActivation(connection, to);
}

void TDialogPlaces::ComeBack(QWindow *window)
{
    QWidget *dialog = window ? WidgetOf(window) : nullptr;
    if (dialog && dialog->isVisible() && dialog->isMinimized())
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
}

void TDialogPlaces::WindowVisibleChanged(bool visible)
{
    // Told before the window is unmapped: its frame is where the X server has it.
    auto *window = qobject_cast<QWindow *>(sender());
    if (visible || !window)
        return;
    if (const std::optional<QPoint> corner = XFrameCorner(window->winId()))
        window->setProperty(kFrameCorner, *corner);
}

void TDialogPlaces::WindowActiveChanged()
{
    const auto *window = qobject_cast<QWindow *>(sender());
    if (window && window->isActive())
        if (const auto kept = F_Kept.find(static_cast<uint32_t>(window->winId())); kept != F_Kept.end())
            kept->Asks = 0;
}

void TDialogPlaces::WindowStateChanged(Qt::WindowState state)
{
    auto *window = qobject_cast<QWindow *>(sender());
    if (state != Qt::WindowMinimized || !window)
        return;
    const QWindow *from = OpenedFrom(*window);
    if (!from || (from->windowStates() & Qt::WindowMinimized))
        return; // minimised with the window it belongs to
    // Not while the toolkit handles the window system's news of the minimise. Where another
    // program has the focus now and the dialog comes back late (Pivora was busy meanwhile), it
    // leaves the focus there: that program may be the one the window manager made active as it
    // minimised the dialog, and the user may have turned to it since, with no trace. A window
    // manager may activate a window shown again (xfwm4), and the toolkit gives the focus to a
    // window it was asked to activate while it was minimised (the window manager activating the
    // frozen main window as it minimised the dialog) once it is shown (KWin). Whichever gives the
    // dialog the focus within a moment, it is handed back to that program.
    QMetaObject::invokeMethod(
        this,
        [this, shown = QPointer<QWindow>(window)] {
            if (!shown)
                return;
            const auto id = static_cast<uint32_t>(shown->winId());
            xcb_connection_t *connection = XConnection();
            const auto kept = F_Kept.find(id);
            if (kept != F_Kept.end()) {
                kept->LeaveFocusTo = XCB_NONE;
                if (connection && !FocusOnNoneOrOurs(connection))
                    LeaveFocusToActive(connection, *kept);
                kept->AskedBack = true;
            }
            ComeBack(shown);
        },
        Qt::QueuedConnection);
}

} // namespace pivora
