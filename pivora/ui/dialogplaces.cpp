#include "pivora/ui/dialogplaces.h"

#include "pivora/ui/focusreturn.h"
#include "pivora/ui/x11.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace pivora {

namespace {

// The frame's corner when the dialog was last hidden, kept on its window.
constexpr const char *kFrameCorner = "pivoraFrameCorner";

QWidget *WidgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

} // namespace

bool TDialogPlaces::eventFilter(QObject *watched, QEvent *event)
{
    // Shown by the program (a window restored from a minimise is shown spontaneously, where the
    // window manager keeps it).
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    QWindow *window = dialog && dialog->isWindow() ? dialog->windowHandle() : nullptr;
    if (!window)
        return false;
    connect(window, &QWindow::visibleChanged, this, &TDialogPlaces::WindowVisibleChanged, Qt::UniqueConnection);
    connect(window, &QWindow::windowStateChanged, this, &TDialogPlaces::WindowStateChanged, Qt::UniqueConnection);
    // The show event comes before the window is mapped: the frame is asked for where it was, as the
    // widget's corner (the toolkit's frame for a hidden window may be none) and the window's.
    if (const QVariant corner = window->property(kFrameCorner); corner.isValid() && !window->isExposed()) {
        dialog->move(corner.toPoint());
        window->setFramePosition(corner.toPoint());
    }
    return false;
}

void TDialogPlaces::WindowVisibleChanged(bool visible)
{
    // Told before the window is unmapped: its frame is where the X server has it.
    auto *window = qobject_cast<QWindow *>(sender());
    if (visible || !window)
        return;
    if (const std::optional<QPoint> corner = XFrameCorner(window->winId()))
        window->setProperty(kFrameCorner, *corner);
}

void TDialogPlaces::WindowStateChanged(Qt::WindowState state)
{
    auto *window = qobject_cast<QWindow *>(sender());
    if (state != Qt::WindowMinimized || !window)
        return;
    const QWindow *from = OpenedFrom(*window);
    if (!from || (from->windowStates() & Qt::WindowMinimized))
        return; // minimised with the window it belongs to
    // Not while the toolkit handles the window system's news of the minimise.
    QMetaObject::invokeMethod(
        this,
        [shown = QPointer<QWindow>(window)] {
            QWidget *dialog = shown ? WidgetOf(shown) : nullptr;
            if (dialog && dialog->isVisible() && dialog->isMinimized())
                dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        },
        Qt::QueuedConnection);
}

} // namespace pivora
