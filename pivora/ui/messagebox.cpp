#include "pivora/ui/messagebox.h"

#include <QMessageBox>

namespace pivora {

namespace {

QMessageBox::StandardButton Show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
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

platform::TAnswer TMessageBoxService::Ask(const QString &title, const QString &text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (Show(F_Parent, QMessageBox::Question, title, text, buttons)) {
    case QMessageBox::Yes:
        return platform::TAnswer::Yes;
    case QMessageBox::No:
        return platform::TAnswer::No;
    default:
        return platform::TAnswer::Cancel;
    }
}

} // namespace pivora
