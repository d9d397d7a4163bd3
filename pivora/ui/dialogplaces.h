// Pivora's dialogs where the user last saw them. A dialog kept between showings (the clipboard
// list, the properties, the distance converter) is centred over its window the first time; every
// later time the toolkit asks the window manager for the inside's old corner as the frame's, and
// the dialog opens a title bar lower each time. So each dialog's frame corner is kept when it is
// hidden and asked for again when it is shown.
//
// A dialog belongs to the window it was opened from: a window manager that minimises it on its own
// (a title-bar button, a pager's request) leaves a modal dialog out of sight with the main window
// frozen behind it. A dialog minimised while that window is not is shown again at once, where it
// was.
#pragma once

#include "pivora/ui/applicationfilter.h"

namespace pivora {

// Watches the application's dialogs for as long as it lives.
class TDialogPlaces final : public TApplicationFilter {
public:
    TDialogPlaces() = default;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A dialog's window was shown or hidden, or its state changed (connected once per window).
    void WindowVisibleChanged(bool visible);
    void WindowStateChanged(Qt::WindowState state);
};

} // namespace pivora
