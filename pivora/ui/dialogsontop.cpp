#include "pivora/ui/dialogsontop.h"

#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace pivora {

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
