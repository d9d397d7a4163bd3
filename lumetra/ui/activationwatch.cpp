#include "lumetra/ui/activationwatch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace lumetra {

void TActivationTracker::FocusOut(TFocusMode mode)
{
    // Grab: a grab took the keyboard and the focus comes back when it ends. Normal and
    // WhileGrabbed: another window took the focus. Ungrab: the window held a grab itself and the
    // focus goes back to the other window that had it.
    F_LeftToGrab = mode == TFocusMode::Grab;
}

TActivationFilter::TActivationFilter(QWidget *window) : F_Window(window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        F_Installed = true;
    }
}

TActivationFilter::~TActivationFilter()
{
    if (F_Installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TActivationFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !F_Window)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_OUT)
        return false;
    const auto *focus = static_cast<const xcb_focus_out_event_t *>(message);
    // The focus moving to a window inside this one, or only following the pointer, leaves the
    // window active.
    if (focus->event != F_Window->internalWinId() || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR ||
        focus->detail == XCB_NOTIFY_DETAIL_POINTER)
        return false;
    switch (focus->mode) {
    case XCB_NOTIFY_MODE_NORMAL: F_Tracker.FocusOut(TFocusMode::Normal); break;
    case XCB_NOTIFY_MODE_GRAB: F_Tracker.FocusOut(TFocusMode::Grab); break;
    case XCB_NOTIFY_MODE_UNGRAB: F_Tracker.FocusOut(TFocusMode::Ungrab); break;
    case XCB_NOTIFY_MODE_WHILE_GRABBED: F_Tracker.FocusOut(TFocusMode::WhileGrabbed); break;
    default: break;
    }
    return false;
}

} // namespace lumetra
