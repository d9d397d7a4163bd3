// The frames of the viewer's windows. None of them may be minimised (a dialog minimised with its
// main window, a tool window with no taskbar entry, is hard to bring back) or maximised (the main
// window stays on top and would cover every other program).
//
// Window managers read the hints for that differently, so no one set of hints serves them all:
// - Most (metacity, xfwm4, KWin) take from the Motif hints, which the window flags set, whether a
//   window offers minimising, maximising, closing and sizing, and draw a title bar without buttons
//   where the flags ask for one. Their window-type rules take the first type they know in
//   _NET_WM_WINDOW_TYPE; a toolbar gets no frame (metacity) or no close button (KWin).
// - openbox takes from the Motif hints only moving, sizing and whether to decorate at all, gives
//   every utility window and dialog a minimise and (when sizeable) a maximise button, and leaves
//   both out only for a toolbar. Under openbox alone each window names that kind first, with its
//   own kind (utility, dialog) after it; openbox then also refuses to minimise or maximise it when
//   another program asks. As openbox draws no title bar without a close button, a window with no
//   title-bar buttons has a bare border there.
// And every one of them still minimises a window when another program (a pager, a taskbar) asks,
// or offers minimising anyway (KWin: a tool window whose main window is hidden, as the toolkit's
// leader window is). So a window that is minimised all the same is shown again at once, where it
// was (KWin puts a window it maps again a title bar's height lower); and one that is maximised or
// made full-screen all the same (KWin offers maximising to every sizeable window, xfwm4 and IceWM
// take a pager's full-screen request) is asked back to its normal state at once, which gives it
// back the size and place it had; it is not drawn at the state's size meanwhile. A pager may ask for the state again each time it goes: after a
// few such undone states within a few seconds the window leaves the state to the window manager
// until it is next shown or activated.
//
// A minimise takes the keys from the window, and the window manager hands them to a window of its
// choosing (another program's, or none); shown again, the window gets no activation of its own
// under metacity or KWin. So a window that had the keys when it was minimised asks for them back
// when it is shown again, unless the user may have turned to another program meanwhile (see
// TFrameKeeper). And a dialog that closes while it has the keys first asks the window manager to
// activate the window it was opened from: xfwm4 hands them to the top window of the dialog's own
// layer, another program's, not to the main window that stays on top.
//
// Where a window lies: the toolkit takes the window manager's word (a synthetic ConfigureNotify)
// for the window's place, and IceWM's word is off by its title bar for a window placed by its
// client area (static gravity, as the toolkit places a window it has made): the window would be
// shown again lower each time. The place is read from the X server instead.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace lumetra {

enum class TFrameKind {
    // A sizeable tool window that stays on top: title bar with a close button, sizing frame.
    ToolWindow,
    // A dialog: title bar with a close button.
    Dialog,
    // A dialog with no title-bar buttons (it is closed by its own keys): a title bar alone, or a
    // bare border where the window manager draws no title bar without a close button.
    NoButtons,
};

// The frame's kind given to the window each time it is shown, before the window manager takes the
// window on (it reads the kind only then), and the window shown again whenever it is minimised.
// The hints are written only on X11; elsewhere the window flags alone ask for the frame.
void KeepFrame(QWidget &window, TFrameKind kind);

// Where a window's frame is to lie: its top left corner, given the frame's size (the window's
// size with the window manager's frame around it).
using TFramePlace = std::function<QPoint(const QSize &frame)>;

// The placement of every window of the viewer: its frame's top left corner put where Place says.
// The frame's widths are the window manager's own (_NET_FRAME_EXTENTS) from when it last framed
// the window; before it ever did they are not known, and the window is placed once more with them
// when the window manager has framed it, if its frame then lies elsewhere. Without a window kept
// by KeepFrame, or off X11, the toolkit's frame is taken as it is.
void PlaceFrame(QWidget &window, const TFramePlace &place);
void PlaceFrame(QWidget &window, const QPoint &corner);
// The window's frame on the screen as the X server has it: the client area where the server has
// it, in the frame's widths as the window manager last gave them (the toolkit's own idea of the
// widths can lag behind). The toolkit's frame geometry without a window kept by KeepFrame, or off X11.
QRect FrameGeometry(const QWidget &window);
// The window is where it was placed: the window manager has framed it and no placement waits for
// the frame's widths. Always so without a window kept by KeepFrame, or off X11.
bool FramePlaced(const QWidget &window);
// The frame's corner that centres the frame on Area.
TFramePlace CentredOn(const QRect &area);

// The name the running window manager gives itself ("Openbox", "Metacity", "Xfwm4", "KWin"), as
// EWMH publishes it; empty when none runs or the display is no X11 display.
QString WindowManagerName();

} // namespace lumetra
