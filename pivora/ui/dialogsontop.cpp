#include "pivora/ui/dialogsontop.h"

#include "pivora/ui/x11.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pivora {

namespace {

// How long after Pivora stopped being the active program the stacking is looked at once more.
constexpr int kLookAgainMs = 1000;

// The dialog asks for the stay-on-top layer, or leaves it. A window made and not mapped yet takes
// the flag when it is mapped (Qt makes its window-system window again before mapping it); a
// window shown changes its layer at once.
void SetOnTop(QWidget &dialog, bool onTop)
{
    const auto with = [onTop](Qt::WindowFlags flags) {
        return onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    };
    dialog.overrideWindowFlags(with(dialog.windowFlags()));
    QWindow *window = dialog.testAttribute(Qt::WA_WState_Created) ? dialog.windowHandle() : nullptr;
    if (window && window->flags() != with(window->flags()))
        window->setFlags(with(window->flags()));
}

// A shown dialog enters the stay-on-top layer or leaves it for now. On X11 the window manager is
// asked as a pager asks it (EWMH), and the dialog keeps its flag: a flag changed on a made window
// makes the toolkit make its window anew at the next showing, and the widget's window id would
// then name a window that is gone. The flag's own layer comes back at every showing.
void AskLayer(QWidget &dialog, bool above)
{
    QWindow *window = dialog.windowHandle();
    xcb_connection_t *connection = XConnection();
    if (!window || !connection) {
        SetOnTop(dialog, above);
        return;
    }
    AskXWindowStates(connection, static_cast<xcb_window_t>(window->winId()), above,
                     Atom(connection, "_NET_WM_STATE_ABOVE"), Atom(connection, "_NET_WM_STATE_STAYS_ON_TOP"));
}

// A dialog about to be mapped in the stay-on-top layer names it by the older layer hint too
// (_WIN_LAYER, 6 = on top). A window manager that keeps the two apart (IceWM) otherwise takes the
// layer from the state alone and refuses to let the dialog leave it again.
void NameOnTopLayer(const QWidget &dialog)
{
    xcb_connection_t *connection = XConnection();
    if (!connection || !dialog.testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_atom_t layer = Atom(connection, "_WIN_LAYER");
    if (layer == XCB_ATOM_NONE)
        return;
    const uint32_t onTop = 6;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(dialog.winId()), layer,
                        XCB_ATOM_CARDINAL, 32, 1, &onTop);
}

// A dialog opened from another dialog names its window type again (the same), once both have been
// asked to leave the layer. A window manager that gives such a dialog the layer its dialog had when
// it was shown, whatever it is later asked (xfwm4), takes the layer again from that dialog's present
// one when the type is named again; else the dialog would stay above every other program's window.
void RenameWindowTypeOfInnerDialog(const QWidget &dialog)
{
    const QWindow *window = dialog.windowHandle();
    const QWindow *from = window ? window->transientParent() : nullptr;
    xcb_connection_t *connection = XConnection();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool fromDialog = from && std::any_of(windows.begin(), windows.end(), [from](const QWidget *w) {
                                return w->windowHandle() == from && qobject_cast<const QDialog *>(w);
                            });
    if (!connection || !fromDialog)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, type, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(xcb_get_property_value_length(reply) / 4),
                            xcb_get_property_value(reply));
    std::free(reply);
    xcb_flush(connection);
}

// The chain of open modal dialogs, the innermost first: the active modal dialog, the dialog it was
// opened from, and so on out to the main window (which is no part of it).
std::vector<QWidget *> ModalChain()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !modal->windowHandle())
        return {};
    std::vector<QWidget *> chain;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWindow *w = modal->windowHandle(); w && w->isVisible(); w = w->transientParent()) {
        const auto dialog = std::find_if(windows.begin(), windows.end(), [w](const QWidget *window) {
            return window->windowHandle() == w && qobject_cast<const QDialog *>(window);
        });
        if (dialog == windows.end())
            break; // the main window
        chain.push_back(*dialog);
    }
    return chain;
}

// The open modal dialog comes to the top of the stay-on-top layer, above any other stay-on-top
// window (the viewer), with the dialogs it was opened from: the window manager gives a dialog the
// layer of the window it is transient for where that layer is higher than its own, and a window
// goes to the top of its layer when it enters it. So each dialog of the chain, from the outermost
// (transient for the main window) in, leaves the layer; then each enters it again, the outermost
// first, and the window manager lays each one above the one it was opened from.
void BringModalDialogForward(const QWindow *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (window != nullptr && (!modal || window != modal->windowHandle()))
        return;
    const std::vector<QWidget *> chain = ModalChain();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        AskLayer(**it, false);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        AskLayer(**it, true);
}

} // namespace

TDialogsOnTop::TDialogsOnTop()
{
    // A click on another stay-on-top window (the viewer) puts it over an open modal dialog, and the
    // window manager does not raise the dialog again when the user comes back: it raises the
    // dialog's owner instead, and with it only the owner's transients in the owner's (normal)
    // layer. So the dialog comes forward whenever the focus comes back to it. On X11 the focus
    // is read from the X server's own events: the toolkit reports a window losing the focus only
    // after a while, and a click back within it would report nothing.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (window != nullptr && F_Active)
                BringModalDialogForward(window);
        });
        if (xcb_connection_t *connection = XConnection()) {
            app->installNativeEventFilter(this);
            F_ClientListStacking = Atom(connection, "_NET_CLIENT_LIST_STACKING");
            F_ActiveWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
        }
        F_Active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        F_WasActive = F_Active;
        if (XConnection())
            FollowActiveWindow();
        connect(app, &QGuiApplication::applicationStateChanged, this, &TDialogsOnTop::ApplicationStateChanged);
    }
}

TDialogsOnTop::~TDialogsOnTop()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TDialogsOnTop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const int type = event->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        // The window manager's active window or its stacking changed (on the root window, whose
        // properties the toolkit watches).
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->atom == F_ActiveWindow)
            QMetaObject::invokeMethod(this, &TDialogsOnTop::FollowActiveWindow, Qt::QueuedConnection);
        else if (property->atom == F_ClientListStacking && !F_Active && !F_StackingLookQueued) {
            F_StackingLookQueued = true;
            QMetaObject::invokeMethod(this, &TDialogsOnTop::KeepActiveWindowOnTop, Qt::QueuedConnection);
        }
        return false;
    }
    if (type != XCB_FOCUS_IN)
        return false;
    const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->windowHandle() && focus->event == modal->windowHandle()->winId())
        // Not while the toolkit handles the X event: once it has.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (F_Active)
                    BringModalDialogForward(nullptr);
            },
            Qt::QueuedConnection);
    return false;
}

void TDialogsOnTop::KeepActiveWindowOnTop()
{
    F_StackingLookQueued = false;
    constexpr int kMostTimes = 3;
    xcb_connection_t *connection = XConnection();
    F_Shown.removeAll(nullptr);
    const bool dialogShown =
        std::any_of(F_Shown.begin(), F_Shown.end(), [](const QPointer<QDialog> &dialog) { return dialog->isVisible(); });
    // Not before Pivora has ever been active: what it shows as it starts stays above (see eventFilter).
    if (F_Active || !F_WasActive || !connection || !dialogShown || F_StackedAbove >= kMostTimes)
        return;
    const xcb_window_t active = XActiveWindow(connection);
    if (active == XCB_NONE || IsOurWindow(active))
        return;
    const std::vector<xcb_window_t> stacking = XClientStacking(connection);
    const auto activeAt = std::find(stacking.begin(), stacking.end(), active);
    const auto ourTop = std::find_if(stacking.rbegin(), stacking.rend(), IsOurWindow);
    // Asked once more only after the window manager has changed the stacking since the last ask:
    // the looks come on every change of it, and a few changes that were under way as it was
    // asked (the dialog leaving the stay-on-top layer) would spend every ask before the window
    // manager has taken the first (KWin on a busy machine: the other program then stayed under).
    if (activeAt == stacking.end() || ourTop == stacking.rend() || activeAt > ourTop.base() - 1 ||
        (F_StackedAbove > 0 && stacking == F_StackingAsked))
        return;
    F_StackingAsked = stacking;
    ++F_StackedAbove;
    AskXStackAbove(connection, active, *ourTop);
}

void TDialogsOnTop::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (XConnection())
        FollowActiveWindow();
    else
        SetActive(state == Qt::ApplicationActive);
}

void TDialogsOnTop::FollowActiveWindow()
{
    // The window manager's word where it names an active window; the toolkit's where it names none.
    xcb_connection_t *connection = XConnection();
    const xcb_window_t active = connection ? XActiveWindow(connection) : xcb_window_t{XCB_NONE};
    SetActive(active != XCB_NONE ? IsOurWindow(active)
                                 : QGuiApplication::applicationState() == Qt::ApplicationActive);
}

void TDialogsOnTop::SetActive(bool active)
{
    // Every dialog shown is in the layer only while Pivora is the active program. Coming back, the
    // dialogs shown without being modal enter it first, then the chain of modal ones, which so
    // lies on top. One shown before Pivora was ever active is in the layer already, and may lie
    // under the viewer all the same: the window manager that activates the main window raises
    // the windows that belong to it with it, just above it (xfwm4). It leaves the layer and enters
    // it again, to the layer's top.
    if (active == F_Active)
        return;
    F_Active = active;
    F_WasActive = F_WasActive || F_Active;
    F_StackedAbove = 0;
    F_StackingAsked.clear();
    F_Shown.removeAll(nullptr);
    for (const QPointer<QDialog> &dialog : F_Shown)
        if (dialog->isVisible() && (!F_Active || dialog->windowModality() == Qt::NonModal)) {
            if (F_Active)
                AskLayer(*dialog, false);
            AskLayer(*dialog, F_Active);
        }
    if (F_Active) {
        BringModalDialogForward(nullptr);
        return;
    }
    for (const QPointer<QDialog> &dialog : F_Shown)
        if (dialog->isVisible())
            RenameWindowTypeOfInnerDialog(*dialog);
    if (!F_StackingLookQueued && XConnection()) {
        F_StackingLookQueued = true;
        QMetaObject::invokeMethod(this, &TDialogsOnTop::KeepActiveWindowOnTop, Qt::QueuedConnection);
    }
    // Once more a moment later: a window manager that lays the dialog back in its own layer may do
    // so in steps, and a look while it is still at it finds nothing to mend.
    if (XConnection())
        QTimer::singleShot(kLookAgainMs, this, [this] {
            if (!F_StackingLookQueued)
                KeepActiveWindowOnTop();
        });
}

bool TDialogsOnTop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ChildAdded && type != QEvent::Show) || !watched->isWidgetType())
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    // A dialog gets its children (its buttons, its layout) while it is built, before its window
    // exists: the flag noted then is the one its window is made with. (setWindowFlags() would
    // reparent the dialog in the middle of its constructor.)
    if (type == QEvent::ChildAdded) {
        if (!dialog->testAttribute(Qt::WA_WState_Created))
            dialog->overrideWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
        return false;
    }
    // Shown: in the layer while the program is in front. One shown while another program is (a
    // box at the end of a long piece of work, the notification) is mapped with its flag, which
    // puts it above the viewer, and leaves the layer at once (once the toolkit has shown it).
    // Not so before Pivora has ever been the active program: it is starting (the splash, a box
    // about its folders or the file named on its command line), the user has just started it, and
    // a window manager may not have made it active yet, or refuse to while another program's
    // window is active (metacity): what it shows then stays in the layer, above the viewer.
    if (!F_Shown.contains(dialog))
        F_Shown.append(dialog);
    F_Shown.removeAll(nullptr);
    const bool x11 = XConnection() != nullptr;
    SetOnTop(*dialog, F_Active || x11);
    if (x11)
        NameOnTopLayer(*dialog);
    if (!F_Active && x11 && F_WasActive)
        QMetaObject::invokeMethod(
            this,
            [this, shown = QPointer<QDialog>(dialog)] {
                if (shown && shown->isVisible() && !F_Active)
                    AskLayer(*shown, false);
            },
            Qt::QueuedConnection);
    return false;
}

} // namespace pivora
