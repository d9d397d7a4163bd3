// The frames of the viewer's windows: none of them can be minimised or maximised. The window flags
// ask for that in _MOTIF_WM_HINTS, but some window managers (openbox) take from that hint only
// whether a window is decorated at all and whether it can be moved and sized: they give every
// utility window and dialog a minimise and (when sizeable) a maximise button. Minimising a dialog,
// transient for the main window, hides the main window with it, and the main window, a tool window
// with no taskbar entry, is then hard to bring back; maximised, the main window, which stays on
// top, covers every other program. Those window managers leave both out for a toolbar, whatever
// else they allow it, so on X11 each window names that kind first in _NET_WM_WINDOW_TYPE, with its
// own kind (utility, dialog) after it for a window manager that knows no toolbars; the window
// manager then also refuses to minimise or maximise it when a program asks (and with it the main
// window). As such a window manager draws no title bar without a close button, a window that has no
// title-bar buttons gets a bare border.
#pragma once

class QWidget;

namespace lumetra {

enum class TFrameKind {
    // A sizeable tool window that stays on top: title bar with a close button, sizing frame.
    ToolWindow,
    // A dialog: title bar with a close button.
    Dialog,
    // A dialog with no title-bar buttons: a border only (it is closed by its own keys).
    BorderOnly,
};

// Gives the window's frame the kind each time the window is shown, before the window manager
// takes the window on (it reads the kind only then). Only on X11; elsewhere the window flags
// alone ask for the frame.
void KeepFrameKind(QWidget &window, TFrameKind kind);

} // namespace lumetra
