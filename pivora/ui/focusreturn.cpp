#include "pivora/ui/focusreturn.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>

namespace pivora {

QWindow *OpenedFrom(const QWindow &window)
{
    for (QWindow *from = window.transientParent(); from; from = from->transientParent())
        if (from->isVisible())
            return from;
    return nullptr;
}

bool TFocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    // The window handle exists once a dialog is shown, and a dialog's window is made again when its
    // flags change: it is looked at on every showing.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    const auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    if (QWindow *window = dialog->windowHandle())
        connect(window, &QWindow::visibleChanged, this, &TFocusReturn::WindowVisibleChanged, Qt::UniqueConnection);
    return false;
}

void TFocusReturn::WindowVisibleChanged(bool visible)
{
    // Told as the window is hidden, before the window system is asked to unmap it: the activation
    // asked now reaches the window manager first.
    const auto *window = qobject_cast<QWindow *>(sender());
    if (visible || !window || QGuiApplication::focusWindow() != window ||
        QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    if (QWindow *from = OpenedFrom(*window))
        from->requestActivate();
}

} // namespace pivora
