#include "pivora/ui/dialogsontop.h"

#include "pivora/ui/x11.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pivora {

namespace {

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
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    if (!screen || state == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = state;
    message.data.data32[0] = above ? 1 : 0; // add or remove
    message.data.data32[1] = Atom(connection, "_NET_WM_STATE_ABOVE");
    message.data.data32[2] = Atom(connection, "_NET_WM_STATE_STAYS_ON_TOP");
    message.data.data32[3] = 2; // on the user's behalf
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// The open modal dialog comes to the top of the stay-on-top layer, above any other stay-on-top
// window (the viewer), with the dialogs it was opened from: the window manager gives a dialog the
// layer of the window it is transient for where that layer is higher than its own, and a window
// goes to the top of its layer when it enters it. So each dialog of the chain, from the outermost
// (transient for the main window) in, leaves the layer; then each enters it again, the outermost
// first, and the window manager lays each one above the one it was opened from.
void BringModalDialogForward(const QWindow *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !modal->windowHandle() ||
        (window != nullptr && window != modal->windowHandle()))
        return;
    std::vector<QWidget *> chain; // innermost first
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWindow *w = modal->windowHandle(); w && w->isVisible(); w = w->transientParent()) {
        const auto dialog = std::find_if(windows.begin(), windows.end(), [w](const QWidget *window) {
            return window->windowHandle() == w && qobject_cast<const QDialog *>(window);
        });
        if (dialog == windows.end())
            break; // the main window
        chain.push_back(*dialog);
    }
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
        connect(app, &QGuiApplication::focusWindowChanged, this, [](QWindow *window) {
            if (window != nullptr)
                BringModalDialogForward(window);
        });
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            app->installNativeEventFilter(this);
        F_Active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        F_WasActive = F_Active;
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
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->windowHandle() && focus->event == modal->windowHandle()->winId())
        // Not while the toolkit handles the X event: once it has.
        QMetaObject::invokeMethod(this, [] { BringModalDialogForward(nullptr); }, Qt::QueuedConnection);
    return false;
}

void TDialogsOnTop::ApplicationStateChanged(Qt::ApplicationState state)
{
    // Every dialog shown is in the layer only while Pivora is the active program. Coming back, the
    // dialogs shown without being modal enter it first, then the chain of modal ones, which so
    // lies on top. One shown before Pivora was ever active is in the layer already, and may lie
    // under the viewer all the same: the window manager that activates the main window raises
    // the windows that belong to it with it, just above it (xfwm4). It leaves the layer and enters
    // it again, to the layer's top.
    F_Active = state == Qt::ApplicationActive;
    F_WasActive = F_WasActive || F_Active;
    F_Shown.removeAll(nullptr);
    for (const QPointer<QDialog> &dialog : F_Shown)
        if (dialog->isVisible() && (!F_Active || dialog->windowModality() == Qt::NonModal)) {
            if (F_Active)
                AskLayer(*dialog, false);
            AskLayer(*dialog, F_Active);
        }
    if (F_Active)
        BringModalDialogForward(nullptr);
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
