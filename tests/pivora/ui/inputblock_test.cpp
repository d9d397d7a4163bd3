// Input refused to a busy window without disabling it.
#include "pivora/ui/inputblock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Counts the input events that reach a widget (an object filter runs after the application's).
class TInputCounter final : public QObject {
public:
    // Installs itself as a filter on the target, so every event sent to the target passes through
    // eventFilter first.
    explicit TInputCounter(QObject *target) { target->installEventFilter(this); }
    int Inputs = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const auto t = event->type();
        if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::Shortcut)
            ++Inputs;
        // Returning false lets each event go on to the target, so counting never changes what the
        // target receives.
        return false;
    }
};

void SendKey(QWidget *to)
{
    // The key carries the text "a", so a press that gets through types into a QLineEdit and the
    // test can check the edit's text as well as the count.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(to, &key);
}

void SendClick(QWidget *to)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), to->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
}

TEST(InputBlock, SwallowsInputToTheWindowOnlyWhileItLivesAndKeepsItEnabled)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *action = new QAction(&window);
    QWidget other;
    auto *otherEdit = new QLineEdit(&other);
    TInputCounter inEdit(edit), inAction(action), inOther(otherEdit);
    {
        const pivora::TInputBlock block(&window);
        SendKey(edit);
        SendClick(edit);
        // Sent straight to the action, so it shows that shortcuts are stopped too, not just keys
        // and clicks.
        QShortcutEvent shortcut(QKeySequence(Qt::CTRL | Qt::Key_U), 0);
        QApplication::sendEvent(action, &shortcut);
        EXPECT_EQ(inEdit.Inputs, 0);
        EXPECT_EQ(inAction.Inputs, 0);
        EXPECT_TRUE(edit->text().isEmpty());
        // The block refuses input but leaves the window enabled.
        EXPECT_TRUE(window.isEnabled());
        // Another window is not blocked.
        SendKey(otherEdit);
        EXPECT_EQ(inOther.Inputs, 1);
    }
    SendKey(edit);
    SendClick(edit);
    // With the block gone, both the key and the click reach the edit: 0 + 2 = 2.
    EXPECT_EQ(inEdit.Inputs, 2);
    EXPECT_EQ(edit->text(), "a");
}

} // namespace
