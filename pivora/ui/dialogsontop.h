// Pivora's boxes and dialogs in the window manager's stay-on-top layer. The viewer Pivora starts is
// a stay-on-top tool window over the main window's top right corner: a box or dialog in the normal
// layer opens under it, partly or (at a small main window) wholly, and Pivora looks frozen behind
// a modal box nobody can see. One watcher on the application covers every dialog: the message
// boxes, the file, print and font dialogs Qt builds inside its own calls (the file dialog's replace
// question too) and Pivora's own windows. Each asks for the stay-on-top layer while it is built,
// before its window exists (a flag changed on a made window makes Qt make it again), and the
// window manager stacks it above the stay-on-top windows already open when it maps it. The main
// window and the report window are no dialogs and stay in the normal layer, under the viewer.
//
// Always, not only while a viewer runs: a viewer started by hand or by an earlier session, or
// Pivora's own print status window, covers a box just the same, and a box must never open where
// it cannot be seen. But only while Pivora is the active program: a user who turns to another
// program while a box is open (to look something up) finds that program's window above the box.
// The dialogs leave the layer then, and stack as other windows do; back in Pivora they enter it
// again, the chain of open modal dialogs outermost first, so the innermost lies on top.
//
// Some window managers stack a window that leaves the layer at the top of the normal one (xfwm4
// raises it with the windows it belongs to, IceWM puts it first in its new layer), above the
// program the user has just activated, whose window then lies under Pivora's: the user types into
// a window they cannot see. So while a dialog is shown and another program is active, the window
// manager's stacking is looked at whenever it changes, and the active window, if it lies under
// one of Pivora's windows, is asked to be stacked above Pivora's top-most window, as the window
// manager stacks a window it activates. A few times after each change of the active program at
// most, so that Pivora never takes turns with a window manager that keeps its own order.
#pragma once

#include "pivora/ui/applicationfilter.h"

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace pivora {

// Watches the application's windows for as long as it lives.
class TDialogsOnTop final : public TApplicationFilter, public QAbstractNativeEventFilter {
public:
    TDialogsOnTop();
    ~TDialogsOnTop() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // The application became active or stopped being so (connected to the application's signal).
    void ApplicationStateChanged(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Pivora is the active program, or another one is: the dialogs enter the layer or leave it.
    // Told by the toolkit, and on X11 by the window manager's active window too: after dialogs
    // opened and closed in quick turns the toolkit can be left taking Pivora for active with no
    // window of its own focused, and would then never tell that another program became active.
    void SetActive(bool active);
    void FollowActiveWindow();
    // The active window lies above every window of Pivora's, while another program is active and
    // a dialog is shown (see above).
    void KeepActiveWindowOnTop();

    bool F_Active = false;
    bool F_WasActive = false; // Pivora has been the active program since the watcher began
    QList<QPointer<QDialog>> F_Shown; // the dialogs that have been shown
    // Since another program became active: how often its window has been asked above Pivora's,
    // the stacking seen at the last ask, and whether a look at the stacking is queued.
    int F_StackedAbove = 0;
    std::vector<std::uint32_t> F_StackingAsked;
    bool F_StackingLookQueued = false;
    quint32 F_ClientListStacking = 0; // the atoms of the root's properties that tell of it
    quint32 F_ActiveWindow = 0;
};

} // namespace pivora
