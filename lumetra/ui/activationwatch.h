// Which activations of the viewer's window are real ones: the window becoming the active window
// after another window was. A window manager's move or resize, and any other keyboard grab (a combo
// box's popup), takes the keyboard focus from the window and gives it back without another window
// becoming active; the toolkit still reports the return as an activation when the grab lasted
// a while. The plain tracker decides from the X focus events' modes; the filter feeds it the
// events of one X window. Without those events (another platform) every activation counts.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace lumetra {

// The X focus events' modes (FocusIn/FocusOut "mode": Normal, Grab, Ungrab, WhileGrabbed).
enum class TFocusMode { Normal, Grab, Ungrab, WhileGrabbed };

class TActivationTracker {
public:
    // The window lost the keyboard focus: to another window (Normal, WhileGrabbed) or to a grab.
    void FocusOut(TFocusMode mode);
    // An activation was reported: whether it is a real one (the last time the focus left, it went
    // to another window; a window that never lost it is activated for the first time).
    bool Activated() const { return !F_LeftToGrab; }

private:
    bool F_LeftToGrab = false;
};

// Feeds the tracker the focus events of Window's X window, read from the xcb event stream (while
// it is installed on the application; it installs and removes itself).
class TActivationFilter final : public QAbstractNativeEventFilter {
public:
    explicit TActivationFilter(QWidget *window);
    ~TActivationFilter() override;
    TActivationFilter(const TActivationFilter &) = delete;
    TActivationFilter &operator=(const TActivationFilter &) = delete;

    bool Activated() const { return F_Tracker.Activated(); }
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> F_Window;
    TActivationTracker F_Tracker;
    bool F_Installed = false;
};

} // namespace lumetra
