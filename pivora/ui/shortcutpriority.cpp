#include "pivora/ui/shortcutpriority.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace pivora {

TShortcutPriority::TShortcutPriority(QWidget *window) : QObject(window), F_Window(window)
{
    qApp->installEventFilter(this);
}

TShortcutPriority::~TShortcutPriority()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TShortcutPriority::IsWindowShortcut(const QKeyEvent &key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const QList<QAction *> actions = F_Window->findChildren<QAction *>(Qt::FindDirectChildrenOnly);
    return std::any_of(actions.begin(), actions.end(),
                       [&](const QAction *a) { return a->isEnabled() && a->shortcuts().contains(pressed); });
}

bool TShortcutPriority::eventFilter(QObject *watched, QEvent *event)
{
    // A field that accepts ShortcutOverride keeps the key from the shortcut map; swallowing the
    // event unaccepted leaves the key to the window's shortcut.
    if (event->type() != QEvent::ShortcutOverride || !F_Window || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != F_Window)
        return false;
    if (!IsWindowShortcut(*static_cast<QKeyEvent *>(event)))
        return false;
    event->ignore();
    return true;
}

} // namespace pivora
