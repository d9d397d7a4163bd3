// Refusing the user's input to a window while it works, without disabling it: disabling and
// enabling a window repaints every widget in it twice, which costs more than the work itself.
#pragma once

#include "pivora/ui/applicationfilter.h"

#include <QPointer>
#include <QWidget>

namespace pivora {

// For as long as it lives, keys, mouse buttons and wheel, touch and tablet input, shortcuts,
// context menus and drops addressed to the window or anything it owns are swallowed. Other
// windows and every non-input event (paint, timers, layout) go on as usual.
class TInputBlock final : public TApplicationFilter {
public:
    explicit TInputBlock(QWidget *window) : F_Window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Owns(const QObject *object) const;

    QPointer<QWidget> F_Window;
};

} // namespace pivora
