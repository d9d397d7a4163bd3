// Gives a window's menu shortcuts priority over the key bindings of its fields. A focused line
// edit, spin box, text box or grid cell editor claims keys such as Ctrl+A (select all) and Ctrl+U
// (delete to the start of the line) before any shortcut is looked at; this filter declines that
// claim for every key sequence an enabled action of the window carries, so the command runs.
#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace pivora {

class TShortcutPriority final : public QObject {
public:
    // Watches the application's events on behalf of window's own actions (its direct children).
    explicit TShortcutPriority(QWidget *window);
    ~TShortcutPriority() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IsWindowShortcut(const QKeyEvent &key) const;

    QPointer<QWidget> F_Window;
};

} // namespace pivora
