/*
 * Draws and drives TxpButton, a QAbstractButton whose mouse, key, accelerator and Cancel/Default
 * shortcut handling all end in DoClick. DoClick fires clicked and then ends the owning QDialog
 * with ModalResult. Pressing is tracked in F_Pressed, not through QAbstractButton's own press
 * handling: press events set it, and release events clear it and click. Enter and leave events set
 * F_Hot. paintEvent reads both flags, the enabled state and focus to choose the face. The Cancel
 * and Default shortcuts are QShortcuts made anew on the button's window each time SetCancel or
 * SetDefault is called.
 */
#include "lumetra/ui/xpbutton.h"

#include "lumetra/ui/paintutil.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace lumetra {

TxpButton::TxpButton(QWidget *parent) : QAbstractButton(parent)
{
    // The starting size equals sizeHint, 75 by 25.
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The caption's accelerator (Alt + the character after "&") is registered through
    // QAbstractButton; its shortcut event clicks (event()).
    QAbstractButton::setText(F_Caption);
}

bool TxpButton::event(QEvent *event)
{
    // The accelerator's shortcut goes through DoClick, so a ModalResult takes effect as it does
    // for a mouse click. The event is taken even when the button is disabled.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled())
            DoClick();
        return true;
    }
    return QAbstractButton::event(event);
}

void TxpButton::SetCaption(const QString &caption)
{
    // An unchanged caption returns early, with no repaint and no new accelerator.
    if (caption == F_Caption)
        return;
    F_Caption = caption;
    QAbstractButton::setText(caption);
    update();
}

QString TxpButton::DisplayedText() const
{
    QString text = F_Caption;
    // Only the first "&" is removed: "Sa&ve" shows "Save".
    const qsizetype amp = text.indexOf(u'&');
    if (amp >= 0)
        text.remove(amp, 1);
    return text;
}

int TxpButton::UnderlinedIndex() const
{
    const qsizetype amp = F_Caption.indexOf(u'&');
    // The "&"'s index in the caption is the next character's index in the shown text, since the
    // "&" is dropped: "Sa&ve" gives 2, the "v". A trailing "&", as in "Ok&", has nothing to
    // underline and gives -1.
    return amp >= 0 && amp + 1 < F_Caption.size() ? static_cast<int>(amp) : -1;
}

void TxpButton::UpdateShortcut(QShortcut *&shortcut, bool on, Qt::Key key)
{
    // The old shortcut is deleted first, so repeated calls leave at most one. The new one belongs
    // to the window the button has at the time of the call.
    delete shortcut;
    shortcut = nullptr;
    if (!on || !window())
        return;
    shortcut = new QShortcut(QKeySequence(key), window());
    // The shortcut stays live while the button is disabled, so the state is checked on each
    // activation.
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isEnabled())
            DoClick();
    });
}

void TxpButton::SetCancel(bool on)
{
    F_Cancel = on;
    UpdateShortcut(F_CancelShortcut, on, Qt::Key_Escape);
}

void TxpButton::SetDefault(bool on)
{
    F_Default = on;
    UpdateShortcut(F_DefaultShortcut, on, Qt::Key_Return);
}

void TxpButton::DoClick()
{
    if (!isEnabled())
        return;
    // A clicked handler may delete the button; the guard then becomes null, and no field of the
    // freed button is read.
    const QPointer<TxpButton> guard(this);
    click();
    // After the click's handlers, which may have changed the result or freed the button.
    if (!guard || F_ModalResult == 0)
        return;
    // Outside a QDialog, ModalResult has no effect.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(F_ModalResult);
}

void TxpButton::SetPressed(bool on)
{
    F_Pressed = on;
    setDown(on);
    update();
}

void TxpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // A pressed face shifts the caption and its underline one pixel right and down.
    const int p = F_Pressed ? 1 : 0;
    const QString shown = DisplayedText();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(shown);
    const int textHeight = metrics.height();
    QColor textColor = palette().color(QPalette::ButtonText);
    int offset = p;

    if (isEnabled()) {
        // The layers paint in order, each over the last: outer edge, dark border, gradient face,
        // highlight lines, and the hover ring.
        DrawRoundRect(painter, EdgeRect(0, 0, w, h), 3, QColor(214, 211, 211), QColor(214, 211, 211));
        DrawRoundRect(painter, EdgeRect(1, 1, w - 1, h - 1), 5, QColor(0, 60, 116), QColor());
        const QRect face = EdgeRect(4, 4, w - 4, h - 4);
        // The reversed gradient shows only while the button is pressed with the pointer over it; a
        // key press with the pointer elsewhere keeps the normal face.
        if (F_Pressed && F_Hot)
            GradientFillRect(painter, face, QColor(253, 253, 253), QColor(205, 204, 223),
                             TGradientDirection::BottomToTop, h / 2);
        else
            GradientFillRect(painter, face, QColor(253, 253, 253), QColor(205, 204, 223),
                             TGradientDirection::TopToBottom, h / 3);
        // A pen width of 0 draws one-pixel lines. With w = 75, line(.., 3, 2, w - 3, 2) covers x 3
        // to 71.
        auto line = [&painter](QColor c, int x1, int y1, int x2, int y2) {
            painter.setPen(QPen(c, 0));
            // The end point itself is not drawn.
            painter.drawLine(QLine(x1, y1, x2 - (x2 > x1 ? 1 : x2 < x1 ? -1 : 0), y2 - (y2 > y1 ? 1 : y2 < y1 ? -1 : 0)));
        };
        line(QColor(206, 231, 255), 3, 2, w - 3, 2);
        line(QColor(105, 130, 238), 3, h - 3, w - 3, h - 3);
        DrawRoundRect(painter, EdgeRect(2, 3, w - 2, h - 3), 0, QColor(188, 212, 246), QColor());
        line(Qt::white, 3, 4, 3, h - 4);
        line(Qt::white, w - 4, 4, w - 4, h - 4);
        line(Qt::white, 3, h - 1, w - 3, h - 1);
        line(Qt::white, w - 1, h - 4, w - 1, 2);
        if (F_Hot)
            DrawRoundRect(painter, EdgeRect(3, 3, w - 3, h - 3), 2, QColor(248, 179, 48), QColor());
    } else {
        DrawRoundRect(painter, EdgeRect(0, 0, w, h), 3, QColor(214, 211, 211), QColor(241, 241, 237));
        const QColor face = palette().color(QPalette::Button);
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            painter.setPen(QPen(face, 0));
            painter.drawPoint(corner);
        }
        DrawRoundRect(painter, EdgeRect(1, 1, w - 1, h - 1), 5, QColor(196, 195, 191), QColor());
        textColor = QColor(161, 161, 146);
        // Disabled text never shifts.
        offset = 0;
    }

    painter.setFont(font());
    painter.setPen(textColor);
    // With w = 75 and textWidth = 31, x = 22, or 23 when pressed. With h = 25 and textHeight = 15,
    // y = 5.
    const int x = (w - textWidth) / 2 + offset;
    const int y = (h - textHeight) / 2 + offset;
    // The clip keeps a long caption inside the border. It is lifted before the underline, which
    // sits just below the text box.
    painter.setClipRect(EdgeRect(4, 4, w - 4, h - 4));
    painter.drawText(QRect(x, y, textWidth + 1, textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     shown);
    painter.setClipping(false);
    const int underlined = UnderlinedIndex();
    if (underlined >= 0) {
        // For "Save" with index 2, the underline runs from the advance of "Sa" to that of "Sav"
        // minus one.
        const int from = metrics.horizontalAdvance(shown.left(underlined));
        const int to = metrics.horizontalAdvance(shown.left(underlined + 1));
        const int base = (w - textWidth) / 2 + offset;
        const int lineY = y + textHeight;
        painter.setPen(QPen(textColor, 0));
        painter.drawLine(base + from, lineY, base + to - 1, lineY);
    }
    if (hasFocus() && isEnabled()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = EdgeRect(4, 4, w - 4, h - 4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TxpButton::enterEvent(QEnterEvent *event)
{
    F_Hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TxpButton::leaveEvent(QEvent *event)
{
    F_Hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TxpButton::mousePressEvent(QMouseEvent *event)
{
    // The base class is not called, so clicks come only through DoClick. A second press while
    // already pressed is ignored.
    if (event->button() != Qt::LeftButton || F_Pressed)
        return;
    if (isEnabled() && !hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    SetPressed(true);
}

void TxpButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The release clicks wherever the pointer then is; its position is not checked.
    if (event->button() != Qt::LeftButton || !F_Pressed)
        return;
    SetPressed(false);
    DoClick();
}

void TxpButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click clicks at once, so a double click gives two clicks.
    // Where the platform sends a press before the double click, that press is taken back so its
    // release does not click a third time.
    if (event->button() != Qt::LeftButton)
        return;
    if (F_Pressed)
        SetPressed(false);
    DoClick();
}

void TxpButton::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    // The handler gets key by reference; setting it to 0 stops the button's own handling.
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    if (key == 0)
        return; // taken by the handler
    // Other keys, and repeats while pressed, are ignored so they pass to the parent widget.
    if (!F_Pressed && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        SetPressed(true);
        return;
    }
    event->ignore();
}

void TxpButton::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyUp)
        OnKeyUp(this, key, event->modifiers());
    if (key == 0)
        return; // taken by the handler
    // While pressed, any key's release clicks, not only the key that pressed. Auto-repeat releases
    // are skipped, so a held key clicks once.
    if (F_Pressed && !event->isAutoRepeat()) {
        SetPressed(false);
        DoClick();
        return;
    }
    event->ignore();
}

void TxpButton::focusInEvent(QFocusEvent *event)
{
    // The repaint draws or removes the focus rectangle. The base class runs before OnEnter.
    update();
    QAbstractButton::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
}

void TxpButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QAbstractButton::focusOutEvent(event);
    if (OnExit)
        OnExit(this);
}

} // namespace lumetra
