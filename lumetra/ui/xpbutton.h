// A flat push button with a gradient face: the keys of the on-screen keyboard. The caption hides
// its first "&" and underlines the character after it.
#pragma once

#include <QAbstractButton>

#include <functional>

class QShortcut;

namespace lumetra {

class TxpButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TxpButton(QWidget *parent = nullptr);

    QString Caption() const { return F_Caption; }
    void SetCaption(const QString &caption);
    // The caption as shown: without its first "&"; UnderlinedIndex is the shown character after
    // that "&" (-1 when there is none).
    QString DisplayedText() const;
    int UnderlinedIndex() const;

    // Escape clicks a Cancel button, Enter a Default button, wherever the focus is in the window.
    bool Cancel() const { return F_Cancel; }
    void SetCancel(bool on);
    bool Default() const { return F_Default; }
    void SetDefault(bool on);
    // A click sets the owning dialog's result to this value (0: no result).
    int ModalResult() const { return F_ModalResult; }
    void SetModalResult(int result) { F_ModalResult = result; }

    bool Hot() const { return F_Hot; }
    bool Pressed() const { return F_Pressed; }

    // A click as the user makes it: clicked (the caller's handlers), then, with a ModalResult,
    // the owning dialog's result. The mouse, Enter and Space, the accelerator and the Cancel and
    // Default keys click so; QAbstractButton::click() from code fires clicked only.
    void DoClick();

    // The focus came to the button or left it.
    std::function<void(TxpButton *sender)> OnEnter;
    std::function<void(TxpButton *sender)> OnExit;
    // A key went down or up on the button, before the button itself acts on it; a handler that
    // sets key to 0 keeps the button from acting on it.
    std::function<void(TxpButton *sender, int &key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(TxpButton *sender, int &key, Qt::KeyboardModifiers modifiers)> OnKeyUp;

    QSize sizeHint() const override { return {75, 25}; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetPressed(bool on);
    void UpdateShortcut(QShortcut *&shortcut, bool on, Qt::Key key);

    QString F_Caption = QStringLiteral("XP Button");
    bool F_Cancel = false;
    bool F_Default = false;
    int F_ModalResult = 0;
    bool F_Hot = false;
    bool F_Pressed = false;
    QShortcut *F_CancelShortcut = nullptr;
    QShortcut *F_DefaultShortcut = nullptr;
};

} // namespace lumetra
