#include "pivora/ui/dialogsontop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace pivora {

TDialogsOnTop::TDialogsOnTop()
{
    // A click on another stay-on-top window (the viewer) puts it over an open modal dialog, and the
    // window manager does not raise the dialog again when the user comes back: it raises the
    // dialog's owner instead, and with it only the owner's transients in the owner's (normal)
    // layer. When the focus comes back to the modal dialog, it leaves the stay-on-top layer and
    // enters it again, which puts it at the top of that layer.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusWindowChanged, this, [](QWindow *window) {
            const QWidget *modal = QApplication::activeModalWidget();
            if (window == nullptr || modal == nullptr || !modal->isVisible() || modal->windowHandle() != window ||
                !window->flags().testFlag(Qt::WindowStaysOnTopHint))
                return;
            const Qt::WindowFlags flags = window->flags();
            window->setFlags(flags & ~Qt::WindowStaysOnTopHint);
            window->setFlags(flags);
        });
}

bool TDialogsOnTop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ChildAdded && type != QEvent::Show) || !watched->isWidgetType())
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return false;
    // A dialog gets its children (its buttons, its layout) while it is built, before its window
    // exists: the flag noted then is the one its window is made with. (setWindowFlags() would
    // reparent the dialog in the middle of its constructor.)
    const bool made = dialog->testAttribute(Qt::WA_WState_Created);
    if (made && type != QEvent::Show)
        return false;
    dialog->overrideWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    // Flags set anew after the last child: the window exists but is not mapped yet, and takes the
    // flag now (Qt makes its window-system window again before mapping it).
    if (QWindow *window = made ? dialog->windowHandle() : nullptr)
        window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
    return false;
}

} // namespace pivora
