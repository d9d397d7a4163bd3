#include "pivora/ui/focusreturn.h"

#include "pivora/ui/x11.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace pivora {

TFocusReturn::TFocusReturn()
{
    xcb_connection_t *connection = XConnection();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !connection)
        return;
    F_Protocols = Atom(connection, "WM_PROTOCOLS");
    F_TakeFocus = Atom(connection, "WM_TAKE_FOCUS");
    app->installNativeEventFilter(this);
}

TFocusReturn::~TFocusReturn()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TFocusReturn::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const int type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE)
        return LateTakeFocus(*reinterpret_cast<const xcb_client_message_event_t *>(event));
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
        return false;
    // A focus-out event has the focus-in event's fields.
    auto *focus = reinterpret_cast<xcb_focus_in_event_t *>(event);
    const QWindow *modal = QGuiApplication::modalWindow();
    xcb_connection_t *connection = XConnection();
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || !modal || !modal->handle() || !connection ||
        focus->event == modal->winId() || XFocusIsOurs())
        return false;
    // The focus has gone on to another program since. A window it reached on the way is not
    // activated (nor its dialog, in its place); one it left is told to the toolkit as the modal
    // dialog's window losing it: the application is no longer the active one, and nothing asks
    // for the dialog's activation.
    if (type == XCB_FOCUS_IN)
        return true;
    focus->event = static_cast<xcb_window_t>(modal->winId());
    return false;
}

bool TFocusReturn::LateTakeFocus(const xcb_client_message_event_t &message)
{
    // The window manager's message that a window of Pivora's takes the focus (WM_TAKE_FOCUS). The
    // toolkit answers it by setting the X focus with the newest time it has seen, not the
    // message's: seen late (Pivora busy while the user turned to another program), the answer
    // takes that program's focus away. A message that finds the focus on another program's window
    // is left unanswered; the window manager has moved on.
    xcb_connection_t *connection = XConnection();
    if (!connection || message.format != 32 || message.type != F_Protocols || message.data.data32[0] != F_TakeFocus)
        return false;
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT && !IsOurWindow(focus);
}

QWindow *OpenedFrom(const QWindow &window)
{
    for (QWindow *from = window.transientParent(); from; from = from->transientParent())
        if (from->isVisible())
            return from;
    return nullptr;
}

bool TFocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    // The window handle exists once a dialog is shown, and a dialog's window is made again when its
    // flags change: it is looked at on every showing.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    const auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    if (QWindow *window = dialog->windowHandle())
        connect(window, &QWindow::visibleChanged, this, &TFocusReturn::WindowVisibleChanged, Qt::UniqueConnection);
    return false;
}

void TFocusReturn::WindowVisibleChanged(bool visible)
{
    // Told as the window is hidden, before the window system is asked to unmap it: the activation
    // asked now reaches the window manager first. Only while the X server has the focus on one of
    // Pivora's windows: the toolkit's idea of the focus is stale after a busy moment, in which the
    // user may have turned to another program.
    const auto *window = qobject_cast<QWindow *>(sender());
    if (visible || !window || QGuiApplication::focusWindow() != window ||
        QGuiApplication::applicationState() != Qt::ApplicationActive || (XConnection() && !XFocusIsOurs()))
        return;
    if (QWindow *from = OpenedFrom(*window))
        from->requestActivate();
}

} // namespace pivora
