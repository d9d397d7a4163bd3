// The focus back where a closed dialog was opened from. When a window with the focus goes away, the
// window manager gives the focus to a window of its choosing, and some (openbox, KWin) now and then
// choose another program's window, above all when a box and the dialog it was opened from close
// together (Save over a file: the replace question, then the file dialog): the user's next keys go
// to that program, or the viewer is activated and reloads. So a Pivora dialog that closes while it
// has the focus first asks the window manager to activate the window it was opened from (a
// dialog's parent, the main window), before its own window goes; the window manager then has the
// focus where it belongs when it sees the dialog go, and no choice to make. It asks only while the
// X server has the focus on one of Pivora's windows: a dialog that Pivora closes after a busy
// moment, in which the user turned to another program, leaves the focus where the user put it.
//
// Nor does Pivora call the focus back from another program. The toolkit passes the focus a window
// blocked by a modal dialog gets or loses on to the dialog, by asking the window manager to
// activate it. Seen late (Pivora busy while the user clicked its main window, then another
// program), such a focus change would take the other program's focus away: one that finds the
// focus already outside Pivora is taken as the application losing it, and no more.
#pragma once

#include "pivora/ui/applicationfilter.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

namespace pivora {

// Watches the application's dialogs for as long as it lives.
class TFocusReturn final : public TApplicationFilter, public QAbstractNativeEventFilter {
public:
    TFocusReturn();
    ~TFocusReturn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // A dialog's window was shown or hidden (connected once per window).
    void WindowVisibleChanged(bool visible);
    // The window manager's message that a window takes the focus, come after the user turned to
    // another program: left unanswered (true).
    bool LateTakeFocus(const xcb_client_message_event_t &message);
    quint32 F_Protocols = 0;
    quint32 F_TakeFocus = 0;
};

// The window a dialog's window was opened from that is still shown: its transient parent, or that
// one's, and so on; null when none is shown.
QWindow *OpenedFrom(const QWindow &window);

} // namespace pivora
