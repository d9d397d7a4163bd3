// Pivora's dialogs where the user last saw them, and as they were shown. A dialog kept between
// showings (the clipboard list, the properties, the distance converter) is centred over its window
// the first time; every later time the toolkit asks the window manager for the inside's old corner
// as the frame's, and the dialog opens a title bar lower each time. So each dialog's frame corner
// is kept when it is hidden and asked for again when it is shown.
//
// A dialog belongs to the window it was opened from: a window manager that minimises it on its own
// (a title-bar button, a pager's request) leaves a modal dialog out of sight with the main window
// frozen behind it. A dialog minimised while that window is not is shown again at once, where it
// was. The window manager gave the focus away when it minimised it (to another program under
// Pivora's window, or to none) and gives none back when it shows it again (KWin, metacity), so the
// dialog asks for the activation itself, unless the user has turned to another program since: the
// focus is then on a window that became active later than the minimise (as the server's clock
// tells, whatever Pivora was busy with meanwhile). Such a dialog comes back and hands the focus
// back to that program if it is given it all the same (see WindowStateChanged). A dialog that comes
// back late (Pivora was busy when the window manager minimised it) takes the focus back only from
// none or from Pivora's own windows: the program the window manager made active as it minimised
// the dialog may be the very one the user turned to meanwhile, with no trace the server shows.
//
// Nor does a dialog stay maximised or full-screen (a title-bar button, a double click, a pager): it
// asks the window manager back to its normal state, which gives it back its size and place. A few
// times within a few seconds at most: after that it leaves the state to the window manager until
// it is shown or activated again, and never takes turns with a pager that insists. Where the
// window manager then shows it elsewhere than it lay, it is put back.
#pragma once

#include "pivora/ui/applicationfilter.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QHash>
#include <QRect>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>

namespace pivora {

// How a maximised or full-screen state is asked off: at once, and at most AskTimes times within
// AskWithin; then not again until the window is shown or activated again.
struct TStateAskBound {
    static constexpr int AskTimes = 3;
    static constexpr std::uint32_t AskWithinMs = 5000;
};

// Watches the application's dialogs for as long as it lives.
class TDialogPlaces final : public TApplicationFilter, public QAbstractNativeEventFilter {
public:
    TDialogPlaces();
    ~TDialogPlaces() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // A dialog's window was shown or hidden, or its state changed (connected once per window).
    void WindowVisibleChanged(bool visible);
    void WindowStateChanged(Qt::WindowState state);
    void WindowActiveChanged();
    // The focus a dialog was given as it came back handed back to the program the user is in.
    void HandFocusBack(std::uint32_t id);
    // A minimised dialog shown again, where it still is.
    void ComeBack(QWindow *window);
    // The dialog minimised then (server time) may take the focus now: the X focus is on none or on
    // Pivora's, or where the window manager put it as it minimised the dialog.
    bool MayTakeFocusBack(std::uint32_t minimisedAt) const;
    // The dialog's frame where it lies now kept as its normal place, or put back there.
    void KeepNormalPlace(std::uint32_t id);

    // What is kept of a dialog's window while it is shown: when the window manager last minimised
    // it (server time; 0 for not since it came back), and when its maximised or full-screen state
    // was last asked off.
    struct TKept {
        std::uint32_t MinimisedAt = 0;
        std::array<std::uint32_t, TStateAskBound::AskTimes> AskedOff{};
        int Asks = 0; // since the window was last shown or activated
        // Where the frame lay, and the inside's size, while the dialog was last shown normal; put
        // back so once the state asked off is gone, where the window manager shows it elsewhere
        // (openbox) or keeps the maximised size (KWin).
        std::optional<QRect> NormalPlace;
        // Whether Pivora asked the dialog back after the window manager minimised it alone.
        bool AskedBack = false;
        // The window of the program the user is in where the dialog came back meanwhile; since when.
        std::uint32_t LeaveFocusTo = 0;
        QElapsedTimer LeaveFocusFor;
        static constexpr int PutBackTries = 3;
        int PutBack = 0; // tries left to put it back there
    };
    QHash<std::uint32_t, TKept> F_Kept;
    // The focus is left to the window the window manager names active, when not Pivora's: handed
    // back there for a while should the dialog be given it all the same.
    static void LeaveFocusToActive(xcb_connection_t *connection, TKept &kept);
    std::uint32_t F_ActiveWindowSince = 0; // server time the active window last changed
    std::array<std::uint32_t, 6> F_Atoms{};
};

} // namespace pivora
