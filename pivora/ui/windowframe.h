// How far a shown window's frame reaches beyond its inside.
#pragma once

#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace pivora {

// The frame as the window system reports it now; none before a window manager has framed the
// window. (The widget's own frame geometry follows only once the window has been moved or resized.)
inline QMargins FrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && window.isVisible() ? handle->frameMargins() : QMargins();
}

} // namespace pivora
