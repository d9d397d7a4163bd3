/*
 * Swallows user input addressed to one window while a TInputBlock exists, as an application-wide
 * event filter. IsUserInput picks the event types that count as input. Owns decides whether the
 * receiver belongs to the window.
 */
#include "pivora/ui/inputblock.h"

#include <QEvent>
#include <QWindow>

namespace pivora {

namespace {

// Only these types are refused. Paint, timer, resize, focus and every other type pass unchanged.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

// A QWindow is not a QObject child of its widget, so it is matched against the widget's handle.
// Any other object counts when the window is among its QObject ancestors, which includes a dialog
// whose parent is the window.
bool TInputBlock::Owns(const QObject *object) const
{
    // Widgets, actions and shortcuts hang below the window; its native window stands beside it.
    if (const auto *handle = qobject_cast<const QWindow *>(object))
        return handle == F_Window->windowHandle();
    for (; object; object = object->parent())
        if (object == F_Window)
            return true;
    return false;
}

// F_Window is a QPointer. Once the window is destroyed it reads null, and nothing more is
// filtered.
bool TInputBlock::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowed, not accepted: a drag that enters is refused.
    return F_Window && IsUserInput(event->type()) && Owns(watched);
}

} // namespace pivora
