#include "pivora/ui/dialogsontop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <vector>

namespace pivora {

namespace {

// The open modal dialog comes to the top of the stay-on-top layer, above any other stay-on-top
// window (the viewer), with the dialogs it was opened from: the window manager gives a dialog the
// layer of the window it is transient for where that layer is higher than its own, and a window
// goes to the top of its layer when it enters it. So each dialog of the chain, from the outermost
// (transient for the main window) in, leaves the layer; then each enters it again, the outermost
// first, and the window manager lays each one above the one it was opened from.
void BringModalDialogForward(const QWindow *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    QWindow *handle = modal && modal->isVisible() ? modal->windowHandle() : nullptr;
    if (handle == nullptr || (window != nullptr && window != handle))
        return;
    std::vector<QWindow *> chain; // innermost first
    for (QWindow *w = handle; w && w->isVisible() && w->flags().testFlag(Qt::WindowStaysOnTopHint);
         w = w->transientParent())
        chain.push_back(w);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->setFlags((*it)->flags() & ~Qt::WindowStaysOnTopHint);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->setFlags((*it)->flags() | Qt::WindowStaysOnTopHint);
}

// The dialog asks for the stay-on-top layer, or leaves it. A window made and not mapped yet takes
// the flag when it is mapped (Qt makes its window-system window again before mapping it); a
// window shown changes its layer at once.
void SetOnTop(QWidget &dialog, bool onTop)
{
    const auto with = [onTop](Qt::WindowFlags flags) {
        return onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    };
    dialog.overrideWindowFlags(with(dialog.windowFlags()));
    QWindow *window = dialog.testAttribute(Qt::WA_WState_Created) ? dialog.windowHandle() : nullptr;
    if (window && window->flags() != with(window->flags()))
        window->setFlags(with(window->flags()));
}

} // namespace

TDialogsOnTop::TDialogsOnTop()
{
    // A click on another stay-on-top window (the viewer) puts it over an open modal dialog, and the
    // window manager does not raise the dialog again when the user comes back: it raises the
    // dialog's owner instead, and with it only the owner's transients in the owner's (normal)
    // layer. So the dialog comes forward whenever the focus comes back to it. On X11 the focus
    // is read from the X server's own events: the toolkit reports a window losing the focus only
    // after a while, and a click back within it would report nothing.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusWindowChanged, this, [](QWindow *window) {
            if (window != nullptr)
                BringModalDialogForward(window);
        });
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            app->installNativeEventFilter(this);
        F_Active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this, &TDialogsOnTop::ApplicationStateChanged);
    }
}

TDialogsOnTop::~TDialogsOnTop()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TDialogsOnTop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->windowHandle() && focus->event == modal->windowHandle()->winId())
        // Not while the toolkit handles the X event: once it has.
        QMetaObject::invokeMethod(this, [] { BringModalDialogForward(nullptr); }, Qt::QueuedConnection);
    return false;
}

void TDialogsOnTop::ApplicationStateChanged(Qt::ApplicationState state)
{
    F_Active = state == Qt::ApplicationActive;
    for (const QPointer<QDialog> &dialog : F_Companions)
        if (dialog && dialog->isVisible() && dialog->windowModality() == Qt::NonModal)
            SetOnTop(*dialog, F_Active);
}

bool TDialogsOnTop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ChildAdded && type != QEvent::Show) || !watched->isWidgetType())
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    // A dialog gets its children (its buttons, its layout) while it is built, before its window
    // exists: the flag noted then is the one its window is made with. (setWindowFlags() would
    // reparent the dialog in the middle of its constructor.)
    if (type == QEvent::ChildAdded) {
        if (!dialog->testAttribute(Qt::WA_WState_Created))
            dialog->overrideWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
        return false;
    }
    // Shown: a modal one in the layer; one that is not (it may stay open while the user turns to
    // other programs) only while the program is in front.
    const bool modal = dialog->windowModality() != Qt::NonModal;
    if (!modal && !F_Companions.contains(dialog))
        F_Companions.append(dialog);
    F_Companions.removeAll(nullptr);
    SetOnTop(*dialog, modal || F_Active);
    return false;
}

} // namespace pivora
