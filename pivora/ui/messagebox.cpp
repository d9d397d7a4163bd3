/*
 * Implements the message service with a modal QMessageBox over the stored parent for each call.
 * Inform and Warn show a single Ok button. Ask turns the service's button set into Qt buttons,
 * runs the box, and turns the pressed button back into the service's answer.
 */
#include "pivora/ui/messagebox.h"

#include <QMessageBox>

namespace pivora {

namespace {

QMessageBox::StandardButton Show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // Plain text makes any markup-like characters in the message show literally rather than be
    // rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    // exec returns the pressed standard button as an int, which is cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButtons StandardButtons(platform::TButtons buttons)
{
    switch (buttons) {
    case platform::TButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case platform::TButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case platform::TButtons::YesCancel:
        return QMessageBox::Yes | QMessageBox::Cancel;
    case platform::TButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    // Any value outside the four listed sets falls back to Ok and Cancel.
    return QMessageBox::Ok | QMessageBox::Cancel;
}

} // namespace

void TMessageBoxService::Inform(const QString &title, const QString &text)
{
    Show(F_Parent, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void TMessageBoxService::Warn(const QString &title, const QString &text)
{
    Show(F_Parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

platform::TAnswer TMessageBoxService::Ask(const QString &title, const QString &text, platform::TButtons buttons)
{
    // Closing the box (Escape, the close box) answers Cancel, or No where there is no Cancel.
    switch (Show(F_Parent, QMessageBox::Question, title, text, StandardButtons(buttons))) {
    case QMessageBox::Yes:
        return platform::TAnswer::Yes;
    case QMessageBox::No:
        return platform::TAnswer::No;
    case QMessageBox::Ok:
        return platform::TAnswer::Ok;
    // Cancel itself, and every other result, is handled here.
    default:
        return platform::Offers(buttons, platform::TAnswer::Cancel) ? platform::TAnswer::Cancel
                                                                       : platform::TAnswer::No;
    }
}

} // namespace pivora
